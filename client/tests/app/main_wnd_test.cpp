#include "client/app/MainWnd.h"

#include <vector>

#include <gtest/gtest.h>

#include "client/tests/app/instance_lock_folder.h"

#include "brelix/MsgPool.h"
#include "client/app/GameApp.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/system/NUISystemMenu.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "testing/graphics_libraries.h"
#include "win32ui/display_settings.h"
#include "win32ui/messages.h"

namespace
{
[[maybe_unused]] const bool g_mainWndPinned = (kvtest::PinGraphicsLibraries(), true);

// Collects what reaches the global pool.
class PoolWatcher : public CMsgHooker
{
public:
    int ReceiveMsg(UINT msg, int, int) override
    {
        seen.push_back(msg);
        return 0;
    }
    std::vector<UINT> seen;
};

class MainWndTest : public ::testing::Test
{
protected:
    MainWndTest() { m_lockFolder.Leave(); }
    static void SetUpTestSuite()
    {
        BX_InitGlbMsgPool();
        ASSERT_NE(RegisterMainWindowClass(nullptr), 0);
    }
    static void TearDownTestSuite() { UnregisterClassA("Mirvane", nullptr); }
    void SetUp() override
    {
        plat::DisplayTest_Reset();
        m_watcher.Valid();
        m_window = CreateWindowExA(0, "Mirvane", "main", kMainWindowedStyle, 0, 0, 320, 240, nullptr, nullptr, nullptr,
                                   nullptr);
        ASSERT_NE(m_window, nullptr);
        m_app.SetMainWnd(m_window);
        gpMsgPool->DiscardAllMsg();
    }
    void TearDown() override
    {
        m_app.SetMainWnd(nullptr);
        if (IsWindow(m_window)) DestroyWindow(m_window);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        {
        }
        g_CfgMirvane = m_savedConfig;
        g_bGameMinimized = 0;
        g_bGameActive = 0;
        plat::DisplayTest_Reset();
    }
    std::vector<UINT> Posted()
    {
        m_watcher.seen.clear();
        gpMsgPool->Refresh();
        return m_watcher.seen;
    }

    SSystemConfig m_savedConfig = g_CfgMirvane;
    clienttest::InstanceLockFolder m_lockFolder;
    CGameApp m_app;
    PoolWatcher m_watcher;
    HWND m_window = nullptr;
};

TEST_F(MainWndTest, ClassStyleFollowsTheWindowedFlag)
{
    const struct
    {
        BOOL windowed;
        DWORD style;
    } cases[] = {{1, 0x10CA0000u}, {0, WS_POPUP}};
    for (const auto& c : cases)
    {
        g_CfgMirvane.m_VantorCfg.bWindowed = c.windowed;
        g_CfgMirvane.m_VantorCfg.dwWindowExStyle = 7;
        EXPECT_EQ(RegisterMainWindowClass(nullptr), 0);  // the class exists already
        EXPECT_EQ(g_CfgMirvane.m_VantorCfg.dwWindowStyle, c.style);
        EXPECT_EQ(g_CfgMirvane.m_VantorCfg.dwWindowExStyle, 0u);
    }
}

TEST_F(MainWndTest, KeysAndCommandsTheProcedureKeepsFromTheDefault)
{
    const struct
    {
        UINT msg;
        WPARAM wParam;
        BOOL windowed;
        LRESULT result;
        bool posted;
    } cases[] = {
        {WM_SYSCOMMAND, SC_KEYMENU, 1, 0, false}, {WM_SYSCOMMAND, SC_KEYMENU | 0x3, 1, 0, false},
        {WM_SYSKEYDOWN, VK_MENU, 1, 0, true},     {WM_SYSKEYDOWN, VK_F10, 1, 0, true},
        {WM_SYSKEYUP, VK_MENU, 1, 0, true},       {WM_SYSKEYUP, VK_F10, 1, 0, true},
        {WM_SYSCOMMAND, SC_MOVE, 0, 1, true},     {WM_SYSCOMMAND, SC_SIZE, 0, 1, true},
        {WM_SYSCOMMAND, SC_MAXIMIZE, 0, 1, true}, {WM_SYSCOMMAND, SC_MONITORPOWER, 0, 1, true},
        {WM_SYSCOMMAND, SC_MOVE, 1, 0, true},     {WM_SETCURSOR, 0, 1, 1, true},
    };
    for (const auto& c : cases)
    {
        g_CfgMirvane.m_VantorCfg.bWindowed = c.windowed;
        EXPECT_EQ(SendMessageA(m_window, c.msg, c.wParam, HTCLIENT), c.result) << std::hex << c.msg << " " << c.wParam;
        EXPECT_EQ(Posted(), c.posted ? std::vector<UINT>{c.msg} : std::vector<UINT>{}) << std::hex << c.msg;
    }
}

TEST_F(MainWndTest, PrintScreenActsOnItsRelease)
{
    SendMessageA(m_window, WM_KEYDOWN, VK_SNAPSHOT, 0);
    EXPECT_EQ(m_app.IsScreenShotRequested(), 0);
    SendMessageA(m_window, WM_KEYUP, VK_SNAPSHOT, 0);
    EXPECT_EQ(m_app.IsScreenShotRequested(), 1);
    EXPECT_EQ(Posted(), (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
}

TEST_F(MainWndTest, MouseSizeAndActivation)
{
    SendMessageA(m_window, WM_MOUSEMOVE, 0, static_cast<LPARAM>(0xFFF6'0014u));  // (20, -10)
    EXPECT_EQ(g_nLastMouseX, 20);
    EXPECT_EQ(g_nLastMouseY, -10);

    m_app.SetSoundActive(1);
    SendMessageA(m_window, WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_EQ(g_bGameMinimized, 1);
    EXPECT_EQ(m_app.IsSoundActive(), 0);
    SendMessageA(m_window, WM_SIZE, SIZE_RESTORED, 0);
    EXPECT_EQ(g_bGameMinimized, 0);
    EXPECT_EQ(m_app.IsSoundActive(), 1);

    // A full-screen game whose desktop was put back: activation switches the mode again.
    plat::DisplayTest_SetDesktop(1024, 768, 32, 60);
    g_CfgMirvane.m_VantorCfg.eResolution = VANTOR_RES_800X600X32;
    g_CfgMirvane.m_VantorCfg.bWindowed = 0;
    m_app.CheckDisplayMode();
    ASSERT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
    SendMessageA(m_window, WM_ACTIVATEAPP, 0, 0);
    EXPECT_EQ(g_bGameActive, 0);
    EXPECT_EQ(m_app.IsSoundActive(), 0);
    DEVMODEA mode{};
    ASSERT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode));
    EXPECT_EQ(mode.dmPelsWidth, 800u);
    SendMessageA(m_window, WM_ACTIVATEAPP, 1, 0);
    EXPECT_EQ(g_bGameActive, 1);
    EXPECT_EQ(m_app.IsSoundActive(), 1);
}

TEST_F(MainWndTest, CloseIsTakenOverByTheSystemMenuInTheGame)
{
    {
        CNUIShellDlg shell;
        CNUISystemMenu menu;
        EXPECT_EQ(SendMessageA(m_window, WM_CLOSE, 0, 0), 0);
        EXPECT_TRUE(IsWindow(m_window));
        EXPECT_EQ(menu.GetPendingAction(), CNUISystemMenu::kQuitAsked);
        EXPECT_TRUE(Posted().empty());
    }
    SendMessageA(m_window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(m_window));
    MSG msg{};
    bool quit = false;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) quit = quit || msg.message == WM_QUIT;
    EXPECT_TRUE(quit);
}

TEST_F(MainWndTest, ExitCommandDestroysTheWindow)
{
    SendMessageA(m_window, WM_COMMAND, 104, 0);
    EXPECT_TRUE(IsWindow(m_window));
    SendMessageA(m_window, WM_COMMAND, 105, 0);
    EXPECT_FALSE(IsWindow(m_window));
}
}  // namespace
