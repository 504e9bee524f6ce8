#include "win32ui/window_pos.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "testing/graphics_libraries.h"
#include "win32ui/pointer.h"
#include "win32ui/sdl_window.h"
#include "win32ui/window.h"

namespace
{
[[maybe_unused]] const bool g_posPinned = (kvtest::PinGraphicsLibraries(), true);

LRESULT PlacedWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, msg, wParam, lParam);
}

class PlacedWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = PlacedWindowProc;
        wc.lpszClassName = "PlacedWindow";
        RegisterClassExA(&wc);
    }
    void TearDown() override
    {
        if (hwnd) DestroyWindow(hwnd);
        UnregisterClassA("PlacedWindow", nullptr);
    }
    HWND Make(const char* title)
    {
        hwnd =
            CreateWindowExA(0, "PlacedWindow", title, WS_CAPTION, 10, 20, 300, 200, nullptr, nullptr, nullptr, nullptr);
        return hwnd;
    }
    HWND hwnd = nullptr;
};

TEST_F(PlacedWindow, HeadlessScreenAndRecordedPlacement)
{
    ASSERT_NE(Make("x"), nullptr);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    EXPECT_EQ(GetSystemMetrics(99), 0);

    RECT rc{};
    ASSERT_TRUE(GetWindowRect(hwnd, &rc));
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.right, 310);
    EXPECT_EQ(rc.bottom, 220);

    struct PosCase
    {
        int x, y, w, h;
        UINT flags;
        RECT expected;
    } cases[] = {
        {77, 130, 870, 507, SWP_NOZORDER, {77, 130, 947, 637}},
        {0, 0, 414, 507, SWP_NOZORDER | SWP_NOMOVE, {77, 130, 491, 637}},
        {305, 130, 1, 1, SWP_NOZORDER | SWP_NOSIZE, {305, 130, 719, 637}},
        {5, 6, 7, 8, SWP_NOMOVE | SWP_NOSIZE, {305, 130, 719, 637}},
    };
    for (const PosCase& c : cases)
    {
        ASSERT_TRUE(SetWindowPos(hwnd, HWND_TOP, c.x, c.y, c.w, c.h, c.flags));
        ASSERT_TRUE(GetWindowRect(hwnd, &rc));
        EXPECT_EQ(rc.left, c.expected.left);
        EXPECT_EQ(rc.top, c.expected.top);
        EXPECT_EQ(rc.right, c.expected.right);
        EXPECT_EQ(rc.bottom, c.expected.bottom);
    }
    GetClientRect(hwnd, &rc);
    EXPECT_EQ(rc.right, 414);
    EXPECT_FALSE(SetWindowPos(reinterpret_cast<HWND>(&rc), nullptr, 0, 0, 1, 1, 0));
    EXPECT_FALSE(GetWindowRect(reinterpret_cast<HWND>(&rc), &rc));

    // The desktop window spans the screen.
    ASSERT_TRUE(GetWindowRect(GetDesktopWindow(), &rc));
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right, 1024);
    EXPECT_EQ(rc.bottom, 768);
}

TEST_F(PlacedWindow, GbkTitlesReachSdlAsUtf8)
{
    ASSERT_NE(Make("关于 QuvSetup"), nullptr);
    SDL_Window* sdl = plat::SdlWindowOf(hwnd);
    ASSERT_NE(sdl, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(sdl), reinterpret_cast<const char*>(u8"关于 QuvSetup"));
    ASSERT_TRUE(SetWindowTextA(hwnd, "系统分析"));
    EXPECT_STREQ(SDL_GetWindowTitle(sdl), reinterpret_cast<const char*>(u8"系统分析"));
    ASSERT_TRUE(SetWindowTextA(hwnd, nullptr));
    EXPECT_STREQ(SDL_GetWindowTitle(sdl), "");
}
}  // namespace
