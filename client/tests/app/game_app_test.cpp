#include "client/app/GameApp.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "client/tests/app/instance_lock_folder.h"

#include "client/hud/shell/NUIShellDlg.h"
#include "client/modules/CharacterCreate.h"
#include "client/modules/GameLoading.h"
#include "client/modules/LoginModule.h"
#include "client/modules/ModStrategy.h"
#include "client/modules/ShellMainDlg.h"
#include "client/player/CheckerEx.h"
#include "netclient/NewNetClient.h"
#include "sorrel/SorrelConfig.h"
#include "sorrel/SorrelSound.h"
#include "system/config/SystemConfig.h"
#include "system/core/PathMng.h"
#include "system/sound/BackgroundMusic.h"
#include "system/sound/SceneSound.h"
#include "testing/graphics_libraries.h"
#include "testing/temp_dir.h"
#include "vantor/Vantor.h"
#include "win32/clock.h"
#include "win32/command_line.h"
#include "win32/profile.h"
#include "win32/registry.h"
#include "win32/system.h"
#include "win32ui/display_settings.h"
#include "win32ui/window.h"

namespace
{
[[maybe_unused]] const bool g_appPinned = (kvtest::PinGraphicsLibraries(), true);

constexpr const char* kChangeFailedText = "不能切换到配置的分辨率，更改分辨率失败";
constexpr const char* kForcedWindowText = "当前桌面分辨率游戏不支持，强制使用窗口模式，800*600的分辨率。";

// The configuration, the display and the message boxes are put back after each test.
class GameAppTest : public ::testing::Test
{
protected:
    GameAppTest() { m_lockFolder.Leave(); }
    void SetUp() override
    {
        plat::DisplayTest_Reset();
        plat::ResetMessageBoxes();
    }
    void TearDown() override
    {
        g_CfgMirvane = m_savedConfig;
        plat::DisplayTest_Reset();
        plat::ResetMessageBoxes();
        plat::SetCommandLineForTest(nullptr);
        plat::SetRegistryFile(nullptr);
    }
    static std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const plat::MessageBoxCall& call : plat::MessageBoxCalls()) texts.push_back(call.text);
        return texts;
    }
    static DEVMODEA CurrentDisplay()
    {
        DEVMODEA mode{};
        EXPECT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode));
        return mode;
    }

    SSystemConfig m_savedConfig = g_CfgMirvane;
    clienttest::InstanceLockFolder m_lockFolder;
    CGameApp m_app;
};

TEST_F(GameAppTest, ModuleTable)
{
    EXPECT_EQ(gpGameApp, &m_app);
    const struct
    {
        int state;
        CModule* module;
    } cases[] = {{0, nullptr},        {1, &g_LoginModule}, {2, &g_ShellMainDlg}, {3, nullptr}, {4, &g_CharacterCreate},
                 {5, &g_GameLoading}, {6, &g_ModStrategy}, {7, nullptr},         {8, nullptr}, {-1, nullptr}};
    for (const auto& c : cases)
        EXPECT_EQ(m_app.GetModule(static_cast<ENUM_MODULE_STATE>(c.state)), c.module) << c.state;
    for (int state : {1, 2, 4, 5, 6})
        EXPECT_EQ(m_app.GetModule(static_cast<ENUM_MODULE_STATE>(state))->GetState(), state);
}

TEST_F(GameAppTest, PickResolutionForDesktop)
{
    const struct
    {
        int width, height, bits, code;
    } cases[] = {
        {1280, 1024, 32, 15}, {1280, 1024, 16, 14}, {1920, 1080, 16, 24}, {5000, 5000, 32, 31}, {1366, 768, 32, 17},
        {1279, 1024, 32, 7},  {800, 600, 32, 3},    {639, 480, 32, 1},    {320, 200, 16, 0},    {1280, 1024, 24, 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PickResolutionForDesktop(c.width, c.height, c.bits), c.code)
            << c.width << "x" << c.height << "x" << c.bits;
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"当前桌面颜色深度不是16位色或32位色,游戏不支持"});
}

TEST_F(GameAppTest, CheckDisplayModeFitsTheConfigurationToTheDesktop)
{
    const struct
    {
        const char* what;
        DWORD desktop[3];
        ENUM_VANTOR_RESOLUTION configured;
        BOOL windowed;
        bool changeFails;
        ENUM_VANTOR_RESOLUTION code;
        BOOL windowedAfter;
        DWORD mode[3];     // the application's width, height and depth afterwards
        DWORD display[3];  // the display's mode afterwards
        std::vector<std::string> boxes;
    } cases[] = {
        {"too large for the desktop",
         {1280, 1024, 32},
         VANTOR_RES_1600X1200X32,
         0,
         false,
         VANTOR_RES_1280X1024X32,
         0,
         {1280, 1024, 32},
         {1280, 1024, 32},
         {}},
        {"windowed keeps the size with the desktop's depth",
         {1280, 1024, 32},
         VANTOR_RES_1024X768X16,
         1,
         false,
         VANTOR_RES_1024X768X32,
         1,
         {1280, 1024, 32},
         {1280, 1024, 32},
         {}},
        {"full screen switches the desktop",
         {1024, 768, 32},
         VANTOR_RES_800X600X16,
         0,
         false,
         VANTOR_RES_800X600X16,
         0,
         {800, 600, 16},
         {800, 600, 16},
         {}},
        {"a failed switch with the same depth stays full screen",
         {1024, 768, 32},
         VANTOR_RES_800X600X32,
         0,
         true,
         VANTOR_RES_800X600X32,
         0,
         {1024, 768, 32},
         {1024, 768, 32},
         {kChangeFailedText}},
        {"only the depth differs: no forced window",
         {800, 600, 32},
         VANTOR_RES_800X600X16,
         0,
         true,
         VANTOR_RES_800X600X16,
         0,
         {800, 600, 32},
         {800, 600, 32},
         {kChangeFailedText}},
        {"nothing matches: a forced window",
         {1024, 768, 32},
         VANTOR_RES_800X600X16,
         0,
         true,
         VANTOR_RES_800X600X32,
         1,
         {1024, 768, 32},
         {1024, 768, 32},
         {kChangeFailedText, kForcedWindowText}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        plat::DisplayTest_Reset();
        plat::ResetMessageBoxes();
        plat::DisplayTest_SetDesktop(c.desktop[0], c.desktop[1], c.desktop[2], 75);
        plat::DisplayTest_Fail(false, c.changeFails);
        g_CfgMirvane.m_VantorCfg.eResolution = c.configured;
        g_CfgMirvane.m_VantorCfg.bWindowed = c.windowed;
        m_app.CheckDisplayMode();
        EXPECT_EQ(g_CfgMirvane.m_VantorCfg.eResolution, c.code);
        EXPECT_EQ(g_CfgMirvane.m_VantorCfg.bWindowed, c.windowedAfter);
        EXPECT_EQ(m_app.IsWindowed(), c.windowed);
        const SAppDisplayMode& mode = m_app.GetDisplayMode();
        EXPECT_EQ(mode.dwWidth, c.mode[0]);
        EXPECT_EQ(mode.dwHeight, c.mode[1]);
        EXPECT_EQ(mode.dwColorDepth, c.mode[2]);
        EXPECT_EQ(mode.dwRefreshRate, 75u);
        plat::DisplayTest_Fail(false, false);
        const DEVMODEA display = CurrentDisplay();
        EXPECT_EQ(display.dmPelsWidth, c.display[0]);
        EXPECT_EQ(display.dmPelsHeight, c.display[1]);
        EXPECT_EQ(display.dmBitsPerPel, c.display[2]);
        EXPECT_EQ(BoxTexts(), c.boxes);
    }

    // No desktop mode to read: reported, the configuration stays.
    plat::ResetMessageBoxes();
    plat::DisplayTest_Fail(true, false);
    g_CfgMirvane.m_VantorCfg.eResolution = VANTOR_RES_1600X1200X32;
    m_app.CheckDisplayMode();
    EXPECT_EQ(g_CfgMirvane.m_VantorCfg.eResolution, VANTOR_RES_1600X1200X32);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"无法测试当前桌面分辨率，建议退出游戏调整桌面分辨率。"});
}

TEST_F(GameAppTest, ApplyDisplayModeRestoresTheGameModeAndMinimisesOnDeactivation)
{
    plat::DisplayTest_SetDesktop(1024, 768, 32, 60);
    g_CfgMirvane.m_VantorCfg.eResolution = VANTOR_RES_800X600X16;
    g_CfgMirvane.m_VantorCfg.bWindowed = 0;
    m_app.CheckDisplayMode();
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "GameAppTestWindow";
    RegisterClassExA(&wc);
    HWND window = CreateWindowExA(0, "GameAppTestWindow", "game", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    m_app.SetMainWnd(window);

    // Another program put the desktop back: activation switches again.
    ASSERT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(m_app.ApplyDisplayMode(1), 1);
    EXPECT_EQ(CurrentDisplay().dmPelsWidth, 800u);
    EXPECT_FALSE(IsIconic(window));
    // In the mode: activation changes nothing, deactivation minimises the full-screen window.
    EXPECT_EQ(m_app.ApplyDisplayMode(1), 1);
    EXPECT_FALSE(IsIconic(window));
    EXPECT_EQ(m_app.ApplyDisplayMode(0), 1);
    EXPECT_TRUE(IsIconic(window));
    EXPECT_TRUE(BoxTexts().empty());

    ASSERT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
    plat::DisplayTest_Fail(false, true);
    EXPECT_EQ(m_app.ApplyDisplayMode(1), 0);
    plat::DisplayTest_Fail(true, false);
    EXPECT_EQ(m_app.ApplyDisplayMode(1), 0);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kChangeFailedText, "得不到当前桌面分辨率"}));
    m_app.SetMainWnd(nullptr);
    DestroyWindow(window);
}

TEST_F(GameAppTest, SoundFollowsActivation)
{
    SConfigAudio& audio = g_CfgMirvane.m_Audio;
    audio.a_MusicVolume = 40.4f;
    audio.a_EffectVolume = 59.5f;
    m_app.InitSoundState(0);
    m_app.SetSoundActive(1);
    EXPECT_EQ(GetMusicVolume(), 40);
    EXPECT_EQ(Sorrel_STREAMSND_GetVolume(), 60);
    EXPECT_EQ(m_app.IsSoundActive(), 1);

    // The player changes the volume, then the window loses the focus: the change is kept.
    audio.a_MusicVolume = 20.0f;
    StopSound(0);
    const DWORD stops = Sorrel_AF_GetStopCount();
    m_app.SetSoundActive(0);
    EXPECT_EQ(GetLastStoppedSound(), 0xFFFFFFFFu);
    EXPECT_EQ(Sorrel_AF_GetStopCount(), stops + 1);
    EXPECT_EQ(GetMusicVolume(), 0);
    audio.a_MusicVolume = 99.0f;  // written meanwhile: the saved value wins
    m_app.SetSoundActive(0);      // a second deactivation keeps the saved values
    m_app.SetSoundActive(1);
    EXPECT_EQ(audio.a_MusicVolume, 20.0f);
    EXPECT_EQ(GetMusicVolume(), 20);

    // Muted: the settings come back, the volumes are not set.
    m_app.InitSoundState(1);
    SetMusicVolume(7);
    m_app.SetSoundActive(1);
    EXPECT_EQ(audio.a_Mute, 1);
    EXPECT_EQ(GetMusicVolume(), 7);
}

TEST_F(GameAppTest, WindowTitleTakesServerAndAreaOnce)
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "GameAppTitleWindow";
    RegisterClassExA(&wc);
    HWND window = CreateWindowExA(0, "GameAppTitleWindow", "QUV Online v1.0", 0, 0, 0, 64, 64, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(window, nullptr);

    plat::SetCommandLineForTest("Mirvane.exe 1 a 2 b c d 3 e f g 电信*一区 双线*");
    m_app.UpdateWindowTitle();  // no window yet: nothing
    EXPECT_EQ(m_app.GetWindowTitle(), "");

    m_app.SetMainWnd(window);
    CNUIShellDlg shell;
    m_app.UpdateWindowTitle();
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    EXPECT_STREQ(text, "QUV Online v1.0  电信一区.双线");
    EXPECT_EQ(m_app.GetServerAreaCaption(), u"[电信一区--双线]");  // the shell drops the stars

    plat::SetCommandLineForTest("Mirvane.exe 1 a 2 b c d 3 e f g other other");
    m_app.UpdateWindowTitle();  // once only
    GetWindowTextA(window, text, sizeof text);
    EXPECT_STREQ(text, "QUV Online v1.0  电信一区.双线");
    m_app.SetMainWnd(nullptr);
    DestroyWindow(window);
}

TEST_F(GameAppTest, LongCommandLineNamesAreCut)
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "GameAppLongTitle";
    RegisterClassExA(&wc);
    HWND window = CreateWindowExA(0, "GameAppLongTitle", "T", 0, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    m_app.SetMainWnd(window);
    const std::string longName(5000, 'S');
    const std::string line = std::string(5000, 'x') + " 1 a 2 b c d 3 e f g " + longName + " area";
    plat::SetCommandLineForTest(line.c_str());
    m_app.UpdateWindowTitle();
    // The first item is cut at 1023 bytes too, so the items after it shift: the rest of the
    // long first word is read as the number and fails, and no name is taken.
    EXPECT_EQ(m_app.GetWindowTitle(), "T  .");

    CGameApp second;
    second.SetMainWnd(window);
    const std::string line2 = "Mirvane.exe 1 a 2 b c d 3 e f g " + longName + " area";
    plat::SetCommandLineForTest(line2.c_str());
    second.UpdateWindowTitle();
    // The long name is read in two cuts of 1023 bytes: server and area.
    const std::string cut(CGameApp::kMaxServerNameLength, 'S');
    // The title starts from the window's text, which the first object set.
    EXPECT_EQ(second.GetWindowTitle(), "T  .  " + cut + "." + cut);
    second.SetMainWnd(nullptr);
    m_app.SetMainWnd(nullptr);
    DestroyWindow(window);
}
}  // namespace

namespace
{
TEST_F(GameAppTest, ASecondInstanceRaisesTheFirstWindowAndStartsOn)
{
    ASSERT_NE(m_app.GetSingleInstanceMutex(), nullptr);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "GameAppInstanceWindow";
    RegisterClassExA(&wc);
    HWND other =
        CreateWindowExA(0, "GameAppInstanceWindow", "Other", 0, 0, 0, 32, 32, nullptr, nullptr, nullptr, nullptr);
    HWND first = CreateWindowExA(0, "GameAppInstanceWindow", "QUV Online v1.0.3", 0, 0, 0, 32, 32, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(first, nullptr);
    ShowWindow(first, SW_MINIMIZE);
    SetForegroundWindow(other);

    CGameApp second;
    EXPECT_EQ(second.GetSingleInstanceMutex(), nullptr);
    EXPECT_EQ(GetForegroundWindow(), first);
    EXPECT_FALSE(IsIconic(first));
    EXPECT_NE(m_app.GetSingleInstanceMutex(), nullptr);
    DestroyWindow(first);
    DestroyWindow(other);
}

TEST_F(GameAppTest, PingWaitsForStatusFourAndForEitherReply)
{
    CNewNetClient client;
    CNewNetClient::m_pNewNetClient = &client;
    g_CfgMirvane.m_UI.ui_ShowPing = 1;
    g_CfgMirvane.m_Game.g_PingInterval = 1000;

    client.SetStatus(3);
    m_app.LogicFrame();
    EXPECT_EQ(m_app.GetPingReference(), 0u);
    EXPECT_EQ(client.m_bWaitPing, 0u);

    client.SetStatus(4);
    client.m_bWaitPing = 1;
    client.m_bWaitServerTime = 1;
    m_app.LogicFrame();  // both replies outstanding: held back
    EXPECT_EQ(m_app.GetPingReference(), 0u);

    client.m_bWaitServerTime = 0;  // one outstanding reply does not hold it
    const DWORD before = GetTickCount();
    m_app.LogicFrame();
    EXPECT_GE(m_app.GetPingReference(), before);
    EXPECT_EQ(client.m_bWaitServerTime, 1u);
    EXPECT_EQ(client.m_bWaitPing, 1u);

    client.m_bWaitPing = 0;
    const DWORD sent = m_app.GetPingReference();
    m_app.LogicFrame();  // within the interval: no new ping
    EXPECT_EQ(m_app.GetPingReference(), sent);
    EXPECT_EQ(client.m_bWaitPing, 0u);
    CNewNetClient::m_pNewNetClient = nullptr;
}

// The build and release on a headless device, the options saved into a folder of the test;
// the media library's registry key goes into the test's registry file, none into the current
// folder.
TEST_F(GameAppTest, BuildLimitsTheDisplayRateFillsTheSoundRecordAndReleaseSaves)
{
    kvtest::TempDir root;
    root.WriteFile("Data/GameOption.cfg", "");
    const bool hadRegistry = std::filesystem::exists("registry.ini");
    plat::SetRegistryFile(root.File("registry.ini").c_str());
    const struct
    {
        float given;
        float kept;
    } cases[] = {{0.5f, 90.0f}, {120.0f, 90.0f}, {60.0f, 60.0f}, {1.0f, 1.0f}, {90.0f, 90.0f}};
    for (const auto& c : cases)
    {
        CGameApp app;
        g_PathMng.Init((root.Path() + "/").c_str(), nullptr);  // after the application's own
        g_CfgMirvane.m_Game.g_DisplayFpsLimited = c.given;
        g_CfgMirvane.m_Audio.a_EffectVolume = 42.6f;
        g_CfgMirvane.m_VantorCfg.eResolution = VANTOR_RES_640X480X32;
        ASSERT_EQ(app.Build(), S_OK) << c.given;
        EXPECT_EQ(app.IsBuilt(), 1);
        EXPECT_EQ(g_CfgMirvane.m_Game.g_DisplayFpsLimited, c.kept) << c.given;
        const __SORREL_CONFIG* sound = Sorrel_GetCfg();
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->dwEffectVolume, 43u);
        EXPECT_EQ(sound->dwSampleRate, 22050u);
        EXPECT_EQ(std::string(sound->szLogFile), std::string(g_PathMng.GetLogPath()) + "Sorrel.log");
        EXPECT_EQ(std::string(sound->szSilenceFile), std::string(g_PathMng.GetMediaPath()) + "silence.wav");
        EXPECT_EQ(sound->pDevice, Vantor_GetDevice());
        EXPECT_EQ(std::string(g_CfgMirvane.m_VantorCfg.szWindowTitle), "QUV Online v");

        app.SetWindowed(0);
        g_CfgMirvane.m_VantorCfg.bWindowed = 1;
        EXPECT_EQ(app.Release(), S_OK);
        EXPECT_EQ(app.IsBuilt(), 0);
        EXPECT_EQ(Sorrel_GetCfg(), nullptr);
        EXPECT_EQ(Vantor_GetDevice(), nullptr);
        EXPECT_EQ(g_CfgMirvane.m_VantorCfg.bWindowed, 0);
        char saved[8] = {};
        GetPrivateProfileStringA("Gfx", "bWindowed", "", saved, sizeof saved,
                                 (std::string(g_PathMng.GetDataPath()) + "GameOption.cfg").c_str());
        EXPECT_STREQ(saved, "0");
    }
    EXPECT_TRUE(hadRegistry || !std::filesystem::exists("registry.ini"));
}
}  // namespace

namespace
{
// An application whose only module is an empty in-game module and whose own build does nothing.
class CEnterGameApp : public CGameApp
{
public:
    class CEmptyGame : public CModule
    {
    public:
        HRESULT Build() override { return S_OK; }
        HRESULT Release() override { return S_OK; }
        ENUM_MODULE_STATE GetState() override { return MODULE_GAME; }
    };
    HRESULT Build() override { return S_OK; }
    CModule* GetModule(ENUM_MODULE_STATE state) override { return state == MODULE_GAME ? &m_game : nullptr; }
    HRESULT Enter(ENUM_MODULE_STATE state) { return ChangeModuleState(state); }

    CEmptyGame m_game;
};

// Entering the game gives the controller the four active-object effects of the configuration,
// in the order friendly, neutral, hostile, item.
TEST(GameAppStateTest, EnteringTheGameGivesTheControllerItsActiveObjectEffects)
{
    const SSystemConfig saved = g_CfgMirvane;
    g_CfgMirvane.m_Graphic.r_TRESSEffect_SelectedFriendActor = 11;
    g_CfgMirvane.m_Graphic.r_TRESSEffect_SelectedNormalActor = 12;
    g_CfgMirvane.m_Graphic.r_TRESSEffect_SelectedEnemyActor = 13;
    g_CfgMirvane.m_Graphic.r_TRESSEffect_SelectedItem = 14;
    CCheckerEx checker;
    {
        clienttest::InstanceLockFolder lockFolder;
        CEnterGameApp app;
        lockFolder.Leave();
        ASSERT_GE(app.Enter(MODULE_GAME), 0);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(checker.GetActiveObjEffectID(i), static_cast<DWORD>(11 + i)) << i;
    }
    g_CfgMirvane = saved;
}
}  // namespace
