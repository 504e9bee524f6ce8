#include "win32ui/child_window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gdi32/Gdi32.h"
#include "testing/graphics_libraries.h"
#include "win32ui/cursor.h"
#include "win32ui/pointer.h"
#include "win32ui/sdl_window.h"
#include "win32ui/window.h"
#include "win32ui/window_pos.h"

namespace
{
[[maybe_unused]] const bool g_childPinned = (kvtest::PinGraphicsLibraries(), true);

struct ChildSeen
{
    HWND window;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<ChildSeen> g_childSeen;
bool g_bodyIsCaption = false;

// Paints its client area in the colour its title names ("#RRGGBB"), else leaves the class
// background.
LRESULT ChildTestProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCHITTEST && g_bodyIsCaption) return HTCAPTION;
    if (msg != WM_CREATE && msg != WM_NCHITTEST) g_childSeen.push_back(ChildSeen{window, msg, wParam, lParam});
    if (msg == WM_PAINT)
    {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        char title[16] = {};
        GetWindowTextA(window, title, sizeof(title));
        if (dc && title[0] == '#')
        {
            const unsigned long rgb = std::stoul(title + 1, nullptr, 16);
            HBRUSH brush = CreateSolidBrush(RGB(BYTE(rgb >> 16), BYTE(rgb >> 8), BYTE(rgb)));
            RECT r{-50, -50, 1000, 1000};  // clipped to the client area
            FillRect(dc, &r, brush);
            DeleteObject(brush);
        }
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcA(window, msg, wParam, lParam);
}

class ChildWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = ChildTestProc;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(uintptr_t(COLOR_BTNFACE + 1));
        wc.lpszClassName = "ChildTest";
        RegisterClassExA(&wc);
        top = CreateWindowExA(0, "ChildTest", "", WS_POPUP, 100, 50, 200, 120, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(top, nullptr);
        ShowWindow(top, SW_SHOW);
        Drain();
    }
    void TearDown() override
    {
        if (IsWindow(top)) DestroyWindow(top);
        ReleaseCapture();
        Drain();
        UnregisterClassA("ChildTest", nullptr);
    }
    HWND Child(HWND parent, const char* title, int x, int y, int w, int h, int id, DWORD style = WS_VISIBLE)
    {
        return CreateWindowExA(0, "ChildTest", title, WS_CHILD | style, x, y, w, h, parent,
                               reinterpret_cast<HMENU>(intptr_t(id)), nullptr, nullptr);
    }
    std::vector<ChildSeen> Drain(UINT only = 0)
    {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
        std::vector<ChildSeen> out;
        for (const ChildSeen& s : g_childSeen)
            if (!only || s.msg == only) out.push_back(s);
        g_childSeen.clear();
        return out;
    }
    uint32_t Pixel(int x, int y)
    {
        const plat::BitmapData* bm = plat::BitmapFind(plat::WindowCanvasOf(top, nullptr));
        if (!bm || x < 0 || y < 0 || x >= bm->width || y >= bm->height) return 0xDEADBEEF;
        return bm->pixels[size_t(y) * size_t(bm->width) + size_t(x)];
    }
    void Mouse(Uint32 type, int x, int y)
    {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION)
        {
            e.motion.windowID = SDL_GetWindowID(plat::SdlWindowOf(top));
            e.motion.x = x;
            e.motion.y = y;
        }
        else
        {
            e.button.windowID = SDL_GetWindowID(plat::SdlWindowOf(top));
            e.button.button = SDL_BUTTON_LEFT;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    HWND top = nullptr;
};
}  // namespace

TEST_F(ChildWindow, ChildrenSitInTheirParentAndDieWithIt)
{
    EXPECT_EQ(Child(nullptr, "", 0, 0, 10, 10, 1), nullptr);
    HWND a = Child(top, "", 20, 10, 60, 40, 7);
    ASSERT_NE(a, nullptr);
    // A made window hears its size and place before CreateWindowEx returns, as on Windows.
    ASSERT_GE(g_childSeen.size(), 2u);
    EXPECT_EQ(g_childSeen[0].window, a);
    EXPECT_EQ(g_childSeen[0].msg, UINT(WM_SIZE));
    EXPECT_EQ(g_childSeen[0].wParam, WPARAM(SIZE_RESTORED));
    EXPECT_EQ(g_childSeen[0].lParam, LPARAM(MAKELPARAM(60, 40)));
    EXPECT_EQ(g_childSeen[1].msg, UINT(WM_MOVE));
    EXPECT_EQ(g_childSeen[1].lParam, LPARAM(MAKELPARAM(20, 10)));
    HWND b = Child(a, "", 5, 6, 10, 10, 8, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(GetParent(a), top);
    EXPECT_EQ(GetParent(top), nullptr);
    EXPECT_EQ(GetDlgCtrlID(b), 8);
    EXPECT_EQ(GetDlgItem(top, 7), a);
    EXPECT_EQ(GetDlgItem(top, 8), nullptr);
    EXPECT_TRUE(IsWindowVisible(a));
    EXPECT_FALSE(IsWindowVisible(b));
    POINT p{1, 2};
    ClientToScreen(b, &p);
    EXPECT_EQ(p.x, 100 + 20 + 5 + 1);
    EXPECT_EQ(p.y, 50 + 10 + 6 + 2);
    RECT r{};
    GetWindowRect(a, &r);
    EXPECT_EQ(r.left, 120);
    EXPECT_EQ(r.bottom, 100);
    // The top-level walk skips children; a window's own walk covers its children only.
    EXPECT_EQ(GetWindow(top, GW_HWNDNEXT), nullptr);
    HWND c = Child(top, "", 0, 0, 5, 5, 9);
    EXPECT_EQ(GetWindow(top, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), c);
    EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(GetWindow(a, GW_CHILD), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), nullptr);
    DestroyWindow(c);

    ASSERT_EQ(SetFocus(b), nullptr);
    Drain();
    DestroyWindow(top);
    EXPECT_FALSE(IsWindow(a));
    EXPECT_FALSE(IsWindow(b));
    EXPECT_EQ(GetFocus(), nullptr);
    const auto destroyed = Drain(WM_DESTROY);
    ASSERT_EQ(destroyed.size(), 3u);  // the parent first
    EXPECT_EQ(destroyed[0].window, top);
    EXPECT_EQ(destroyed[1].window, a);
    EXPECT_EQ(destroyed[2].window, b);
}

TEST_F(ChildWindow, PaintingFillsTheWindowsPixelsClippedToEachChild)
{
    HWND a = Child(top, "#FF0000", 20, 10, 60, 40, 1);
    HWND b = Child(a, "#0000FF", 50, 30, 30, 30, 2);  // reaches past its parent
    ASSERT_TRUE(a && b);
    Drain();
    InvalidateRect(top, nullptr, TRUE);
    InvalidateRect(top, nullptr, TRUE);
    const auto paints = Drain(WM_PAINT);
    // One paint for the parent, whose children are painted again over it.
    ASSERT_EQ(paints.size(), 3u);
    EXPECT_EQ(paints[0].window, top);
    EXPECT_EQ(paints[1].window, a);
    EXPECT_EQ(paints[2].window, b);
    EXPECT_EQ(Pixel(0, 0), 0xF0F0F0u);
    EXPECT_EQ(Pixel(20, 10), 0xFF0000u);
    EXPECT_EQ(Pixel(69, 39), 0xFF0000u);
    EXPECT_EQ(Pixel(70, 40), 0x0000FFu);
    EXPECT_EQ(Pixel(79, 49), 0x0000FFu);
    EXPECT_EQ(Pixel(80, 40), 0xF0F0F0u);  // b's part outside a stays a's parent's
    EXPECT_EQ(Pixel(19, 10), 0xF0F0F0u);

    // An update rectangle limits what the background brush fills.
    HWND c = Child(top, "", 150, 0, 20, 20, 3);
    Drain();
    POINT origin{};
    ASSERT_EQ(plat::WindowCanvasOf(c, &origin), plat::WindowCanvasOf(top, nullptr));
    EXPECT_EQ(origin.x, 150);
    RECT part{0, 0, 5, 5};
    RECT update{};
    InvalidateRect(c, &part, TRUE);
    ASSERT_TRUE(GetUpdateRect(c, &update, FALSE));
    EXPECT_EQ(update.right, 5);
    UpdateWindow(c);
    EXPECT_FALSE(GetUpdateRect(c, &update, FALSE));
}

TEST_F(ChildWindow, EndPaintShowsTheWindowsPixelsOnItsSdlWindow)
{
    Child(top, "#0000FF", 20, 10, 60, 40, 1);
    InvalidateRect(top, nullptr, TRUE);
    Drain();
    SDL_Surface* screen = SDL_GetWindowSurface(plat::SdlWindowOf(top));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(SDL_LockSurface(screen), 0);
    auto shown = [screen](int x, int y)
    {
        const auto* row = static_cast<const uint8_t*>(screen->pixels) + static_cast<ptrdiff_t>(y) * screen->pitch;
        Uint32 p = 0;
        std::memcpy(&p, row + static_cast<ptrdiff_t>(x) * screen->format->BytesPerPixel, screen->format->BytesPerPixel);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(p, screen->format, &r, &g, &b);
        return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
    };
    EXPECT_EQ(shown(30, 20), 0x0000FFu);  // the child's paint
    EXPECT_EQ(shown(5, 5), 0xF0F0F0u);    // the window's background
    SDL_UnlockSurface(screen);

    // Nothing to show: no SDL window, no bitmap.
    HWND child = GetDlgItem(top, 1);
    EXPECT_FALSE(plat::PresentPixels(child, plat::WindowCanvasOf(top, nullptr)));
    EXPECT_FALSE(plat::PresentPixels(top, nullptr));
    EXPECT_TRUE(plat::PresentPixels(top, plat::WindowCanvasOf(top, nullptr)));
}

TEST_F(ChildWindow, MouseGoesToTheChildUnderItOrToTheCapture)
{
    HWND a = Child(top, "", 20, 10, 60, 40, 1);
    HWND b = Child(a, "", 10, 10, 10, 10, 2);
    HWND off = Child(top, "", 100, 10, 20, 20, 3);
    ASSERT_TRUE(a && b && off);
    EnableWindow(off, FALSE);
    Drain();
    Mouse(SDL_MOUSEMOTION, 25, 12);
    Mouse(SDL_MOUSEBUTTONDOWN, 32, 23);
    Mouse(SDL_MOUSEMOTION, 5, 5);
    Mouse(SDL_MOUSEMOTION, 105, 15);
    auto seen = Drain();
    std::erase_if(seen, [](const ChildSeen& s) { return s.msg == WM_PAINT || s.msg == WM_SETCURSOR; });
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].window, a);
    EXPECT_EQ(seen[0].lParam, MAKELPARAM(5, 2));
    EXPECT_EQ(seen[1].window, b);
    EXPECT_EQ(seen[1].msg, WM_LBUTTONDOWN);
    EXPECT_EQ(seen[1].lParam, MAKELPARAM(2, 3));
    EXPECT_EQ(seen[2].window, top);
    EXPECT_EQ(seen[3].window, top);  // the disabled child takes nothing

    SetCapture(b);
    Mouse(SDL_MOUSEBUTTONUP, 5, 5);
    seen = Drain(WM_LBUTTONUP);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].window, b);
    EXPECT_EQ(seen[0].lParam, MAKELPARAM(5 - 30, 5 - 20));
}

TEST_F(ChildWindow, FocusMovesWithKillAndSetMessagesAndTakesTheKeys)
{
    HWND a = Child(top, "", 0, 0, 10, 10, 1);
    HWND b = Child(top, "", 10, 0, 10, 10, 2);
    Drain();
    EXPECT_EQ(SetFocus(a), nullptr);
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(GetFocus(), b);
    EXPECT_EQ(SetFocus(reinterpret_cast<HWND>(uintptr_t(0x1234))), nullptr);
    EXPECT_EQ(GetFocus(), b);
    auto seen = Drain();
    std::erase_if(seen, [](const ChildSeen& s) { return s.msg != WM_SETFOCUS && s.msg != WM_KILLFOCUS; });
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].window, a);
    EXPECT_EQ(seen[0].msg, WM_SETFOCUS);
    EXPECT_EQ(seen[1].window, a);
    EXPECT_EQ(seen[1].msg, WM_KILLFOCUS);
    EXPECT_EQ(seen[1].wParam, reinterpret_cast<WPARAM>(b));
    EXPECT_EQ(seen[2].window, b);
    EXPECT_EQ(seen[2].wParam, reinterpret_cast<WPARAM>(a));

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(plat::SdlWindowOf(top));
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_SPACE;
    e.key.keysym.scancode = SDL_SCANCODE_SPACE;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    seen = Drain(WM_KEYDOWN);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].window, b);

    // Disabling the focus takes it away; destroying a window forgets it.
    EnableWindow(b, FALSE);
    EXPECT_EQ(GetFocus(), nullptr);
    SetFocus(a);
    DestroyWindow(a);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(ChildWindow, ACaptionAnswerDragsTheWindowByItsBody)
{
    g_bodyIsCaption = true;
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);  // screen (110, 60)
    Drain();
    // The cursor travels to screen (140, 45); the event is relative to the window.
    Mouse(SDL_MOUSEMOTION, 140 - 100, 45 - 50);
    Drain();
    RECT r{};
    GetWindowRect(top, &r);
    EXPECT_EQ(r.left, 130);
    EXPECT_EQ(r.top, 35);
    Mouse(SDL_MOUSEBUTTONUP, 10, 10);
    const auto seen = Drain();
    g_bodyIsCaption = false;
    for (const ChildSeen& s : seen)
        EXPECT_TRUE(s.msg != WM_LBUTTONDOWN && s.msg != WM_LBUTTONUP && s.msg != WM_MOUSEMOVE) << s.msg;
    // Without the answer the body takes the clicks.
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    EXPECT_EQ(Drain(WM_LBUTTONDOWN).size(), 1u);
    Mouse(SDL_MOUSEBUTTONUP, 10, 10);
    Drain();
}

// Subclassing: the new procedure sees the messages first and hands them on to the old one.
LRESULT SubclassTestProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_SETTEXT) return 42;
    return CallWindowProcA(ChildTestProc, window, msg, wParam, lParam);
}

TEST_F(ChildWindow, ASubclassedWindowsMessagesPassThroughTheNewProcedure)
{
    HWND a = Child(top, "#102030", 0, 0, 10, 10, 3);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(GetWindowTextLengthA(a), 7);
    EXPECT_EQ(GetWindowTextLengthA(nullptr), 0);
    EXPECT_EQ(GetWindowLongPtrA(a, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(ChildTestProc));
    EXPECT_EQ(SetWindowLongPtrA(a, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassTestProc)),
              reinterpret_cast<LONG_PTR>(ChildTestProc));
    EXPECT_EQ(SetWindowLongPtrA(a, GWL_STYLE, 0), 0);  // only the procedure
    EXPECT_EQ(SendMessageA(a, WM_SETTEXT, 0, 0), 42);
    Drain();
    SendMessageA(a, WM_ENABLE, 1, 0);
    const auto seen = Drain(WM_ENABLE);
    ASSERT_EQ(seen.size(), 1u);  // handed on
    EXPECT_EQ(seen[0].window, a);
}

// A moving mouse asks the window under it for the cursor: its parent first, then its class
// cursor; a parent that answers keeps its own; a captured mouse asks nobody.
TEST_F(ChildWindow, TheWindowUnderTheMouseSetsItsClassCursor)
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = ChildTestProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_HAND);
    wc.lpszClassName = "HandChild";
    ASSERT_NE(RegisterClassExA(&wc), 0);
    HWND hand =
        CreateWindowExA(0, "HandChild", "", WS_CHILD | WS_VISIBLE, 20, 10, 60, 40, top, nullptr, nullptr, nullptr);
    ASSERT_NE(hand, nullptr);
    HCURSOR before = LoadCursorA(nullptr, IDC_IBEAM);
    SetCursor(before);
    Drain();
    Mouse(SDL_MOUSEMOTION, 5, 5);  // over the parent, whose class has no cursor
    auto seen = Drain(WM_SETCURSOR);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].window, top);
    EXPECT_EQ(seen[0].lParam, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), before);
    Mouse(SDL_MOUSEMOTION, 25, 12);  // over the child: its parent is asked first
    seen = Drain(WM_SETCURSOR);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].window, hand);
    EXPECT_EQ(seen[1].window, top);
    EXPECT_EQ(seen[1].wParam, reinterpret_cast<WPARAM>(hand));
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_HAND));

    SetCursor(before);
    SetCapture(top);
    Mouse(SDL_MOUSEMOTION, 30, 12);
    EXPECT_TRUE(Drain(WM_SETCURSOR).empty());
    EXPECT_EQ(GetCursor(), before);
    ReleaseCapture();
    DestroyWindow(hand);
    UnregisterClassA("HandChild", nullptr);
}
