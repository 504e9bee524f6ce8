#include <gtest/gtest.h>

#include "client/hud/player/NUIPlayerState.h"
#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/hud/quickbar/NUISkill.h"
#include "client/hud/quickbar/ShortcutBindings.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/system/NUIExitCountdown.h"
#include "client/hud/system/NUIOptionWnd.h"
#include "client/hud/system/NUISystemMenu.h"
#include "client/items/bag/NUIItem.h"
#include "client/tests/support/bag_layout.h"
#include "client/tests/support/hud_layouts.h"
#include "client/tests/support/quick_bar_layouts.h"
#include "objects/playerdata/PlayerData.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "system/tests/core/test_module_mng.h"
#include "testing/temp_dir.h"
#include "ui/core/MouseInput.h"
#include "win32/clock.h"

namespace
{
class CEscapeChecker : public CChecker
{
public:
    HRESULT StartChangeRoomLoading() override { return S_OK; }
    HRESULT StopChangeRoomLoading() override { return S_OK; }
    int IsChangeRoomLoading() override { return 0; }
};
}  // namespace

// Escape closes open dialogs first, then clears the selected unit, then toggles the menu
// once the quick bar is laid out.
TEST(ShortcutBindings, EscapeClosesThenDeselectsThenTogglesTheMenu)
{
    CNUIShellDlg shell;
    CNUISystemMenu menu;
    CNUIOptionWnd control;
    CEscapeChecker checker;
    CNUIControl::ShowPanel(1);
    checker.SetBeSelectUnitCRID(5);

    ShortcutEscape();
    EXPECT_EQ(CNUIControl::IsCurTabShown(), 0);
    EXPECT_EQ(checker.GetBeSelectUnitCRID(), 5u);
    ShortcutEscape();
    EXPECT_EQ(checker.GetBeSelectUnitCRID(), 0xFFFFFFFFu);
    EXPECT_EQ(menu.IsShown(), 0);
    ShortcutEscape();  // the quick bar is not laid out yet
    EXPECT_EQ(menu.IsShown(), 0);
    kvtest::TempDir dir;
    hudtest::AudioGuard audio;
    const auto layouts = hudtest::LoadQuickBarLayouts(dir.File("UIResource.dat"));
    CUICore core;
    ASSERT_EQ(1, core.Build(nullptr));
    CNUIPlayerState state;
    CNUIQuickBar bar;
    ASSERT_EQ(1, bar.InitDialog());
    ShortcutEscape();
    EXPECT_EQ(menu.IsShown(), 1);
    ShortcutEscape();  // the open menu is a dialog Escape closes
    EXPECT_EQ(menu.IsShown(), 0);

    // An Escape that cancelled the exit countdown does not also open the menu.
    CNUIExitCountdown countdown;
    countdown.KeyDown(27);
    ShortcutEscape();
    EXPECT_EQ(menu.IsShown(), 0);
    ShortcutEscape();
    EXPECT_EQ(menu.IsShown(), 1);
}

// 18142 leaves at most once while the wall clock has not moved on by three seconds.
TEST(ShortcutBindings, OnlineQueryIsPaced)
{
    systest::DrainSysMsgQueue();
    ResetShortcutOnlineQuery();
    plat::TestClock clock;
    clock.SetTime(1000000);
    ShortcutOnlineQuery();
    ShortcutOnlineQuery();
    clock.SetTime(1000002);
    ShortcutOnlineQuery();
    clock.SetTime(1000003);
    ShortcutOnlineQuery();
    const auto packs = systest::DrainSysMsgQueue();
    ASSERT_EQ(packs.size(), 2u);
    for (const auto& pack : packs)
    {
        EXPECT_EQ(pack.id, 18142);
        EXPECT_EQ(pack.param1, 0xFFFF);
        EXPECT_EQ(pack.param2, 0xFFFF);
        EXPECT_EQ(pack.param3, 0xFFFF);
        EXPECT_TRUE(pack.body.empty());
    }
    ResetShortcutOnlineQuery();
}

TEST(ShortcutBindings, BoundInPairsOnTheMouseInput)
{
    BindShortcutFunctions();  // no mouse input: nothing
    CMouseInput mouse;
    BindShortcutFunctions();
    int count = 0;
    const SShortcutFunctionInfo* list = mouse.GetShortCut().GetFunctionList(count);
    ASSERT_EQ(count, 180);
    for (int id : {0, 2, 4, 6, 40, 54, 76, 78, 84, 86, 88, 98, 100, 126, 140, 142, 146, 178})
    {
        EXPECT_NE(list[id].pFunc, nullptr) << id;
        EXPECT_EQ(list[id].pFunc, list[id + 1].pFunc) << id;
    }
    EXPECT_EQ(list[78].pFunc, &ShortcutEscape);
    EXPECT_EQ(list[138].pFunc, &ShortcutToggleCorps);
    EXPECT_EQ(list[139].pFunc, &ShortcutToggleCorps);
    EXPECT_EQ(list[44].pFunc, nullptr);
}

// The auto-use switch flips with a player data; the bag and skill toggles open and close
// their player-data panels with the window, only while the shell exists.
TEST(ShortcutBindings, AutoUseBagAndSkillToggles)
{
    CPlayerData data;
    ShortcutAutoUse();
    EXPECT_EQ(data.GetAutoUse(), 1);
    ShortcutAutoUse();
    EXPECT_EQ(data.GetAutoUse(), 0);

    kvtest::TempDir dir;
    kvtest::LayoutWriter layouts;
    bagtest::AddBagLayout(layouts);
    bagtest::BagUI ui;
    ui.Build(layouts, dir.File("UIResource.dat"));
    CNUIItem bag;
    ASSERT_EQ(bag.Create(), 1);
    CNUISkill skill;
    ShortcutToggleBag();
    EXPECT_EQ(bag.IsShown(), 0);  // no shell
    CNUIShellDlg shell;
    ShortcutToggleBag();
    ShortcutToggleSkill();
    EXPECT_EQ(bag.IsShown(), 1);
    EXPECT_EQ(skill.IsShown(), 1);
    ShortcutToggleBag();
    ShortcutToggleSkill();
    EXPECT_EQ(bag.IsShown(), 0);
    EXPECT_EQ(skill.IsShown(), 0);
    systest::DrainSysMsgQueue();
}
