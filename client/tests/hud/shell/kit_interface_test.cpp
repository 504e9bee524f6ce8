// The client kit's interface: its "UIResource.dat" builds the dialogs of the world's interface,
// of character select and of character creation in full, each control of the kind its dialog
// reads at its id.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/hud/map/NUIRadar.h"
#include "client/hud/player/NUIPlayerState.h"
#include "client/hud/quickbar/NUIFaceTab.h"
#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/hud/quickbar/NUISkill.h"
#include "client/hud/quickbar/NUISkillTab.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/system/NUIExitCountdown.h"
#include "client/hud/system/NUISystemMenu.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/NUIItem.h"
#include "client/modules/CreateCharacterAttributeDlg.h"
#include "client/modules/CreateCharacterCommandDlg.h"
#include "client/modules/OuterCreateCharacterEditNameDlg.h"
#include "client/modules/OuterCreateCharacterProtectPasswordDlg.h"
#include "client/modules/OuterSelConfirmDlg.h"
#include "client/modules/OuterSelDelInfoDlg.h"
#include "client/modules/OuterSelPasswordConfirmDlg.h"
#include "client/social/character/NUIAttribute.h"
#include "client/social/chat/NUICharDlg.h"
#include "client/tests/support/hud_player_world.h"
#include "datakit/client/ClientKit.h"
#include "ui/core/MouseInput.h"
#include "ui/core/UICore.h"
#include "ui/core/UIResourceFile.h"
#include "win32/cfile.h"

namespace
{
// The player world with the kit's layouts parsed and a UI core.
class KitInterfaceTest : public hudtest::HudPlayerWorld
{
protected:
    KitInterfaceTest()
    {
        CFile file;
        const std::string path = datakit::ClientFixtureFolder() + "/Profile/UIResource.dat";
        EXPECT_TRUE(file.Open(path.c_str(), CFile::modeRead)) << path;
        EXPECT_EQ(1, m_layouts->ParseUIResourceFile(file));
        EXPECT_EQ(1, m_core.Build(nullptr));
    }
    ~KitInterfaceTest() override
    {
        CUIWndBase::SetTooltipsWnd(nullptr);
        CUIWndBase::SetScreenFocus(nullptr);
    }

    // Whether child `id` of the dialog exists and is of the kind.
    static bool Kind(const CUIWndDialog& dialog, int id, DWORD kind)
    {
        const CUIWndBase* child = dialog.GetChild(id);
        return child && child->GetWndStyle() == kind;
    }

    hudtest::AudioGuard m_audio;
    CMouseInput m_mouse;
    CUICore m_core;
    std::unique_ptr<CUIResourceFile> m_layouts = std::make_unique<CUIResourceFile>();
};

constexpr DWORD kKitButton = 1, kKitRadio = 4, kKitList = 6, kKitProgress = 8, kKitScroll = 9, kKitLabel = 11,
                kKitPicture = 12, kKitEdit = 13, kKitGrid = 14, kKitSpin = 5;

TEST_F(KitInterfaceTest, TheWorldsInterfaceBuildsInFull)
{
    CNUIShellDlg shell;
    CNUISkillTab skillTab;
    CNUIFaceTab faceTab;
    auto skill = std::make_unique<CNUISkill>();
    CNUIPlayerState state;
    CNUIQuickBar bar;
    CNUIRadar radar;
    CNUISystemMenu menu;
    CNUIExitCountdown countdown;
    CNUIItem bag;
    CNUIEquip equip;
    CNUIAttribute attribute;
    CNUIChatDlgMng chat;

    // The quick bar lays out whole: its experience segments, slots and buttons, the command,
    // expand and open-system bars, and with them the player state.
    ASSERT_EQ(1, bar.InitDialog());
    for (int id = 4; id <= 13; ++id) EXPECT_TRUE(Kind(bar, id, kKitProgress)) << id;
    for (int id = 14; id <= 24; ++id) EXPECT_TRUE(Kind(bar, id, kKitPicture)) << id;
    for (int id = 25; id <= 39; ++id) EXPECT_TRUE(Kind(bar, id, kKitButton)) << id;
    EXPECT_EQ(1, state.IsCreated());
    for (int id : {7, 8, 9}) EXPECT_TRUE(Kind(state, id, kKitProgress)) << id;
    for (int id : {41, 42, 47}) EXPECT_TRUE(Kind(state, id, kKitButton)) << id;
    EXPECT_NE(bar.GetPKButton(0), nullptr);

    ASSERT_EQ(1, radar.InitDialog());
    EXPECT_TRUE(Kind(radar, 33, kKitLabel));
    for (int id : {1, 2, 3, 31, 34, 35, 36, 37, 38, 40, 41}) EXPECT_TRUE(Kind(radar, id, kKitButton)) << id;

    ASSERT_EQ(1, menu.Create());
    for (int id = 10; id <= 14; ++id) EXPECT_TRUE(Kind(menu, id, kKitButton)) << id;
    ASSERT_EQ(1, countdown.Create());

    ASSERT_EQ(1, bag.Create());
    EXPECT_TRUE(Kind(bag, 12, kKitGrid));
    for (int id : {19, 22, 23, 24, 25}) EXPECT_TRUE(Kind(bag, id, kKitRadio)) << id;

    ASSERT_EQ(1, equip.CreateAll());
    EXPECT_EQ(1, equip.IsCreated());
    for (int id = 51; id <= 55; ++id) EXPECT_TRUE(Kind(equip, id, kKitRadio)) << id;
    ASSERT_EQ(1, attribute.Create());

    ASSERT_EQ(1, skill->Create());
    EXPECT_TRUE(Kind(skillTab, 97, kKitScroll));
    for (int id : {119, 120}) EXPECT_TRUE(Kind(skillTab, id, kKitRadio)) << id;
    for (int id : {88, 89}) EXPECT_TRUE(Kind(faceTab, id, kKitRadio)) << id;

    // The chat window at the bottom left, the list's controls within it wherever it was placed
    // (a control's place counts from its window's corner).
    ASSERT_EQ(1, chat.Create());
    for (int id = 1; id <= 3; ++id) EXPECT_TRUE(Kind(chat, id, kKitButton)) << id;
    EXPECT_NE(chat.GetChatInput().GetEdit(), nullptr);
    EXPECT_NE(chat.GetChatList().GetList(), nullptr);
    EXPECT_TRUE(Kind(chat.GetChatList(), 4, kKitList));
    EXPECT_GT(chat.GetY(), 0);
    EXPECT_GT(chat.GetChatList().GetY(), 0);
    const CNUIChatList& list = chat.GetChatList();
    for (int id : {4, 5})
    {
        const CUIWndBase* control = list.GetChild(id);
        ASSERT_NE(control, nullptr) << id;
        EXPECT_GE(control->GetY(), 0) << id;
        EXPECT_LE(control->GetY() + static_cast<LONG>(control->GetWindowHeight()),
                  static_cast<LONG>(list.GetWindowHeight()))
            << id;
    }
}

TEST_F(KitInterfaceTest, SelectAndCreationDialogsBuildInFull)
{
    COuterSelConfirmDlg quit(nullptr);
    ASSERT_EQ(1, quit.Init("OuterCreateConfirmDlg"));
    EXPECT_TRUE(Kind(quit, 6, kKitLabel));
    EXPECT_TRUE(Kind(quit, COuterSelConfirmDlg::kQuit, kKitButton));
    EXPECT_TRUE(Kind(quit, COuterSelConfirmDlg::kCancel, kKitButton));
    COuterSelDelInfoDlg del(nullptr);
    ASSERT_NE(0, del.Init("OuterSelDelInfo"));
    for (int id : {59, 60}) EXPECT_TRUE(Kind(del, id, kKitButton)) << id;
    COuterSelPasswordConfirmDlg password(nullptr);
    ASSERT_EQ(1, password.Init());
    EXPECT_TRUE(Kind(password, 23, kKitEdit));

    CCreateCharacterCommandDlg command(nullptr);
    ASSERT_EQ(1, command.Create());
    for (int id : {CCreateCharacterCommandDlg::kConfirm, CCreateCharacterCommandDlg::kBack})
        EXPECT_TRUE(Kind(command, id, kKitButton)) << id;
    CCreateCharacterAttributeDlg attributes;
    ASSERT_EQ(1, attributes.Create());
    for (int id : CCreateCharacterAttributeDlg::kSpinBar) EXPECT_TRUE(Kind(attributes, id, kKitSpin)) << id;
    COuterCreateCharacterEditNameDlg name(nullptr);
    ASSERT_EQ(1, name.Init());
    for (int id = 6; id <= 8; ++id) EXPECT_TRUE(Kind(name, id, kKitEdit)) << id;
    COuterCreateCharacterProtectPasswordDlg protect(nullptr);
    ASSERT_NE(0, protect.Init("OuterCreatePswDlg"));
    for (int id : {15, 16, 18}) EXPECT_TRUE(Kind(protect, id, kKitButton)) << id;
}
}  // namespace
