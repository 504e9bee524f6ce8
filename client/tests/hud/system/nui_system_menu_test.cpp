#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "client/hud/system/NUICredit.h"
#include "client/hud/system/NUIExitCountdown.h"
#include "client/hud/system/NUISystemMenu.h"
#include "client/hud/team/NUITeamAsk.h"
#include "client/hud/team/NUITeammate.h"
#include "client/items/trade/StallPrepareDlg.h"
#include "client/items/trade/StallRestoreDlg.h"
#include "client/tests/support/hud_fixture.h"
#include "client/tests/support/hud_layouts.h"
#include "client/tests/support/kit_icons.h"
#include "client/tests/support/room_states.h"
#include "client/tests/support/sys_msg_drain.h"
#include "netclient/NewNetClient.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/core/SysGlobals.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/core/UICore.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "win32/clock.h"

namespace
{
using hudtest::SSentMsg;

std::vector<std::vector<int>> SentWords()
{
    std::vector<std::vector<int>> out;
    for (const SSentMsg& m : hudtest::DrainSysMessages()) out.push_back({m.id, m.p1, m.p2, m.p3});
    return out;
}

class SystemMenuTest : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        CNUISystemMenu::SetSleepFunc(nullptr);
        CNewNetClient::m_pNewNetClient = nullptr;  // its send steps would take the queue
        LoadTexts({15295, 15296, 15297, 15298, 34971, 35623, 35692, 35697, 35703, 35704, 35706, 35707},
                  {{35705, u"%s(%d)"}});
        m_layouts = hudtest::LoadLabelLayouts(m_dir.File("UIResource.dat"), {{"SYSTMEMENU", 15}});
        ASSERT_EQ(1, m_menu.Create());
        hudtest::DrainSysMessages();
    }

    void TearDown() override
    {
        g_SysGobals.nRunMode = m_savedMode;
        CNewNetClient::m_pNewNetClient = m_pSavedNet;
        CNUISystemMenu::SetSleepFunc(&Sleep);
        hudtest::HudFixture::TearDown();
    }

    std::u16string BoxText() { return m_boxes.GetLogicMessageBox()->GetLabel()->GetLabelString().GetString(); }

    const int m_savedMode = g_SysGobals.nRunMode;
    CNewNetClient* const m_pSavedNet = CNewNetClient::m_pNewNetClient;
    hudtest::AudioGuard m_audio;
    std::unique_ptr<CUIResourceFile> m_layouts;
    CUIMessageBoxDlg m_boxes;
    CNUISystemMenu m_menu;
};

// Leave asks with box 4 and sends 18134/4 then 4203/1; quit asks with box 8 and, outside the
// game (here while loading), quits at once (18134/4, 4203/2, the quit state); Cancel stores
// the module state.
TEST_F(SystemMenuTest, LeaveAndQuitAskThenSend)
{
    clienttest::RoomStates states;
    states.Enter(MODULE_GAME);
    m_menu.ShowWindow(1);
    m_menu.OnChildClick(13);
    EXPECT_EQ(CNUISystemMenu::kLeaveAsked, m_menu.GetPendingAction());
    EXPECT_EQ(0, m_menu.IsShown());
    ASSERT_EQ(1, m_boxes.GetMessageBoxNumb());
    EXPECT_EQ(4u, m_boxes.GetLogicMessageBox()->GetData());
    EXPECT_EQ(hudtest::TextOf(15296), BoxText());
    m_boxes.GetLogicMessageBox()->KeyDown(13);
    EXPECT_EQ((std::vector<std::vector<int>>{{18134, 4, 0xFFFF, 0xFFFF}, {4203, 1, 0xFFFF, 0xFFFF}}), SentWords());

    m_menu.OnChildClick(14);
    EXPECT_EQ(CNUISystemMenu::kQuitAsked, m_menu.GetPendingAction());
    m_boxes.GetLogicMessageBox()->KeyDown(27);
    EXPECT_EQ(MODULE_GAME, m_menu.GetPendingAction());
    EXPECT_TRUE(SentWords().empty());

    states.Enter(MODULE_LOADING);

    m_menu.OnChildClick(14);
    EXPECT_EQ(8u, m_boxes.GetLogicMessageBox()->GetData());
    EXPECT_EQ(hudtest::TextOf(15298), BoxText());
    m_boxes.GetLogicMessageBox()->KeyDown(13);
    EXPECT_EQ(CNUISystemMenu::kIdle, m_menu.GetPendingAction());
    EXPECT_EQ((std::vector<std::vector<int>>{{18134, 4, 0xFFFF, 0xFFFF}, {4203, 2, 0xFFFF, 0xFFFF}}), SentWords());
    EXPECT_EQ(MODULE_QUIT, states.GetAppNewState());
}

// In the game the confirmed quit opens the exit countdown instead of quitting.
TEST_F(SystemMenuTest, QuitInTheGameOpensTheCountdown)
{
    clienttest::RoomStates states;
    states.Enter(MODULE_GAME);
    auto countdownLayouts = hudtest::LoadLabelLayouts(m_dir.File("cd.dat"), {{"ExitCountdownDlg", 2}});
    CNUIExitCountdown countdown;
    ASSERT_EQ(1, countdown.Create());
    m_menu.OnChildClick(14);
    m_boxes.GetLogicMessageBox()->KeyDown(13);
    EXPECT_EQ(1, countdown.IsShown());
    EXPECT_TRUE(SentWords().empty());
}

// An open stall setup refuses both; only its restore dialog refuses leaving, not quitting.
TEST_F(SystemMenuTest, StallSetupRefusesLeaveAndQuit)
{
    CStallPrepareDlg stall;
    CStallRestoreDlg& restore = *stall.GetStallRestoreDlg();
    m_menu.ShowWindow(1);
    stall.SetRenderState(1);  // shown (without a UI core to hold its layer)
    m_menu.OnChildClick(13);
    EXPECT_EQ(hudtest::TextOf(15295), BoxText());
    m_boxes.GetLogicMessageBox()->KeyDown(13);
    m_menu.OnChildClick(14);
    EXPECT_EQ(hudtest::TextOf(15297), BoxText());
    m_boxes.GetLogicMessageBox()->KeyDown(13);
    EXPECT_EQ(CNUISystemMenu::kIdle, m_menu.GetPendingAction());
    EXPECT_EQ(1, m_menu.IsShown());

    stall.SetRenderState(0);
    restore.SetRenderState(1);
    m_menu.OnChildClick(13);
    EXPECT_EQ(hudtest::TextOf(15295), BoxText());
    m_boxes.GetLogicMessageBox()->KeyDown(13);
    m_menu.OnChildClick(14);
    EXPECT_EQ(CNUISystemMenu::kQuitAsked, m_menu.GetPendingAction());
}

// The ground-item pick-up layer, registered with the UI core all the time in the world, holds
// no item on the mouse: the quit button still asks.
TEST_F(SystemMenuTest, PickUpLayerLeavesTheQuitButtonActing)
{
    CUICore* core = CUICore::GetUICore();
    std::unique_ptr<CUICore> own;
    if (!core)
    {
        own = std::make_unique<CUICore>();
        core = own.get();
    }
    CUICtrlLabel layer;
    core->SetPickItemWnd(&layer);
    ASSERT_EQ(0, core->IsPicOnMouse());
    m_menu.ShowWindow(1);
    m_menu.OnChildClick(14);
    EXPECT_EQ(CNUISystemMenu::kQuitAsked, m_menu.GetPendingAction());
    EXPECT_EQ(0, m_menu.IsShown());
    core->SetPickItemWnd(nullptr);
}

// While a picture rides on the mouse (an item held) only the back-to-game button acts; once it
// is dropped the quit button asks again.
TEST_F(SystemMenuTest, HeldItemLeavesOnlyBackToGame)
{
    itemtest::KitIconsScope icons(m_dir.Path());
    ASSERT_TRUE(icons.Loaded()) << icons.Error();
    CUIDriver driver;
    SBUILDUIDRIVER build{icons.Device(), nullptr, nullptr};
    ASSERT_EQ(driver.uidrvBuildUIDriver(&build), 1);
    ASSERT_EQ(CUICore::GetUICore(), nullptr);
    CUICore core;
    ASSERT_EQ(core.Build(&driver), 1);
    const SIcon* icon = icons.Icons().GetSafeIcon(datakit::kKitSwordIconID);
    ASSERT_NE(icon, nullptr);
    // The icon's rectangle is in pixels of its 256 x 256 texture.
    const auto px = [](float f) { return static_cast<int>(std::lround(f)); };
    core.SetMousePic(icon->GetTextureID(), g_SysGobals.pUITexMng, px(icon->GetU()), px(icon->GetV()), px(icon->GetW()),
                     px(icon->GetH()), 256, 256);
    ASSERT_NE(0, core.IsPicOnMouse());

    m_menu.ShowWindow(1);
    for (int id : {11, 12, 13, 14}) m_menu.OnChildClick(id);
    EXPECT_EQ(CNUISystemMenu::kIdle, m_menu.GetPendingAction());
    EXPECT_EQ(1, m_menu.IsShown());
    m_menu.OnChildClick(10);
    EXPECT_EQ(CNUISystemMenu::kBackToGame, m_menu.GetPendingAction());
    EXPECT_EQ(0, m_menu.IsShown());

    core.SetMousePic(0, nullptr, 0, 0, 0, 0, 0, 0);
    ASSERT_EQ(0, core.IsPicOnMouse());
    m_menu.ShowWindow(1);
    m_menu.OnChildClick(14);
    EXPECT_EQ(CNUISystemMenu::kQuitAsked, m_menu.GetPendingAction());
}

// A second close request while the question is open asks nothing more.
TEST_F(SystemMenuTest, OneExitQuestionAtATime)
{
    EXPECT_EQ(1, m_menu.AskExitGame());
    EXPECT_EQ(1, m_menu.AskExitGame());
    EXPECT_EQ(1, m_boxes.GetMessageBoxNumb());
    EXPECT_EQ(8u, m_boxes.GetLogicMessageBox()->GetData());
}

// Reason texts, remarks and the bound OK (the quit state, with the forced-off exit code); other kinds show 34971.
TEST_F(SystemMenuTest, LeaveGameNoticeTexts)
{
    struct Case
    {
        int reason;
        std::u16string text;
    };
    const Case cases[] = {
        {0, u"T35704(0)\r\nT35623\r\nT35707"},   {1, u"T35692(1)\r\nT35623\r\nT35707"},
        {6, u"T35697(6)\r\nT35706\r\nT35707"},   {9, u"T35703(9)\r\nT35706\r\nT35707"},
        {10, u"T35704(10)\r\nT35623\r\nT35707"},
    };
    clienttest::RoomStates states;
    states.Enter(MODULE_GAME);
    for (const Case& c : cases)
    {
        states.SetModuleState(MODULE_GAME);
        m_menu.ShowLeaveGameNotice(1, c.reason, 0);
        EXPECT_EQ(c.text, BoxText()) << c.reason;
        EXPECT_EQ(1, m_boxes.GetLogicMessageBox()->IsCancelShown() ? 0 : 1);
        m_boxes.GetLogicMessageBox()->KeyDown(13);
        EXPECT_EQ(MODULE_QUIT, states.GetAppNewState()) << c.reason;
        EXPECT_TRUE(SentWords().empty());
    }
    states.Enter(MODULE_LOADING);
    m_menu.ShowLeaveGameNotice(2, 0, 0);
    EXPECT_EQ(hudtest::TextOf(34971), BoxText());
    m_boxes.GetLogicMessageBox()->KeyDown(13);
    EXPECT_EQ((std::vector<std::vector<int>>{{18134, 4, 0xFFFF, 0xFFFF}, {4203, 2, 0xFFFF, 0xFFFF}}), SentWords());
    // The server put the player off: the program says so when it ends.
    EXPECT_EQ(states.GetExitCode(), PROGRAM_EXIT_FORCED_OFF);
}

// The quit in the login module only requests the quit state; in the game it resets the team
// panels first; the world unload resets them too and goes idle.
TEST_F(SystemMenuTest, QuitAndUnloadByModuleState)
{
    clienttest::RoomStates states;
    CNUITeamAsk ask;
    CNUITeammate mates;
    ask.SetLastScene(5);
    mates.SetMembers(3, 0);
    states.Enter(MODULE_LOGIN);
    m_menu.QuitGame();
    EXPECT_TRUE(SentWords().empty());
    EXPECT_EQ(MODULE_QUIT, states.GetAppNewState());
    EXPECT_EQ(5u, ask.GetLastScene());

    states.Enter(MODULE_LOADING);
    m_menu.QuitGame();
    EXPECT_EQ(2u, SentWords().size());
    EXPECT_EQ(0xFFFFFFFFu, ask.GetLastScene());  // the request panel was reset
    EXPECT_EQ(0, mates.GetMemberCount());        // the teammate panel was reset

    ask.SetLastScene(5);
    m_menu.OnChildClick(13);
    m_menu.UnloadGameWorld();
    EXPECT_EQ(0xFFFFFFFFu, ask.GetLastScene());
    EXPECT_EQ(CNUISystemMenu::kIdle, m_menu.GetPendingAction());
}
// Button 12 rolls the credits, only in an edition above 3.
TEST_F(SystemMenuTest, ButtonTwelveRollsTheCreditsInLaterEditions)
{
    UseBaseFolder();
    {
        std::ofstream out(m_dir.File("Credit.txt"), std::ios::binary);
        out.write("A\0\n\0B\0", 6);
    }
    const int32_t savedVersion = gFormulaParaSet.g_CustomVersion;
    CNUICredit credit;
    gFormulaParaSet.g_CustomVersion = 3;
    m_menu.OnChildClick(12);
    EXPECT_EQ(credit.IsShown(), 0);
    gFormulaParaSet.g_CustomVersion = 4;
    m_menu.ShowWindow(1);
    m_menu.OnChildClick(12);
    EXPECT_EQ(credit.IsShown(), 1);
    EXPECT_EQ(credit.GetLines().size(), 2u);
    credit.ShowWindow(0);
    gFormulaParaSet.g_CustomVersion = savedVersion;
}
}  // namespace
