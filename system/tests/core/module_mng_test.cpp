#include "system/core/ModuleMng.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "allocation_counter.h"
#include "d3d8/D3D8.h"
#include "rules/data/formula/FormulaParameter.h"
#include "sorrel/SorrelVideo.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "test_module_mng.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "vantor/Vantor.h"
#include "win32/clock.h"
#include "win32/keyboard.h"

namespace
{
using testing::ElementsAre;

class ModuleMng : public testing::Test
{
protected:
    void SetUp() override
    {
        m_savedGlobals = g_SysGobals;
        m_savedConfig = g_CfgMirvane;
        m_savedCustomVersion = gFormulaParaSet.g_CustomVersion;
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        g_CfgMirvane.m_VantorCfg.eResolution = VANTOR_RES_640X480X32;
        BX_InitGlbMsgPool();
        m_recorder = std::make_unique<systest::MessageRecorder>(&m_mng.journal);

        VANTOR_CONFIG cfg;
        cfg.eResolution = VANTOR_RES_640X480X32;
        const std::string log = m_capture.Dir().File("log/Vantor.log");
        std::snprintf(cfg.szLogFile, sizeof(cfg.szLogFile), "%s", log.c_str());
        ASSERT_EQ(Vantor_Build(&cfg, nullptr), S_OK);
        g_bGameActive = 1;
        g_bGameMinimized = 0;
    }
    void TearDown() override
    {
        Vantor_Release();
        m_recorder.reset();
        BX_ReleaseGlbMsgPool();
        g_SysGobals = m_savedGlobals;
        g_CfgMirvane = m_savedConfig;
        gFormulaParaSet.g_CustomVersion = m_savedCustomVersion;
        g_bGameActive = 0;
        g_bGameMinimized = 1;
        plat::ClearKeyboardState();
    }

    void EnterGame()
    {
        ASSERT_EQ(m_mng.EnterState(MODULE_GAME), S_OK);
        m_mng.journal.clear();
    }

    std::string VantorLog() const { return m_capture.Dir().ReadFile("log/Vantor.log"); }

    plat::TestClock m_clock;
    kvtest::ErrorLogCapture m_capture;
    systest::TestModuleMng m_mng;
    std::unique_ptr<systest::MessageRecorder> m_recorder;
    SMirvaneSysGobals m_savedGlobals;
    SSystemConfig m_savedConfig;
    int32_t m_savedCustomVersion = 0;
};

TEST_F(ModuleMng, ConstructsInStateZeroWithPathsBesideTheExecutable)
{
    EXPECT_EQ(m_mng.GetModuleState(), MODULE_NONE);
    EXPECT_EQ(m_mng.GetAppNewState(), MODULE_NONE);
    EXPECT_EQ(m_mng.GetResolution(), -1);
    EXPECT_EQ(CModuleMng::GetModuleMng(), &m_mng);
    EXPECT_FLOAT_EQ(m_mng.GetChaFrameTimeOff(), 0.016666668f);
    EXPECT_EQ(m_mng.GetDynamicVisibleRange(), g_CfgMirvane.m_UI.ui_VisibleRange);
    const std::string bin = m_capture.Dir().File("bin/");
    EXPECT_EQ(std::string(m_mng.GetModulePath()), bin);
    EXPECT_EQ(std::string(m_mng.GetIncludePath()), bin + "..\\Include\\");
}

TEST_F(ModuleMng, FirstStateBuildsTheManagerBetweenTheDeviceObjectMessages)
{
    EXPECT_EQ(m_mng.EnterState(MODULE_LOGIN), S_OK);
    EXPECT_THAT(m_mng.journal, ElementsAre("msg 1228", "msg 1227", "build 1"));
    EXPECT_TRUE(m_mng.IsBuilt());
    EXPECT_EQ(m_mng.GetResolution(), VANTOR_RES_640X480X32);
    EXPECT_EQ(m_mng.GetWinCx(), 640u);
    EXPECT_EQ(m_mng.GetWinCy(), 480u);

    m_mng.journal.clear();
    EXPECT_EQ(m_mng.EnterState(MODULE_SHELL), S_OK);
    EXPECT_THAT(m_mng.journal, ElementsAre("release 1", "build 2"));
    m_mng.journal.clear();
    EXPECT_EQ(m_mng.Run(), S_OK);  // a request equal to the state does nothing more
    EXPECT_THAT(m_mng.journal, testing::Not(testing::Contains("build 2")));
    EXPECT_TRUE(systest::Reports(m_capture).empty());
}

TEST_F(ModuleMng, QuitFromStateZeroBuildsNothing)
{
    EXPECT_EQ(m_mng.EnterState(MODULE_QUIT), S_OK);
    EXPECT_TRUE(m_mng.journal.empty());
    EXPECT_FALSE(m_mng.IsBuilt());
    EXPECT_EQ(m_mng.GetModuleState(), MODULE_QUIT);
    EXPECT_EQ(m_mng.GetCurrentModule(), nullptr);
}

TEST_F(ModuleMng, StateChangeFailuresAreReported)
{
    const std::string code = "|0x0|";
    m_mng.buildResult = E_FAIL;
    EXPECT_EQ(m_mng.EnterState(MODULE_LOGIN), E_FAIL);
    m_mng.buildResult = S_OK;

    m_mng.shell.buildResult = E_OUTOFMEMORY;
    EXPECT_EQ(m_mng.EnterState(MODULE_SHELL), E_OUTOFMEMORY);
    EXPECT_EQ(m_mng.GetModuleState(), MODULE_SHELL);

    m_mng.shell.releaseResult = E_FAIL;
    EXPECT_EQ(m_mng.EnterState(MODULE_GAME), E_FAIL);
    m_mng.shell.releaseResult = S_OK;
    m_mng.SetModuleState(MODULE_SHELL);  // back, as the failed change left it

    EXPECT_EQ(m_mng.EnterState(static_cast<ENUM_MODULE_STATE>(3)), E_FAIL);
    EXPECT_EQ(m_mng.GetModuleState(), 3);
    EXPECT_EQ(m_mng.GetCurrentModule(), nullptr);
    EXPECT_EQ(m_mng.Run(), 0);

    const std::vector<std::string> entries = systest::Reports(m_capture);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_THAT(entries[0],
                testing::StartsWith("BadlyError： ChangeModuleState(): Failed to build ModuleMng ,hr=80004005|0x0|"));
    EXPECT_THAT(entries[0], testing::HasSubstr("|ModuleMng|"));
    EXPECT_THAT(entries[1], testing::StartsWith(
                                "BadlyError： ChangeModuleState(): Failed to call build new module(2), hr=8007000e|"));
    EXPECT_THAT(
        entries[2],
        testing::StartsWith("BadlyError： ChangeModuleState(): Failed to call release old module(2), hr=80004005|"));
    EXPECT_THAT(entries[3],
                testing::StartsWith("BadlyError： CModuleMng::ChangeModuleState(): m_pModule 为NULL，eNewState = 3|"));
}

TEST_F(ModuleMng, FramesRunWhenDueAndALostDeviceStopsThem)
{
    EnterGame();
    m_clock.Advance(100);
    EXPECT_EQ(m_mng.Run(), S_OK);
    EXPECT_THAT(m_mng.journal, ElementsAre("logic 6", "move 6", "render 6"));

    m_mng.journal.clear();
    D3D8Test_LoseDevice(Vantor_GetDevice());
    m_clock.Advance(100);
    EXPECT_EQ(m_mng.Run(), 1);
    EXPECT_TRUE(m_mng.IsDeviceLost());
    m_clock.Advance(100);
    EXPECT_EQ(m_mng.Run(), 1);
    EXPECT_TRUE(m_mng.journal.empty());

    D3D8Test_AllowReset(Vantor_GetDevice());
    m_clock.Advance(100);
    EXPECT_EQ(m_mng.Run(), S_OK);
    EXPECT_FALSE(m_mng.IsDeviceLost());
    EXPECT_TRUE(m_mng.journal.empty());
    m_clock.Advance(100);
    m_mng.Run();
    EXPECT_THAT(m_mng.journal, ElementsAre("logic 6", "move 6", "render 6"));
}

TEST_F(ModuleMng, ALostDeviceFromTheLogicFrameStopsTheStep)
{
    EnterGame();
    m_mng.game.logicResult = D3DERR_DEVICELOST;
    m_clock.Advance(100);
    EXPECT_EQ(m_mng.Run(), 1);
    EXPECT_TRUE(m_mng.IsDeviceLost());
    EXPECT_THAT(m_mng.journal, ElementsAre("logic 6"));
}

TEST_F(ModuleMng, APendingResolutionIsAppliedBetweenTheDisplayModeMessages)
{
    EnterGame();
    sorrel::StartVideo(0);
    EXPECT_EQ(m_mng.SetResolution(VANTOR_RES_800X600X32, 0), 0);
    EXPECT_EQ(m_mng.GetResolution(), VANTOR_RES_640X480X32);
    m_mng.Run();
    ASSERT_GE(m_mng.journal.size(), 2u);
    EXPECT_EQ(m_mng.journal[0], "msg 1226");
    EXPECT_EQ(m_mng.journal[1], "msg 1225");
    EXPECT_EQ(m_mng.GetResolution(), VANTOR_RES_800X600X32);
    EXPECT_EQ(m_mng.GetWinCx(), 800u);
    EXPECT_EQ(m_mng.GetWinCy(), 600u);
    EXPECT_EQ(g_CfgMirvane.m_VantorCfg.eResolution, VANTOR_RES_800X600X32);
    EXPECT_FALSE(Sorrel_VIDEO_IsPlaying());

    // Applied at once, and a resolution already current is not applied again unless forced.
    m_mng.journal.clear();
    EXPECT_EQ(m_mng.SetResolution(VANTOR_RES_1024X768X32, 1), S_OK);
    EXPECT_THAT(m_mng.journal, ElementsAre("msg 1226", "msg 1225"));
    EXPECT_EQ(m_mng.GetWinCx(), 1024u);
    m_mng.journal.clear();
    EXPECT_EQ(m_mng.SetResolution(VANTOR_RES_1024X768X32, 1), S_OK);
    EXPECT_THAT(m_mng.journal, ElementsAre("msg 1226", "msg 1225"));
}

TEST_F(ModuleMng, AFailedResolutionAsksToQuit)
{
    EnterGame();
    g_bGameActive = 0;
    D3D8Test_LoseDevice(Vantor_GetDevice());
    m_mng.SetResolution(VANTOR_RES_800X600X32, 0);
    EXPECT_EQ(m_mng.Run(), E_FAIL);
    EXPECT_EQ(m_mng.GetAppNewState(), MODULE_QUIT);
    EXPECT_THAT(m_mng.journal, ElementsAre("msg 1226"));
    EXPECT_THAT(VantorLog(), testing::HasSubstr("Failed to try the resulotion.\n Now, go back to 640X480X32. "));
    EXPECT_THAT(systest::Reports(m_capture),
                ElementsAre(testing::StartsWith("BadlyError： Set Resolution error.\n|0x0|")));

    // The quit request is applied by the next step; a resolution request then waits.
    m_mng.journal.clear();
    m_mng.SetResolution(VANTOR_RES_1024X768X32, 0);
    m_mng.Run();
    EXPECT_EQ(m_mng.GetModuleState(), MODULE_QUIT);
    EXPECT_THAT(m_mng.journal, ElementsAre("release 6"));
}

TEST_F(ModuleMng, FrameRateLimitsFollowStateAndWindow)
{
    struct Case
    {
        ENUM_MODULE_STATE state;
        int active;
        int minimized;
        int32_t customVersion;
        BOOL limitInDevVersion;
        float display;
        float logic;
    };
    const Case cases[] = {
        {MODULE_GAME, 1, 1, 0, 0, 1.0f, 60.0f},           {MODULE_GAME, 1, 0, 2147483647, 0, -1.0f, 60.0f},
        {MODULE_GAME, 1, 0, 2147483647, 1, 30.0f, 30.0f}, {MODULE_GAME, 1, 0, 0, 0, 30.0f, 30.0f},
        {MODULE_GAME, 0, 0, 0, 0, 12.0f, 12.0f},          {MODULE_LOADING, 1, 1, 2147483647, 0, 30.0f, 30.0f},
        {MODULE_LOGIN, 0, 0, 0, 0, 30.0f, 30.0f},
    };
    g_CfgMirvane.m_Game.g_LogicFpsLimited = 60.0f;
    g_CfgMirvane.m_Game.g_DisplayFpsLimited = 30.0f;
    for (const Case& c : cases)
    {
        m_mng.EnterState(c.state);
        g_bGameActive = c.active;
        g_bGameMinimized = c.minimized;
        gFormulaParaSet.g_CustomVersion = c.customVersion;
        g_CfgMirvane.m_Game.g_LimitFpsInDevVer = c.limitInDevVersion;
        m_clock.Advance(20);
        m_mng.Run();
        EXPECT_EQ(gfRealDisplayFPSLimit, c.display) << c.state << " " << c.active << c.minimized;
        EXPECT_EQ(gfRealLogicFPSLimit, c.logic) << c.state << " " << c.active << c.minimized;
    }
}

// An inactive window idles until the next logic frame; a limit below 1 idles as without one.
TEST_F(ModuleMng, AnInactiveWindowSleepsAtMostOneLogicInterval)
{
    struct Case
    {
        float logicLimit;
        DWORD lowMs;
        DWORD highMs;
    };
    const Case cases[] = {{20.0f, 49, 50}, {0.001f, 66, 67}, {0.0f, 66, 67}};
    EnterGame();
    g_bGameActive = 0;
    for (const Case& c : cases)
    {
        g_CfgMirvane.m_Game.g_LogicFpsLimited = c.logicLimit;
        m_clock.Advance(1000);
        // Steps without advancing the clock: frames until none is due, then idle steps.
        DWORD longest = 0;
        for (int i = 0; i < 8; ++i)
        {
            const DWORD before = GetTickCount();
            m_mng.Run();
            longest = std::max(longest, GetTickCount() - before);
        }
        EXPECT_GE(longest, c.lowMs) << c.logicLimit;
        EXPECT_LE(longest, c.highMs) << c.logicLimit;
    }
}

// An active window waits for its next frame instead of spinning through empty passes; with
// no display limit it never waits.
TEST_F(ModuleMng, AnActiveWindowSleepsUntilItsNextFrame)
{
    struct Case
    {
        int32_t customVersion;
        float logicLimit;
        DWORD lowMs;
        DWORD highMs;
    };
    // The display limit is 30 (a period of 33.3 ms); the logic limit never exceeds it.
    const Case cases[] = {{0, 20.0f, 33, 34}, {0, 60.0f, 33, 34}, {2147483647, 60.0f, 0, 0}};
    EnterGame();
    g_bGameActive = 1;
    g_CfgMirvane.m_Game.g_DisplayFpsLimited = 30.0f;
    g_CfgMirvane.m_Game.g_LimitFpsInDevVer = 0;
    for (const Case& c : cases)
    {
        gFormulaParaSet.g_CustomVersion = c.customVersion;
        g_CfgMirvane.m_Game.g_LogicFpsLimited = c.logicLimit;
        m_clock.Advance(1000);
        DWORD longest = 0;
        for (int i = 0; i < 8; ++i)
        {
            const DWORD before = GetTickCount();
            m_mng.Run();
            longest = std::max(longest, GetTickCount() - before);
        }
        EXPECT_GE(longest, c.lowMs) << c.customVersion << " " << c.logicLimit;
        EXPECT_LE(longest, c.highMs) << c.customVersion << " " << c.logicLimit;
    }
}

TEST_F(ModuleMng, DynamicVisibleRangeStaysWithinItsBounds)
{
    const float configured = g_CfgMirvane.m_UI.ui_VisibleRange;
    g_CfgMirvane.m_Graphic.bAutoAdjustVisibleRange = 1;
    EnterGame();
    // One display frame a second: below the lower bound, the range shrinks to 70 %.
    float smallest = configured;
    for (int i = 0; i < 40; ++i)
    {
        m_clock.Advance(1000);
        m_mng.Run();
        smallest = std::min(smallest, m_mng.GetDynamicVisibleRange());
        EXPECT_GE(m_mng.GetDynamicVisibleRange(), configured * 0.7f);
    }
    EXPECT_FLOAT_EQ(smallest, configured * 0.7f);
    EXPECT_EQ(g_CfgMirvane.m_Graphic.m_nVisibleDistSq[0], FloorToInt(configured * 0.7f * 0.0625f) + 1);

    // Above the upper bound it grows back, never past the configured range.
    g_CfgMirvane.m_Graphic.r_AutoAdjustMinFPS = 0.1f;
    g_CfgMirvane.m_Graphic.r_AutoAdjustMaxFPS = 0.5f;
    for (int i = 0; i < 40; ++i)
    {
        m_clock.Advance(1000);
        m_mng.Run();
        EXPECT_LE(m_mng.GetDynamicVisibleRange(), configured);
    }
    EXPECT_EQ(m_mng.GetDynamicVisibleRange(), configured);

    // Switched off, the range is the configured one at once.
    g_CfgMirvane.m_Graphic.bAutoAdjustVisibleRange = 0;
    g_CfgMirvane.m_UI.ui_VisibleRange = 90.0f;
    m_clock.Advance(1000);
    m_mng.Run();
    EXPECT_EQ(m_mng.GetDynamicVisibleRange(), 90.0f);

    // The option file's range reaches the manager at once.
    const std::string options = m_capture.Dir().WriteFile("GameOption.cfg", "[UI]\nui_VisibleRange=64\n");
    g_CfgMirvane.LoadFromOptionCfgFile(options.c_str());
    EXPECT_EQ(m_mng.GetDynamicVisibleRange(), 64.0f);
    EXPECT_THAT(g_CfgMirvane.m_Graphic.m_nVisibleDistSq, ElementsAre(5, 2, 1, 0));
}

TEST_F(ModuleMng, CharacterFrameTimeLimitKeepsOnlyPositiveValues)
{
    const float saved = CModuleMng::GetChaFrameMaxTimeOff();
    CModuleMng::SetChaFrameMaxTimeOff(0.0f);
    CModuleMng::SetChaFrameMaxTimeOff(-1.0f);
    EXPECT_EQ(CModuleMng::GetChaFrameMaxTimeOff(), saved);
    CModuleMng::SetChaFrameMaxTimeOff(0.5f);
    EXPECT_EQ(CModuleMng::GetChaFrameMaxTimeOff(), 0.5f);
    CModuleMng::SetChaFrameMaxTimeOff(saved);
}

TEST_F(ModuleMng, EachStepReadsTheKeysTheWindowLayerHolds)
{
    constexpr UINT kAlt = 18;
    const CKBManager& keys = *m_mng.GetKBMng();
    // Before any module is built the keys are read all the same.
    plat::SetKeyDown(kAlt, true);
    m_mng.Run();
    EXPECT_TRUE(keys.IsKeyDown(kAlt));
    plat::SetKeyDown(kAlt, false);
    m_mng.Run();
    EXPECT_FALSE(keys.IsKeyDown(kAlt));

    EnterGame();
    struct Step
    {
        bool down;
        bool held;
        BYTE event;
    };
    // Pressed, still held a step later, released, and still up a step later.
    const Step steps[] = {
        {true, true, CKBManager::EVENT_DOWN}, {true, true, 0}, {false, false, CKBManager::EVENT_UP}, {false, false, 0}};
    for (const Step& step : steps)
    {
        plat::SetKeyDown(kAlt, step.down);
        m_clock.Advance(5);
        m_mng.Run();
        EXPECT_EQ(keys.IsKeyDown(kAlt), step.held) << step.down;
        EXPECT_EQ(keys.GetKeyEvent(kAlt), step.event) << step.down;
    }
}

TEST_F(ModuleMng, StepsWithoutAFrameAndWithALogicFrameAllocateNothing)
{
    EnterGame();
    m_mng.game.quiet = true;
    m_recorder.reset();
    g_CfgMirvane.m_Game.g_LogicFpsLimited = 20.0f;
    g_CfgMirvane.m_Game.g_DisplayFpsLimited = 10.0f;
    g_CfgMirvane.m_Game.g_LimitFpsInDevVer = 1;
    m_clock.Advance(200);
    m_mng.Run();
    m_mng.Run();
    m_clock.Advance(60);

    uint64_t before = systest::AllocationCount();
    m_mng.Run();  // a logic frame, no display frame
    EXPECT_EQ(systest::AllocationCount(), before);
    before = systest::AllocationCount();
    m_mng.Run();  // nothing due
    EXPECT_EQ(systest::AllocationCount(), before);
}
}  // namespace
