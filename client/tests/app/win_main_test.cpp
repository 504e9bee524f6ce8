#include "client/app/WinMain.h"
#include "client/hud/shell/GameDialogs.h"
#include "client/hud/system/NUISystemMenu.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "client/app/CrashReporter.h"
#include "client/app/GameApp.h"
#include "client/app/MainWnd.h"
#include "client/common/ClientAccessors.h"
#include "client/data/GlbData.h"
#include "client/modules/ChangeRoomLoading.h"
#include "client/modules/ShellMainDlg.h"
#include "client/tests/support/select_screen.h"
#include "d3d8/D3DXMath.h"
#include "datakit/client/ClientKit.h"
#include "netclient/NetWire.h"
#include "netclient/NewNetClient.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysGlobals.h"
#include "system/input/Checker.h"
#include "system/scene/Scene.h"
#include "system/sceneobj/SceneObj.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/graphics_libraries.h"
#include "testing/loopback_peer.h"
#include "testing/temp_dir.h"
#include "vantor/Vantor.h"
#include "win32/clock.h"
#include "win32/command_line.h"
#include "win32/profile.h"
#include "win32/system.h"
#include "win32ui/display_settings.h"
#include "win32ui/window.h"
#include "win32ui/window_pos.h"

namespace
{
[[maybe_unused]] const bool g_winMainPinned = (kvtest::PinGraphicsLibraries(), true);

constexpr D3DCOLOR kPicture = 0xFF20C040u;
constexpr int kProbeGroundFrames = 600;  // world frames the probe waits for ground at most
constexpr int kLeft = 8, kTop = 6, kRight = 40, kBottom = 22;

// What the probe saw, frame by frame, and what it asks the application to do.
struct SProbe
{
    int failFrom = -1;  // application renders from this one on fail (index of rendered frames)
    int failCount = 0;
    int quitAfter = 6;
    bool realModules = false;  // the program's own modules; quits on reaching `quitInState`
    ENUM_MODULE_STATE quitInState = MODULE_SHELL;
    ULONGLONG deadline = 0;  // tick count
    bool reachedState = false;
    int enterAfterShellFrames = -1;  // character select's Enter after that many of its frames
    int shellFrames = 0;
    int shellCount = -1;  // character select's count of figures and held flags at the Enter
    uint32_t held[2] = {9, 9};
    int loadingAtGame = -1;     // the room-change loading active on the first in-game frame
    int gameFramesLoading = 0;  // in-game frames with it active
    int worldFramesToQuit = 0;  // in-game frames without it before the quit in `quitInState`
    POINT groundPoint{-1, -1};  // with x not negative: the quit waits for ground there too
    int worldFrames = 0;
    int gameFrames = 0;
    int loadingAtQuit = -1;
    std::vector<uint32_t> loadingPixels;  // the first in-game frame with the loading screen up
    float stopClock = -1.0f;              // the loading clock when it was first seen stopping
    float stopEnd = -1.0f;                // its end time then
    float endClock = -1.0f;               // the loading clock when it was first seen idle again
    DWORD playerCRIDAtQuit = 0;           // the checker's CRID of the local player
    DWORD playerObjCRIDAtQuit = 0;        // the local player's unit's CRID (0 without one)
    DWORD sceneIDAtQuit = 0;              // the current scene's id (0 without one)
    std::vector<uint32_t> worldPixels;    // the last in-game frame
    int loginFrames = 0;
    std::vector<uint32_t> loginPixels;  // the back buffer after the first login frame
    std::vector<uint32_t> shellPixels;  // after the select frame that presses Enter
    float loadingClock = 0.0f;          // the room-change loading's clock, moved on by the probe
    int resetAt = 2;
    int builds = 0;
    int frames = 0;
    int sysGlobalsMode = -1;
    bool sawGlbData = false;
    LONG style = 0;
    RECT windowRect{};
    BOOL cfgWindowed = -1;
    int appWindowed = -1;
    std::vector<std::vector<uint32_t>> samples;
};
SProbe g_probe;

float ProbeLoadingClock()
{
    return g_probe.loadingClock;
}

class CProbeModule : public CModule
{
public:
    HRESULT Build() override
    {
        ++g_probe.builds;
        g_probe.sysGlobalsMode = g_SysGobals.nRunMode;
        g_probe.sawGlbData = g_pGlbData && g_pGlbData->IsBuilt();
        HWND window = gpGameApp->GetMainWnd();
        g_probe.style = GetWindowLongA(window, GWL_STYLE);
        GetWindowRect(window, &g_probe.windowRect);
        g_probe.cfgWindowed = g_CfgMirvane.m_VantorCfg.bWindowed;
        g_probe.appWindowed = gpGameApp->IsWindowed();
        m_bBuilt = 1;
        return S_OK;
    }
    HRESULT Release() override
    {
        m_bBuilt = 0;
        return S_OK;
    }
    ENUM_MODULE_STATE GetState() override { return MODULE_LOGIN; }
    HRESULT Render(IDirect3DDevice8* device) override
    {
        const D3DRECT picture{kLeft, kTop, kRight, kBottom};
        device->Clear(1, &picture, D3DCLEAR_TARGET, kPicture, 1.0f, 0);
        g_probe.samples.push_back(kvtest::ReadBackBuffer(device));
        return S_OK;
    }
};
CProbeModule g_probeModule;

class CProbeApp : public CGameApp
{
public:
    CModule* GetModule(ENUM_MODULE_STATE state) override
    {
        return state == MODULE_LOGIN && !g_probe.realModules ? &g_probeModule : CGameApp::GetModule(state);
    }
    HRESULT Render() override
    {
        if (g_probe.realModules)
        {
            ++g_probe.frames;
            const HRESULT hr = CGameApp::Render();
            if (GetModuleState() == MODULE_LOGIN && g_probe.loginFrames++ == 0)
                g_probe.loginPixels = kvtest::ReadBackBuffer(Vantor_GetDevice());
            if (GetModuleState() == MODULE_SHELL && g_probe.shellFrames++ == g_probe.enterAfterShellFrames)
                if (auto* shell = dynamic_cast<CShellMainDlg*>(CGameApp::GetModule(MODULE_SHELL)))
                {
                    g_probe.shellPixels = kvtest::ReadBackBuffer(Vantor_GetDevice());
                    g_probe.shellCount = shell->GetCharacterCount();
                    g_probe.held[0] = shell->IsHeld(0);
                    g_probe.held[1] = shell->IsHeld(1);
                    shell->EnterGame();
                }
            const CChangeRoomLoading* loading = CChangeRoomLoading::GetChangeRoomLoading();
            const bool loadingUp = loading && loading->IsActive();
            // The clock moves only below, after this look: a stop seen here happened at its value.
            if (loadingUp && loading->IsStopping() && g_probe.stopClock < 0.0f)
            {
                g_probe.stopClock = g_probe.loadingClock;
                g_probe.stopEnd = loading->GetEndTime();
            }
            if (GetModuleState() == MODULE_GAME)
            {
                ++g_probe.gameFrames;
                if (g_probe.loadingAtGame < 0) g_probe.loadingAtGame = loadingUp ? 1 : 0;
                // Half a second a frame while the screen is up.
                if (loadingUp)
                {
                    if (g_probe.gameFramesLoading++ == 0)
                        g_probe.loadingPixels = kvtest::ReadBackBuffer(Vantor_GetDevice());
                    g_probe.loadingClock += 0.5f;
                }
                else
                {
                    if (g_probe.worldFrames++ == 0) g_probe.endClock = g_probe.loadingClock;
                }
            }
            std::vector<uint32_t> pixels;
            bool groundSeen = true;
            if (GetModuleState() == g_probe.quitInState && g_probe.worldFrames >= g_probe.worldFramesToQuit &&
                g_probe.groundPoint.x >= 0)
            {
                // The map streams in around the player while the camera settles on it: the frame
                // is taken once the ground shows at the point (a bounded wait).
                pixels = kvtest::ReadBackBuffer(Vantor_GetDevice());
                const uint32_t at = pixels[size_t(g_probe.groundPoint.y) * 800 + size_t(g_probe.groundPoint.x)];
                groundSeen = !kvtest::ColorNear(at, 0xFF000000u, 8) || g_probe.worldFrames >= kProbeGroundFrames;
            }
            if (GetModuleState() == g_probe.quitInState && g_probe.worldFrames >= g_probe.worldFramesToQuit &&
                groundSeen)
            {
                g_probe.reachedState = true;
                g_probe.loadingAtQuit = loadingUp ? 1 : 0;
                if (const CChecker* checker = CChecker::GetChecker())
                    g_probe.playerCRIDAtQuit = checker->GetCurrentPlayerCRID();
                if (const CSceneObj* player = GetLocalPlayer()) g_probe.playerObjCRIDAtQuit = player->GetCRID();
                if (const CScene* scene = GetActiveScene()) g_probe.sceneIDAtQuit = scene->GetSceneID();
                g_probe.worldPixels = pixels.empty() ? kvtest::ReadBackBuffer(Vantor_GetDevice()) : pixels;
            }
            if (g_probe.reachedState || GetTickCount64() > g_probe.deadline) SetModuleState(MODULE_QUIT);
            return hr;
        }
        const int frame = g_probe.frames++;
        if (g_probe.failFrom >= 0 && frame >= g_probe.failFrom && frame < g_probe.failFrom + g_probe.failCount)
            return E_FAIL;
        const HRESULT hr = CGameApp::Render();
        if (frame + 1 == g_probe.resetAt) SetResolution(VANTOR_RES_640X480X32, 0);
        if (frame + 1 >= g_probe.quitAfter) SetModuleState(MODULE_QUIT);
        return hr;
    }
};

// The program on a copy of the client data kit, its program file in <root>/System/.
class WinMainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::copy(datakit::ClientFixtureFolder(), m_root.Path(), std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(m_root.File("System"));
        plat::SetModuleFileNameForTest(m_root.File("System/Mirvane.exe").c_str());
        m_savedCwd = std::filesystem::current_path();
        std::filesystem::current_path(m_root.Path());
        g_pfnNewGameApp = [] { return static_cast<CGameApp*>(new CProbeApp()); };
        g_probe = SProbe{};
        plat::DisplayTest_Reset();
    }
    void TearDown() override
    {
        // The program registers its window class and leaves it to the end of the process.
        UnregisterClassA("Mirvane", nullptr);
        plat::DisplayTest_Reset();
        std::filesystem::current_path(m_savedCwd);
        plat::SetModuleFileNameForTest(nullptr);
        plat::SetHostNameForTest(nullptr);
        plat::SetCommandLineForTest(nullptr);
        g_pfnNewGameApp = [] { return new CGameApp(); };
        g_CfgMirvane = m_savedConfig;
    }
    int RunProgram() { return MirvaneWinMain(nullptr, nullptr, const_cast<char*>(""), 1); }
    void SetOption(const char* key, const char* value)
    {
        ASSERT_TRUE(WritePrivateProfileStringA("Gfx", key, value, m_root.File("Data/GameOption.cfg").c_str()));
    }

    kvtest::TempDir m_root;
    std::filesystem::path m_savedCwd;
    SSystemConfig m_savedConfig = g_CfgMirvane;
};

TEST_F(WinMainTest, EntersTheLoginStateDrawsSurvivesAResetAndQuitsThroughTheQuitState)
{
    m_root.WriteFile("bugdump/old.dmp", "x");
    m_root.WriteFile("bugdump/deep/older.dmp", "y");
    std::filesystem::remove_all(m_root.File("Log"));

    EXPECT_EQ(RunProgram(), 0);

    EXPECT_FALSE(std::filesystem::exists(m_root.File("bugdump/old.dmp")));
    EXPECT_FALSE(std::filesystem::exists(m_root.File("bugdump/deep/older.dmp")));
    EXPECT_TRUE(std::filesystem::is_directory(m_root.File("bugdump/deep")));
    EXPECT_TRUE(std::filesystem::is_directory(m_root.File("log")));

    EXPECT_EQ(g_probe.builds, 1);
    EXPECT_EQ(g_probe.sysGlobalsMode, CODE_WORKMODE_CLIENT);
    EXPECT_TRUE(g_probe.sawGlbData);
    EXPECT_EQ(static_cast<DWORD>(g_probe.style), kMainWindowedStyle);
    EXPECT_EQ(GetRunFailureCount(), 0u);
    ASSERT_EQ(g_probe.samples.size(), 6u);
    // 800 x 600 before the reset, 640 x 480 after it; black where nothing is drawn.
    const struct
    {
        size_t frame;
        int width;
        int height;
    } cases[] = {{0, 800, 600}, {1, 800, 600}, {2, 640, 480}, {5, 640, 480}};
    for (const auto& c : cases)
    {
        const std::vector<uint32_t>& pixels = g_probe.samples[c.frame];
        ASSERT_EQ(pixels.size(), static_cast<size_t>(c.width) * c.height) << c.frame;
        EXPECT_TRUE(kvtest::ColorNear(pixels[kTop * c.width + kLeft], kPicture, 2)) << c.frame;
        EXPECT_TRUE(kvtest::ColorNear(pixels[(kBottom - 1) * c.width + kRight - 1], kPicture, 2)) << c.frame;
        EXPECT_TRUE(kvtest::ColorNear(pixels[kBottom * c.width + kRight], 0xFF000000u, 2)) << c.frame;
        EXPECT_TRUE(kvtest::ColorNear(pixels[(c.height - 1) * c.width + c.width - 1], 0xFF000000u, 2)) << c.frame;
    }
    EXPECT_EQ(gpGameApp, nullptr);
    EXPECT_EQ(g_pGlbData, nullptr);
    EXPECT_EQ(g_pDeviceData, nullptr);
}

// The quit state releases the global data, the in-game shell with it, before it asks the
// window to close: with the program's in-game dialogs present the close asks nothing and the
// program ends.
TEST_F(WinMainTest, TheQuitStateClosesWithoutAskingWhileTheInGameDialogsExist)
{
    const CGameDialogs dialogs;
    ASSERT_NE(CNUISystemMenu::GetSystemMenu(), nullptr);
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(gpGameApp, nullptr);
    EXPECT_EQ(g_pGlbData, nullptr);
}

TEST_F(WinMainTest, TheFourthFailedRunStepEndsTheLoop)
{
    // Three failures among good steps keep the loop; the fourth ends it.
    const struct
    {
        int failFrom;
        int failCount;
        unsigned counted;
        int frames;
    } cases[] = {{1, 3, 3, 9}, {2, 9, 4, 6}};
    for (const auto& c : cases)
    {
        g_probe = SProbe{};
        g_probe.failFrom = c.failFrom;
        g_probe.failCount = c.failCount;
        g_probe.quitAfter = 9;
        g_probe.resetAt = -1;
        const int exitCode = RunProgram();
        if (c.counted < 4)
        {
            EXPECT_EQ(exitCode, 0) << c.failFrom;
        }
        EXPECT_EQ(GetRunFailureCount(), c.counted) << c.failFrom;
        EXPECT_EQ(g_probe.frames, c.frames) << c.failFrom;
        EXPECT_EQ(gpGameApp, nullptr);
    }
}

TEST_F(WinMainTest, AFullScreenStartIsAPopupOfTheResolutionAtTheOrigin)
{
    SetOption("bWindowed", "0");
    SetOption("eResolution", "1");
    g_probe.resetAt = -1;
    g_probe.quitAfter = 1;
    plat::SetHostNameForTest("");  // the error log starts without a name

    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(static_cast<DWORD>(g_probe.style) & WS_POPUP, WS_POPUP);
    EXPECT_EQ(g_probe.windowRect.left, 0);
    EXPECT_EQ(g_probe.windowRect.top, 0);
    EXPECT_EQ(g_probe.windowRect.right, 640);
    EXPECT_EQ(g_probe.windowRect.bottom, 480);
    EXPECT_EQ(g_probe.cfgWindowed, 1);
    EXPECT_EQ(g_probe.appWindowed, 0);
    // The release wrote full screen back before saving the options.
    char saved[16] = {};
    GetPrivateProfileStringA("Gfx", "bWindowed", "", saved, sizeof(saved), m_root.File("Data/GameOption.cfg").c_str());
    EXPECT_STREQ(saved, "0");
}
}  // namespace

// The program's own modules against a loopback peer, in a process of their own (the network
// client connects once per process).
class ProgramRunTest : public WinMainTest
{
protected:
    // A network client of the run's own: the library's one connects once per process, and a
    // suite before this one in the same process may have built it.
    void SetUp() override
    {
        WinMainTest::SetUp();
        m_savedNet = CNewNetClient::m_pNewNetClient;
        CNewNetClient::m_pNewNetClient = &m_net;
    }
    void TearDown() override
    {
        CNewNetClient::m_pNewNetClient = m_savedNet;
        WinMainTest::TearDown();
    }

    CNewNetClient m_net;
    CNewNetClient* m_savedNet = nullptr;
};

// Started by a launcher line naming the peer, the program logs in and enters character select,
// which asks for the three places; two characters are listed, Enter on the selected one sends
// 204, the peer answers 5 with the version pack and the entering-map message, and the program
// goes through the loading state into the game under the loading screen's picture. The client
// loads the scene's map, whose block groups end the loading screen 2 s later, and reports the
// scene entered; the peer sends the player's unit, and the world is up without the screen long
// before its time-out.
TEST_F(ProgramRunTest, LogsInSelectsAndEntersTheGameAgainstThePeer)
{
    kvtest::LoopbackPeer peer;
    ASSERT_NE(peer.Port(), 0);
    peer.SetResponder(
        [](const kvtest::WirePacket& command) -> std::vector<kvtest::WirePacket>
        {
            const uint16_t slot = command.words[1];
            switch (command.words[0])
            {
                case 201:
                    return {kvtest::CommandPacket(0, 1, 0, 0, std::vector<uint8_t>(147, 0))};
                case 203:
                    // Place 1 is held (list state 1015).
                    if (slot < 2)
                        return {
                            kvtest::CommandPacket(2, 1, slot, slot == 1 ? 1015 : 0, kvtest::PeerCharacterRecord(slot))};
                    return {kvtest::CommandPacket(2, 0, slot, 0)};
                case 204:
                    return {kvtest::CommandPacket(5, 1, slot, 0),
                            kvtest::DataPacket(
                                {kvtest::GamePack(13323, 0, 0, 0, {'1', '.', '0', 0}), kvtest::PeerEnterGamePack()})};
                default:
                    return {};
            }
        });
    peer.SetPackResponder(
        [](const std::vector<uint8_t>& pack) -> std::vector<kvtest::WirePacket>
        {
            if (kvtest::IsSceneEnteredReport(pack)) return {kvtest::DataPacket({kvtest::PeerPlayerEnterViewPack()})};
            return {};
        });
    // Picture 99 of the kit, the login and select background.
    constexpr uint32_t kBackground = datakit::kClientSelectBackColor;
    const std::string line = "Mirvane.exe 0 127.0.0.1 " + std::to_string(peer.Port()) + " 61zz 00 00 5 a b c d e";
    plat::SetCommandLineForTest(line.c_str());
    g_probe.realModules = true;
    g_probe.quitInState = MODULE_GAME;
    g_probe.enterAfterShellFrames = 40;
    g_probe.worldFramesToQuit = 3;
    g_probe.groundPoint = POINT{400, 450};
    g_ChangeRoomLoading.SetClock(&ProbeLoadingClock);
    g_probe.deadline = GetTickCount64() + 60000;
    bool accepted = false;
    std::thread server([&] { accepted = peer.Start(60000); });
    const int exitCode = RunProgram();
    g_ChangeRoomLoading.SetClock(nullptr);
    peer.Close();
    server.join();
    EXPECT_EQ(exitCode, 0);
    ASSERT_TRUE(accepted);
    EXPECT_TRUE(g_probe.reachedState);
    // The entering-map message started the loading screen before the in-game state came up;
    // the loaded scene stopped it with 2 s to go, and it ended once they had passed and the
    // player's unit was there, seconds into its 180.
    EXPECT_EQ(g_probe.loadingAtGame, 1);
    ASSERT_GE(g_probe.stopClock, 0.0f);
    EXPECT_FLOAT_EQ(g_probe.stopEnd, g_probe.stopClock + 2.0f);
    EXPECT_GE(g_probe.endClock, g_probe.stopEnd);
    EXPECT_LT(g_probe.endClock, 30.0f);
    EXPECT_EQ(g_probe.loadingAtQuit, 0);
    EXPECT_EQ(g_probe.playerCRIDAtQuit, kvtest::kPeerPlayerCRID);
    EXPECT_EQ(g_probe.playerObjCRIDAtQuit, kvtest::kPeerPlayerCRID);
    EXPECT_EQ(g_probe.sceneIDAtQuit, datakit::kClientSceneID);
    // The world frame: the scene's terrain below the horizon, where the select screen had its
    // background and nothing is cleared to black.
    ASSERT_EQ(g_probe.worldPixels.size(), 800u * 600u);
    const uint32_t terrain = g_probe.worldPixels[size_t{450} * 800 + 400];
    EXPECT_FALSE(kvtest::ColorNear(terrain, 0xFF000000u, 8)) << std::hex << terrain;
    EXPECT_FALSE(kvtest::ColorNear(terrain, kBackground, 8)) << std::hex << terrain;
    // The same place during the loading: the loading picture over the window, tinted white in
    // the doubling blend.
    ASSERT_EQ(g_probe.loadingPixels.size(), 800u * 600u);
    const uint32_t loadingPixel = g_probe.loadingPixels[size_t{450} * 800 + 400];
    uint32_t drawnLoading = 0xFF000000u;
    for (const int shift : {0, 8, 16})
        drawnLoading |= std::min(255u, 2 * ((datakit::kClientLoadingColor >> shift) & 0xFFu)) << shift;
    EXPECT_TRUE(kvtest::ColorNear(loadingPixel, drawnLoading, 3)) << std::hex << loadingPixel;
    EXPECT_FALSE(kvtest::ColorNear(loadingPixel, terrain, 8)) << std::hex << loadingPixel;
    // The background over the whole window, at its corners (the status line and the figures
    // are drawn inside; on select, the shadow of place 0 falls towards the viewer over the lower
    // left corner).
    const struct
    {
        const std::vector<uint32_t>* pixels;
        std::vector<size_t> corners;
    } backgrounds[] = {{&g_probe.loginPixels, {0, 799, size_t{599} * 800, size_t{599} * 800 + 799}},
                       {&g_probe.shellPixels, {0, 799, size_t{599} * 800 + 799}}};
    for (const auto& [pixels, corners] : backgrounds)
    {
        ASSERT_EQ(pixels->size(), 800u * 600u);
        for (const size_t at : corners) EXPECT_TRUE(kvtest::ColorNear((*pixels)[at], kBackground, 3)) << at;
    }
    EXPECT_EQ(g_probe.shellCount, 2);
    EXPECT_EQ(g_probe.held[0], 0u);
    EXPECT_EQ(g_probe.held[1], 1u);
    // The kit's figure of the peer's profession in places 0 and 1: white, and the held one tinted
    // by 0xF0A20000; place 2 empty. Looked at off the figure's middle, where the rectangle across
    // it stands edge-on.
    const auto figureMiddle = [&](int pos)
    {
        const POINT p = clienttest::SelectFigureMiddle(pos, datakit::kClientFigureHeight, 800, 600,
                                                       0.25f * datakit::kClientFigureWidth);
        return g_probe.shellPixels[size_t(p.y) * 800 + size_t(p.x)] | 0xFF000000u;
    };
    EXPECT_TRUE(kvtest::ColorNear(figureMiddle(0), 0xFFFFFFFFu, 2)) << std::hex << figureMiddle(0);
    EXPECT_TRUE(kvtest::ColorNear(figureMiddle(1), clienttest::SelectHeldColour(kBackground), 2))
        << std::hex << figureMiddle(1);
    EXPECT_TRUE(kvtest::ColorNear(figureMiddle(2), kBackground, 2)) << std::hex << figureMiddle(2);
    std::vector<uint16_t> commands;
    for (const kvtest::WirePacket& p : peer.Received())
        if (p.kind == NET_PACKET_COMMAND) commands.push_back(p.words[0]);
    ASSERT_GE(commands.size(), 5u);
    EXPECT_EQ(std::vector<uint16_t>(commands.begin(), commands.begin() + 4),
              (std::vector<uint16_t>{201, 203, 203, 203}));
    EXPECT_NE(std::find(commands.begin() + 4, commands.end(), 204), commands.end());
}
