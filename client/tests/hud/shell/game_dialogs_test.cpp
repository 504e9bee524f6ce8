#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/hud/prizes/NUITreasureBoxDlg.h"
#include "client/hud/shell/GameDialogs.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/system/NUICredit.h"
#include "client/hud/system/NUIOptionWnd.h"
#include "client/hud/system/NUISystemMenu.h"
#include "client/hud/tasks/NUITxtLook.h"
#include "client/hud/tasks/UIPopMessageWin.h"
#include "client/hud/team/NUICompetition.h"
#include "client/hud/team/NUIPKRoomCreate.h"
#include "client/hud/team/NUIPKState.h"
#include "client/hud/team/NUITally.h"
#include "client/hud/team/NUITeamAsk.h"
#include "client/hud/team/NUITeammate.h"
#include "client/items/bag/NUIHorsePack.h"
#include "client/items/bag/UISettingPWDStoragePinDlg.h"
#include "client/items/boards/PublicMessageDlg.h"
#include "client/items/forge/NUIEquipForgeGroup.h"
#include "client/items/forge/NUIInlayDlg.h"
#include "client/items/forge/NUISoldEffectInherit.h"
#include "client/items/shops/NpcChatDlg.h"
#include "client/items/trade/StallPrepareDlg.h"
#include "client/tests/support/hud_fixture.h"
#include "client/tests/support/hud_layouts.h"
#include "client/tests/support/quick_bar_layouts.h"
#include "system/config/SystemConfig.h"
#include "ui/core/UICore.h"

namespace
{
class GameDialogsTest : public hudtest::HudFixture
{
};
}  // namespace

// The owner builds each dialog that is missing and, at its end, destroys only those: a
// dialog made before it keeps its instance.
TEST_F(GameDialogsTest, OwnerBuildsTheMissingDialogsAndDestroysOnlyThose)
{
    CNUITxtLook mine;
    CNUITeamAsk myAsk;
    {
        const CGameDialogs owner;
        EXPECT_GT(owner.GetBuiltCount(), 80u);
        EXPECT_EQ(CNUITxtLook::GetInstance(), &mine);
        EXPECT_EQ(CNUITeamAsk::GetInstance(), &myAsk);
        EXPECT_NE(CNUISystemMenu::GetSystemMenu(), nullptr);
        // The system menu's options and credits, and the option window's hot-key page that
        // character select reaches.
        EXPECT_NE(CNUIOptionWnd::GetInstance(), nullptr);
        EXPECT_NE(CNUICredit::GetInstance(), nullptr);
        EXPECT_NE(CNUIControl::GetControl(), nullptr);
        EXPECT_NE(CNUIPKRoomCreate::GetInstance(), nullptr);
        EXPECT_NE(CNUIEquipForgeGroup::GetInstance(), nullptr);
        EXPECT_NE(CNpcChatDlg::GetNpcChatDlg(), nullptr);
        EXPECT_NE(CStallPrepareDlg::GetInstance(), nullptr);
        // A second owner finds every dialog there.
        const CGameDialogs second;
        EXPECT_EQ(second.GetBuiltCount(), 0u);
    }
    EXPECT_EQ(CNUITxtLook::GetInstance(), &mine);
    EXPECT_EQ(CNUITeamAsk::GetInstance(), &myAsk);
    EXPECT_EQ(CNUISystemMenu::GetSystemMenu(), nullptr);
    EXPECT_EQ(CNUIOptionWnd::GetInstance(), nullptr);
    EXPECT_EQ(CNUICredit::GetInstance(), nullptr);
    EXPECT_EQ(CNUIPKRoomCreate::GetInstance(), nullptr);
    EXPECT_EQ(CNUIEquipForgeGroup::GetInstance(), nullptr);
    EXPECT_EQ(CNpcChatDlg::GetNpcChatDlg(), nullptr);
    EXPECT_EQ(CStallPrepareDlg::GetInstance(), nullptr);
}

// The first entry with every dialog object present creates each once from its layout; a
// later entry creates nothing and shows the standing HUD again.
TEST_F(GameDialogsTest, FirstEntryCreatesEveryDialogOnce)
{
    UseBaseFolder();
    hudtest::AudioGuard audio;
    const ENUM_VANTOR_RESOLUTION savedResolution = g_CfgMirvane.m_VantorCfg.eResolution;
    CUICore core;
    ASSERT_EQ(core.Build(nullptr), 1);
    std::vector<hudtest::SLayoutSpec> specs = {
        {"PKCreateRoom", 2}, {"DepotSettingPWDDlg", 2}, {"NUI_TreasureBox_Dlg_1", 20}, {"UIHorsePack", 5}};
    for (int i = 1; i <= CNUIInlayDlg::kLayouts; ++i) specs.push_back({"NewInlayDlg0" + std::to_string(i), 14});
    const auto layouts = hudtest::LoadLabelLayouts(m_dir.File("UIResource.dat"), specs);
    {
        const CGameDialogs owner;
        CNUIShellDlg shell;
        shell.SetAccountName(u"dlg");
        CNUIPKRoomCreate* room = CNUIPKRoomCreate::GetInstance();
        CNUIInlayDlg* inlay = CNUIInlayDlg::GetInstance();
        CUISettingPWDStoragePinDlg* pin = CUISettingPWDStoragePinDlg::GetInstance();
        ASSERT_NE(room, nullptr);
        ASSERT_NE(inlay, nullptr);
        ASSERT_NE(pin, nullptr);

        ASSERT_EQ(shell.LoadUILayout(), 1);
        EXPECT_EQ(shell.IsCreated(), 1);
        EXPECT_EQ(room->IsBuilt(), 1);
        EXPECT_EQ(inlay->IsCreated(), 1);
        EXPECT_EQ(CNUIHorsePack::GetInstance()->IsCreated(), 1);
        EXPECT_NE(inlay->GetLayout(6)->GetChild(13), nullptr);
        EXPECT_NE(pin->GetChild(1), nullptr);
        EXPECT_EQ(pin->GetMode(), 3);
        // The treasure box is built in mode 0.
        const CNUITreasureBoxDlg* box = CNUITreasureBoxDlg::GetInstance();
        EXPECT_EQ(box->IsCreated(), 1);
        EXPECT_EQ(box->GetMode(), 0);
        pin->SetMode(1, 5);
        shell.SaveUILayoutAndClose();
        EXPECT_EQ(pin->GetMode() * 10 + pin->GetHours(), 31);
        // The layout file holds the sections of the dialogs with windows.
        const std::string written = m_dir.ReadFile("UI/dlg.ini");
        for (const char* section : {"[TeamCtrl]", "[SysMenu]", "[InlayDlg]", "[MsgBox]", "[TxtLook]"})
            EXPECT_NE(written.find(section), std::string::npos) << section;
        EXPECT_NE(written.find("[TeamAsk]"), std::string::npos);

        // A later entry: nothing is created again; the standing HUD shows.
        ASSERT_EQ(shell.LoadUILayout(), 1);
        EXPECT_EQ(hudtest::Shown(*CPublicMessageDlg::GetInstance()), 1);
        EXPECT_EQ(hudtest::Shown(*CUIPopMessageWin::GetInstance()), 1);
        shell.SaveUILayoutAndClose();
    }
    g_CfgMirvane.m_VantorCfg.eResolution = savedResolution;
    g_PathMng = CPathMng();
}
