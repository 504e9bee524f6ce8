#include <gtest/gtest.h>

#include "base/time/GameClock.h"
#include "client/hud/system/NUIExitCountdown.h"
#include "client/hud/system/NUISystemMenu.h"
#include "client/tests/support/hud_fixture.h"
#include "client/tests/support/hud_layouts.h"
#include "client/tests/support/room_states.h"
#include "netclient/NewNetClient.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/core/SysGlobals.h"
#include "ui/controls/UICtrlLabel.h"
#include "win32/clock.h"

namespace
{
// With 10 seconds and 3.2 elapsed the count shows 7; past 10 the quit runs; Escape cancels once.
TEST(ExitCountdown, CountsDownQuitsAndCancelsOnce)
{
    hudtest::AudioGuard audio;
    kvtest::TempDir dir;
    auto layouts = hudtest::LoadLabelLayouts(dir.File("UIResource.dat"), {{"ExitCountdownDlg", 2}});
    plat::TestClock clock;
    CGameClock local;
    CGameClock& game = *CGameClock::GetClock();  // the process's clock when one is up
    game.StartAppClock(1);
    game.Run();
    const float saved = gFormulaParaSet.ExitGameCountdown;
    gFormulaParaSet.ExitGameCountdown = 10.0f;
    const int savedMode = g_SysGobals.nRunMode;
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    CNUISystemMenu::SetSleepFunc(nullptr);
    CNewNetClient* const savedNet = CNewNetClient::m_pNewNetClient;
    CNewNetClient::m_pNewNetClient = nullptr;
    clienttest::RoomStates states;
    states.Enter(MODULE_GAME);
    CNUISystemMenu menu;
    CNUIExitCountdown dlg;
    ASSERT_EQ(1, dlg.Create());
    dlg.ShowWindow(1);
    clock.Advance(3200);
    game.Run();
    dlg.Render(0, 0);
    EXPECT_EQ(7, dlg.GetShownSeconds());
    EXPECT_NE(MODULE_QUIT, states.GetAppNewState());
    clock.Advance(7000);
    game.Run();
    dlg.Render(0, 0);
    EXPECT_EQ(MODULE_QUIT, states.GetAppNewState());

    dlg.ShowWindow(1);
    dlg.KeyDown(27);
    EXPECT_EQ(0, dlg.IsShown());
    EXPECT_EQ(1, dlg.TakeCancelled(1));
    EXPECT_EQ(0, dlg.TakeCancelled(1));
    gFormulaParaSet.ExitGameCountdown = saved;
    g_SysGobals.nRunMode = savedMode;
    CNUISystemMenu::SetSleepFunc(&Sleep);
    CNewNetClient::m_pNewNetClient = savedNet;
    if (&game != &local) game.StartAppClock(0);
}
}  // namespace
