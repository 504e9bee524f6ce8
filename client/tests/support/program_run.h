#pragma once
// The program run inside a test as a person drives it: its window gets the keys and clicks
// (posted to its message queue as the window layer posts a person's input), on a copy of the
// client data kit, logged in through a launcher line naming a loopback game server. A run is
// a list of steps, each waiting on drawn frames until what it waits for holds.

#include <gtest/gtest.h>
#include <time.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "client/app/GameApp.h"
#include "client/app/WinMain.h"
#include "client/common/ClientAccessors.h"
#include "client/modules/ChangeRoomLoading.h"
#include "client/modules/ShellMainDlg.h"
#include "datakit/client/ClientKit.h"
#include "netclient/NetWire.h"
#include "netclient/NewNetClient.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/sceneobj/SceneObj.h"
#include "testing/graphics_libraries.h"
#include "testing/loopback_peer.h"
#include "testing/temp_dir.h"
#include "ui/core/UIWndDialog.h"
#include "win32/clock.h"
#include "win32/command_line.h"
#include "win32/system.h"
#include "win32ui/display_settings.h"
#include "win32ui/messages.h"
#include "win32ui/window.h"

namespace clienttest
{
// One step of a run: once `ready` holds on a drawn frame, `act` runs (on that frame). While
// it waits, `again` (when given) repeats the input the step waits on every kInputAgainMs: a
// busy machine may take that input before the world reads it.
struct SInputStep
{
    const char* name;
    std::function<bool()> ready;
    std::function<void()> act;
    std::function<void()> again = {};
};
inline constexpr ULONGLONG kInputAgainMs = 10000;

// What the run does and saw.
struct SInputRun
{
    std::vector<SInputStep> steps;
    size_t next = 0;
    ULONGLONG deadline = 0;
    ULONGLONG waitingSince = 0;  // when the current step began to wait, or last repeated its input
    // A step that waits longer than this fails the test, named, and ends the run (0: no bound
    // but the deadline).
    ULONGLONG stepBoundMs = 0;
    ULONGLONG stepSince = 0;  // when the current step began to wait
    int frames = 0;
    int stateFrames = 0;  // frames drawn in the current module state
    ENUM_MODULE_STATE state = MODULE_NONE;
    std::vector<uint64_t> frameStarts;  // when each drawn frame began, in monotonic nanoseconds
};
inline SInputRun g_input;

// The monotonic clock in nanoseconds.
inline uint64_t InputNowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<uint64_t>(t.tv_sec) * 1000000000u + static_cast<uint64_t>(t.tv_nsec);
}

inline HWND InputWindow()
{
    return gpGameApp ? gpGameApp->GetMainWnd() : nullptr;
}

// Posts a message to the program's window, as the window layer does with a person's input.
inline void InputPost(UINT message, WPARAM wParam, LPARAM lParam)
{
    ASSERT_TRUE(PostMessageA(InputWindow(), message, wParam, lParam));
}

// A key pressed and let go.
inline void InputPressKey(WPARAM key)
{
    InputPost(WM_KEYDOWN, key, 1);
    InputPost(WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

// The mouse moved to a client point of the window.
inline void InputMoveMouse(POINT client)
{
    POINT screen = client;
    ClientToScreen(InputWindow(), &screen);
    SetCursorPos(screen.x, screen.y);
    InputPost(WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
}

inline void InputClickLeft(POINT client)
{
    InputPost(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    InputPost(WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
}

class CInputApp : public CGameApp
{
public:
    HRESULT Render() override
    {
        g_input.frameStarts.push_back(InputNowNs());
        const HRESULT hr = CGameApp::Render();
        ++g_input.frames;
        if (GetModuleState() != g_input.state)
        {
            g_input.state = GetModuleState();
            g_input.stateFrames = 0;
        }
        ++g_input.stateFrames;
        if (g_input.next < g_input.steps.size())
        {
            SInputStep& step = g_input.steps[g_input.next];
            const ULONGLONG now = GetTickCount64();
            if (g_input.waitingSince == 0) g_input.waitingSince = now;
            if (g_input.stepSince == 0) g_input.stepSince = now;
            if (step.ready())
            {
                ++g_input.next;
                g_input.waitingSince = 0;
                g_input.stepSince = 0;
                step.act();
            }
            else if (g_input.stepBoundMs != 0 && now - g_input.stepSince > g_input.stepBoundMs)
            {
                ADD_FAILURE() << "step \"" << step.name << "\" did not hold within " << g_input.stepBoundMs
                              << " ms (module state " << static_cast<int>(GetModuleState()) << ")";
                g_input.stepBoundMs = 0;
                SetModuleState(MODULE_QUIT);
            }
            else if (step.again && now - g_input.waitingSince >= kInputAgainMs)
            {
                g_input.waitingSince = now;
                step.again();
            }
        }
        if (GetTickCount64() > g_input.deadline) SetModuleState(MODULE_QUIT);
        return hr;
    }
};

inline bool InputInState(ENUM_MODULE_STATE state, int frames)
{
    return g_input.state == state && g_input.stateFrames >= frames;
}

inline CShellMainDlg* InputShell()
{
    return dynamic_cast<CShellMainDlg*>(gpGameApp->GetModule(MODULE_SHELL));
}

// In the world, its loading screen gone and the player's unit there.
inline bool InputInWorld()
{
    const CChangeRoomLoading* loading = CChangeRoomLoading::GetChangeRoomLoading();
    return g_input.state == MODULE_GAME && !(loading && loading->IsActive()) && GetLocalPlayer();
}

// The game packs of one id the client sent, headers included.
inline std::vector<std::vector<uint8_t>> InputSentPacks(kvtest::LoopbackPeer& peer, uint16_t id)
{
    std::vector<std::vector<uint8_t>> packs;
    for (const kvtest::WirePacket& p : peer.Received())
    {
        if (p.kind != NET_PACKET_DATA) continue;
        for (size_t at = 0; at + 10 <= p.data.size();)
        {
            uint16_t length = 0, packId = 0;
            std::memcpy(&length, p.data.data() + at, 2);
            std::memcpy(&packId, p.data.data() + at + 2, 2);
            if (length < 10 || at + length > p.data.size()) break;
            if (packId == id) packs.emplace_back(p.data.begin() + at, p.data.begin() + at + length);
            at += length;
        }
    }
    return packs;
}

// The middle of control `id` of a top-level dialog, in the window.
inline POINT InputControlMiddle(const CUIWndDialog& dlg, int id)
{
    const CUIWndBase* control = dlg.GetChild(id);
    if (!control) return POINT{dlg.GetX(), dlg.GetY()};
    return POINT{dlg.GetX() + control->GetX() + static_cast<LONG>(control->GetWindowWidth() / 2),
                 dlg.GetY() + control->GetY() + static_cast<LONG>(control->GetWindowHeight() / 2)};
}

// The middle of a top-level dialog, in the window.
inline POINT InputDialogMiddle(const CUIWndBase& dlg)
{
    return POINT{dlg.GetX() + static_cast<LONG>(dlg.GetWindowWidth() / 2),
                 dlg.GetY() + static_cast<LONG>(dlg.GetWindowHeight() / 2)};
}

// How much nearer to `target` on the ground the local player stands than at `from`.
inline float InputWalked(const D3DXVECTOR3& from, const D3DXVECTOR3& target)
{
    const CSceneObj* player = GetLocalPlayer();
    if (!player) return 0.0f;
    const D3DXVECTOR3& at = *player->GetPos();
    return std::hypot(target.x - from.x, target.z - from.z) - std::hypot(target.x - at.x, target.z - at.z);
}

// The program on a copy of the client data kit, logged in through a launcher line naming
// m_peer, which the test sets up to answer before Run.
class ProgramRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::copy(datakit::ClientFixtureFolder(), m_root.Path(), std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(m_root.File("System"));
        plat::SetModuleFileNameForTest(m_root.File("System/Mirvane.exe").c_str());
        m_savedCwd = std::filesystem::current_path();
        std::filesystem::current_path(m_root.Path());
        plat::DisplayTest_Reset();
        g_input = SInputRun{};
        g_input.deadline = GetTickCount64() + 300000;
        g_pfnNewGameApp = [] { return static_cast<CGameApp*>(new CInputApp()); };
        m_savedNet = CNewNetClient::m_pNewNetClient;
        CNewNetClient::m_pNewNetClient = &m_net;
        const std::string line = "Mirvane.exe 0 127.0.0.1 " + std::to_string(m_peer.Port()) + " 61zz 00 00 5 a b c d e";
        plat::SetCommandLineForTest(line.c_str());
    }
    void TearDown() override
    {
        CNewNetClient::m_pNewNetClient = m_savedNet;
        UnregisterClassA("Mirvane", nullptr);
        plat::DisplayTest_Reset();
        std::filesystem::current_path(m_savedCwd);
        plat::SetModuleFileNameForTest(nullptr);
        plat::SetCommandLineForTest(nullptr);
        g_pfnNewGameApp = [] { return new CGameApp(); };
        g_CfgMirvane = m_savedConfig;
    }
    // Runs the program through the steps; its exit code.
    int Run()
    {
        bool accepted = false;
        std::thread server([&] { accepted = m_peer.Start(240000); });
        const int exitCode = MirvaneWinMain(nullptr, nullptr, const_cast<char*>(""), 1);
        m_peer.Close();
        server.join();
        EXPECT_TRUE(accepted);
        return exitCode;
    }
    std::string StepsLeft() const
    {
        return g_input.next < g_input.steps.size() ? g_input.steps[g_input.next].name : "none";
    }

    kvtest::TempDir m_root;
    std::filesystem::path m_savedCwd;
    SSystemConfig m_savedConfig = g_CfgMirvane;
    kvtest::LoopbackPeer m_peer;
    CNewNetClient m_net;
    CNewNetClient* m_savedNet = nullptr;
};
}  // namespace clienttest
