#include "client/console/HotKeys.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "client/tests/console/console_fixture.h"
#include "system/config/SystemConfig.h"
#include "win32/keyboard.h"

namespace
{
class HotKeys : public consoletest::ConsoleFixture
{
protected:
    ~HotKeys() override
    {
        plat::ClearKeyboardState();
        m_states.GetKBMng()->Reset();
    }
    void Hold(std::initializer_list<UINT> keys)
    {
        plat::ClearKeyboardState();
        for (UINT k : keys) plat::SetKeyDown(k, true);
        m_states.GetKBMng()->Refresh();
    }
};

TEST_F(HotKeys, ConsoleKeysOpenCloseAndAreConsumedWhileOpen)
{
    m_ui.m_bActive = 0;
    Hold({});
    EXPECT_EQ(HandleConsoleKey(27), 0);   // Esc with the console closed
    EXPECT_EQ(HandleConsoleKey(33), 0);   // PgUp passes on
    EXPECT_EQ(HandleConsoleKey(192), 1);  // grave accent: consumed,
    EXPECT_EQ(m_ui.m_bActive, 0);         // but no chord
    Hold({17});
    EXPECT_EQ(HandleConsoleKey(192), 1);
    EXPECT_EQ(m_ui.m_bActive, 0);  // Ctrl alone is not enough
    Hold({17, 18});
    EXPECT_EQ(HandleConsoleKey(192), 1);
    EXPECT_EQ(m_ui.m_bActive, 1);
    Hold({});
    for (UINT key : {65u, 13u, 112u, 33u, 34u}) EXPECT_EQ(HandleConsoleKey(key), 1) << key;
    EXPECT_EQ(HandleConsoleKey(27), 1);
    EXPECT_EQ(m_ui.m_bActive, 0);
    Hold({17, 18});
    HandleConsoleKey(192);
    HandleConsoleKey(192);
    EXPECT_EQ(m_ui.m_bActive, 0);  // the chord toggles
    // Without the developer switch the chord is the clear-screen key alone.
    SetDeveloperConsole(0);
    HandleConsoleKey(192);
    EXPECT_EQ(m_ui.m_bActive, 0);
}

TEST_F(HotKeys, ArrowsScrollWithCtrlAndRecallWithout)
{
    for (int i = 0; i < 20; ++i) m_ui.AddLine(u"line");
    m_ui.m_bActive = 1;
    const int newest = m_ui.GetView();
    Hold({17});
    HandleConsoleKey(38);
    EXPECT_EQ(m_ui.GetView(), newest - 1);
    HandleConsoleKey(40);
    EXPECT_EQ(m_ui.GetView(), newest);

    Hold({});
    m_ui.SetCmdLine(u">g_fpsLimit 50$");
    m_ui.OnEnter();
    m_ui.SetCmdLine(u">d_NumSceneObjs$");
    m_ui.OnEnter();
    HandleConsoleKey(38);
    EXPECT_EQ(m_ui.GetCmdLine(), u">d_NumSceneObjs$");
    HandleConsoleKey(38);
    EXPECT_EQ(m_ui.GetCmdLine(), u">g_fpsLimit 50$");
    HandleConsoleKey(40);
    EXPECT_EQ(m_ui.GetCmdLine(), u">d_NumSceneObjs$");
}

TEST_F(HotKeys, HotKeysToggleShotReplayTheLastLineAndLeaveConsoleKeysAlone)
{
    BOOL& shot = g_CfgMirvane.m_UI.d_AutoScreenShot;
    const BOOL savedShot = shot;
    shot = 5;
    Hold({17, 16, 80});
    HandleHotKey(65);
    EXPECT_EQ(shot, 0);
    HandleHotKey(65);
    EXPECT_EQ(shot, 1);
    Hold({17, 16});
    HandleHotKey(65);  // P not held
    EXPECT_EQ(shot, 1);
    shot = savedShot;

    SConfigGame& game = g_CfgMirvane.m_Game;
    const float savedLimit = game.g_DisplayFpsLimited;
    m_ui.SetCmdLine(u">g_fpsLimit 42$");
    m_ui.OnEnter();
    game.g_DisplayFpsLimited = 10.0f;
    Hold({17, 18});
    HandleHotKey(82);  // the console's last line is the empty one after the entry
    EXPECT_FLOAT_EQ(game.g_DisplayFpsLimited, 10.0f);
    m_ui.RecallCmd(1);
    HandleHotKey(82);
    EXPECT_FLOAT_EQ(game.g_DisplayFpsLimited, 42.0f);

    // While the console is open the keys are its own.
    m_ui.m_bActive = 1;
    game.g_DisplayFpsLimited = 10.0f;
    HandleHotKey(82);
    EXPECT_FLOAT_EQ(game.g_DisplayFpsLimited, 10.0f);
    m_ui.m_bActive = 0;
    game.g_DisplayFpsLimited = savedLimit;
}
}  // namespace
