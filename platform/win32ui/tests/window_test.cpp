#include "win32ui/window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "brelix/KBManager.h"
#include "brelix/MsgPool.h"
#include "testing/graphics_libraries.h"
#include "win32/keyboard.h"
#include "win32ui/pointer.h"
#include "win32ui/sdl_window.h"

namespace
{
[[maybe_unused]] const bool g_pinned = (kvtest::PinGraphicsLibraries(), true);

struct Seen
{
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    HWND window = nullptr;
};
std::vector<Seen> g_seen;
std::vector<UINT> g_lifecycle;

LRESULT CALLBACK_Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CREATE || msg == WM_DESTROY) g_lifecycle.push_back(msg);
    if (msg == WM_DESTROY) PostQuitMessage(3);
    // Every message also goes to the global pool, as the program's window procedure does.
    if (gpMsgPool) gpMsgPool->PostGlobalMsg(msg, static_cast<int>(wParam), static_cast<int>(lParam));
    g_seen.push_back(Seen{msg, wParam, lParam, window});
    return DefWindowProcA(window, msg, wParam, lParam);
}

class Window : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = CALLBACK_Proc;
        wc.lpszClassName = "TestWindow";
        RegisterClassExA(&wc);
        plat::ClearKeyboardState();
        g_seen.clear();
        g_lifecycle.clear();
        hwnd =
            CreateWindowExA(0, "testwindow", "test", WS_CAPTION, 40, 30, 320, 200, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
        Drain();
        g_seen.clear();
    }
    void TearDown() override
    {
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
        {
        }
        UnregisterClassA("TestWindow", nullptr);
        plat::ClearKeyboardState();
    }
    // Delivers everything queued; returns the messages of the kinds asked (all when empty).
    std::vector<Seen> Drain(std::vector<UINT> kinds = {})
    {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        std::vector<Seen> out;
        for (const Seen& s : g_seen)
            if (kinds.empty() || std::find(kinds.begin(), kinds.end(), s.msg) != kinds.end()) out.push_back(s);
        g_seen.clear();
        return out;
    }
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    Uint32 Id() const { return SDL_GetWindowID(plat::SdlWindowOf(hwnd)); }
    void Key(SDL_Keycode sym, SDL_Scancode scan, bool down)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = Id();
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = scan;
        Push(e);
    }
    void Text(const char* utf8)
    {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = Id();
        SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
        Push(e);
    }

    HWND hwnd = nullptr;
};

TEST_F(Window, CreationGeometryAndTheOpenGlWindow)
{
    EXPECT_EQ(g_lifecycle, std::vector<UINT>{WM_CREATE});
    SDL_Window* sdl = plat::SdlWindowOf(hwnd);
    ASSERT_NE(sdl, nullptr);
    EXPECT_NE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_OPENGL, 0u);
    EXPECT_TRUE(plat::IsHeadlessVideo());
    EXPECT_EQ(plat::SdlWindowOf(nullptr), nullptr);

    RECT rc{};
    ASSERT_TRUE(GetClientRect(hwnd, &rc));
    EXPECT_EQ(rc.right, 320);
    EXPECT_EQ(rc.bottom, 200);
    POINT p{5, 6};
    ASSERT_TRUE(ClientToScreen(hwnd, &p));
    EXPECT_EQ(p.x, 45);
    EXPECT_EQ(p.y, 36);
    ASSERT_TRUE(ScreenToClient(hwnd, &p));
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(p.y, 6);

    EXPECT_FALSE(ShowWindow(hwnd, SW_SHOWNORMAL));  // headless: recorded only
    EXPECT_TRUE(ShowWindow(hwnd, SW_MINIMIZE));
    EXPECT_TRUE(IsIconic(hwnd));

    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
    WNDCLASSEXA again{};
    again.lpfnWndProc = CALLBACK_Proc;
    again.lpszClassName = "TESTWINDOW";
    EXPECT_EQ(RegisterClassExA(&again), 0);
    EXPECT_FALSE(GetClientRect(reinterpret_cast<HWND>(&rc), &rc));
}

// As on Windows, a class with a live window stays registered; it goes with its last window.
TEST_F(Window, UnregisteringWaitsForTheClasssLastWindow)
{
    HWND second =
        CreateWindowExA(0, "TestWindow", "second", WS_CAPTION, 0, 0, 64, 48, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(second, nullptr);
    const struct
    {
        HWND destroy;
        BOOL unregistered;
        DWORD error;
    } cases[] = {{nullptr, FALSE, 1412}, {hwnd, FALSE, 1412}, {second, TRUE, 0}, {nullptr, FALSE, 1411}};
    for (const auto& c : cases)
    {
        if (c.destroy)
        {
            ASSERT_TRUE(DestroyWindow(c.destroy));
        }
        SetLastError(0);
        EXPECT_EQ(UnregisterClassA("testWINDOW", nullptr), c.unregistered) << c.destroy;
        EXPECT_EQ(GetLastError(), c.error) << c.destroy;
    }
    EXPECT_EQ(CreateWindowExA(0, "TestWindow", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
    WNDCLASSEXA again{};
    again.lpfnWndProc = CALLBACK_Proc;
    again.lpszClassName = "TestWindow";
    EXPECT_NE(RegisterClassExA(&again), 0);
    EXPECT_FALSE(UnregisterClassA(nullptr, nullptr));
}

TEST_F(Window, StylesTheTopLevelWalkAndTheForeground)
{
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)), WS_CAPTION);
    ShowWindow(hwnd, SW_SHOW);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)), WS_CAPTION | WS_VISIBLE);
    HWND second =
        CreateWindowExA(0x8, "TestWindow", "second", WS_POPUP, 0, 0, 64, 48, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetWindowLongA(second, GWL_EXSTYLE), 0x8);
    EXPECT_EQ(GetWindowLongA(second, 0), 0);
    EXPECT_EQ(GetWindowLongA(nullptr, GWL_STYLE), 0);

    // The visible bit stays with ShowWindow; an unknown index or window changes nothing.
    EXPECT_EQ(static_cast<DWORD>(SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(WS_POPUP | WS_VISIBLE))),
              WS_CAPTION | WS_VISIBLE);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)), WS_POPUP | WS_VISIBLE);
    EXPECT_EQ(SetWindowLongA(second, GWL_EXSTYLE, 0), 0x8);
    EXPECT_EQ(GetWindowLongA(second, GWL_EXSTYLE), 0);
    EXPECT_EQ(SetWindowLongA(second, 0, 5), 0);
    EXPECT_EQ(SetWindowLongA(nullptr, GWL_STYLE, 5), 0);
    ShowWindow(second, SW_SHOW);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(second, GWL_STYLE)), WS_POPUP | WS_VISIBLE);
    SetWindowLongA(second, GWL_STYLE, static_cast<LONG>(WS_CAPTION));
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(second, GWL_STYLE)), WS_CAPTION | WS_VISIBLE);

    std::vector<HWND> walked;
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) walked.push_back(w);
    EXPECT_EQ(walked, (std::vector<HWND>{hwnd, second}));
    EXPECT_EQ(GetWindow(hwnd, GW_CHILD), nullptr);
    EXPECT_EQ(GetWindow(GetDesktopWindow(), 99), nullptr);

    EXPECT_TRUE(SetForegroundWindow(second));
    EXPECT_EQ(GetForegroundWindow(), second);
    EXPECT_EQ(GetLastActivePopup(second), second);
    EXPECT_FALSE(SetForegroundWindow(nullptr));
    // The active window: the one before is answered; an unknown window changes nothing.
    SetActiveWindow(hwnd);
    EXPECT_EQ(SetActiveWindow(second), hwnd);
    EXPECT_EQ(GetActiveWindow(), second);
    EXPECT_EQ(SetActiveWindow(nullptr), nullptr);
    EXPECT_EQ(GetActiveWindow(), second);
    RECT rc{0, 0, 800, 600};
    EXPECT_TRUE(AdjustWindowRect(&rc, WS_CAPTION, FALSE));
    EXPECT_EQ(rc.right, 800);
    EXPECT_EQ(rc.bottom, 600);
    EXPECT_TRUE(UpdateWindow(second));
    DestroyWindow(second);
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_FALSE(UpdateWindow(second));
    EXPECT_EQ(GetWindow(hwnd, GW_HWNDNEXT), nullptr);
}

// The keyboard moving between two windows of the program changes only their WM_ACTIVATE (a
// key held stays held); the program is deactivated, each top-level window told and the keys
// let go, once the keyboard has left all of them, and activated again, each told, when one of
// them gains it.
TEST_F(Window, ActivationFollowsTheProgramNotItsWindows)
{
    HWND popup = CreateWindowExA(0, "TestWindow", "popup", WS_POPUP, 0, 0, 64, 48, hwnd, nullptr, nullptr, nullptr);
    ASSERT_NE(popup, nullptr);
    const auto focus = [&](HWND window, bool gained)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(plat::SdlWindowOf(window));
        e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        Push(e);
    };
    const auto escapeHeld = []
    {
        BYTE keys[256];
        GetKeyboardState(keys);
        return (keys[VK_ESCAPE] & 0x80) != 0;
    };
    const auto activations = [&]
    {
        std::vector<std::tuple<UINT, WPARAM, HWND>> out;
        for (const Seen& s : Drain({WM_ACTIVATE, WM_ACTIVATEAPP})) out.emplace_back(s.msg, s.wParam, s.window);
        return out;
    };
    using Seq = std::vector<std::tuple<UINT, WPARAM, HWND>>;
    focus(hwnd, true);
    Drain();
    Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true);
    Drain();
    ASSERT_TRUE(escapeHeld());

    focus(hwnd, false);
    focus(popup, true);
    EXPECT_EQ(activations(), (Seq{{WM_ACTIVATE, WA_INACTIVE, hwnd}, {WM_ACTIVATE, WA_ACTIVE, popup}}));
    EXPECT_TRUE(escapeHeld());

    focus(popup, false);
    EXPECT_EQ(activations(),
              (Seq{{WM_ACTIVATE, WA_INACTIVE, popup}, {WM_ACTIVATEAPP, FALSE, hwnd}, {WM_ACTIVATEAPP, FALSE, popup}}));
    EXPECT_FALSE(escapeHeld());

    focus(popup, true);
    EXPECT_EQ(activations(),
              (Seq{{WM_ACTIVATEAPP, TRUE, hwnd}, {WM_ACTIVATEAPP, TRUE, popup}, {WM_ACTIVATE, WA_ACTIVE, popup}}));
    DestroyWindow(popup);
}

TEST_F(Window, TitleReadsBackAsSetAndCut)
{
    char text[8] = "unset";
    EXPECT_EQ(GetWindowTextA(hwnd, text, sizeof text), 4);
    EXPECT_STREQ(text, "test");
    ASSERT_TRUE(SetWindowTextA(hwnd, "\xD3\xCE\xCF\xB7 title"));  // GBK bytes kept as given
    EXPECT_EQ(GetWindowTextA(hwnd, text, sizeof text), 7);
    EXPECT_STREQ(text, "\xD3\xCE\xCF\xB7 ti");
    EXPECT_EQ(GetWindowTextA(hwnd, text, 1), 0);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(GetWindowTextA(hwnd, nullptr, 8), 0);
    text[0] = 'x';
    EXPECT_EQ(GetWindowTextA(reinterpret_cast<HWND>(text), text, sizeof text), 0);
    EXPECT_STREQ(text, "");
}

TEST_F(Window, ACallersOwnVideoStartOutlivesTheLastWindow)
{
    ASSERT_TRUE(DestroyWindow(hwnd));
    const bool othersHoldVideo = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    for (int round = 0; round < 2; ++round)  // each last window gives back only the layer's own start
    {
        HWND w = CreateWindowExA(0, "testwindow", "", WS_CAPTION, 0, 0, 80, 60, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(DestroyWindow(w));
        EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u) << round;
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        EXPECT_EQ(SDL_PushEvent(&e), 1) << round;
    }
    SDL_FlushEvent(SDL_USEREVENT);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!othersHoldVideo)
    {
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the layer kept a start of its own";
    }
}

TEST_F(Window, KeysBecomeKeyMessagesAndTheKeyboardState)
{
    ASSERT_EQ(BX_InitGlbMsgPool(), S_OK);
    CKBManager kb;
    Key(SDLK_a, SDL_SCANCODE_A, true);
    auto seen = Drain({WM_KEYDOWN, WM_CHAR});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].msg, WM_KEYDOWN);
    EXPECT_EQ(seen[0].wParam, WPARAM('A'));
    EXPECT_EQ(seen[0].lParam & 0xFFFF, 1);             // repeat count
    EXPECT_EQ((seen[0].lParam >> 30) & 3, 0);          // was up, going down
    EXPECT_EQ(gpMsgPool->GetQueuedCount() > 0, true);  // the procedure posted it to the pool

    kb.Refresh();
    EXPECT_TRUE(kb.IsKeyDown('A'));
    EXPECT_EQ(kb.GetKeyEvent('A') & CKBManager::EVENT_DOWN, CKBManager::EVENT_DOWN);
    kb.Refresh();
    EXPECT_EQ(kb.GetKeyEvent('A'), 0);  // the next Refresh clears the event
    EXPECT_TRUE(kb.IsKeyDown('A'));

    Key(SDLK_a, SDL_SCANCODE_A, false);
    seen = Drain({WM_KEYUP});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ((static_cast<DWORD>(seen[0].lParam) >> 30) & 3, 3u);  // was down, going up
    kb.Refresh();
    EXPECT_FALSE(kb.IsKeyDown('A'));
    EXPECT_EQ(kb.GetKeyEvent('A'), CKBManager::EVENT_UP);

    // Sided modifiers set the generic code too; Alt makes system keys.
    Key(SDLK_RCTRL, SDL_SCANCODE_RCTRL, true);
    seen = Drain({WM_KEYDOWN});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].wParam, WPARAM(VK_CONTROL));
    EXPECT_NE(seen[0].lParam & (1 << 24), 0);  // extended
    BYTE keys[256];
    GetKeyboardState(keys);
    EXPECT_EQ(keys[VK_CONTROL] & 0x80, 0x80);
    EXPECT_EQ(keys[VK_RCONTROL] & 0x80, 0x80);
    Key(SDLK_c, SDL_SCANCODE_C, true);  // Ctrl+C: TranslateMessage gives character 3 next
    seen = Drain({WM_KEYDOWN, WM_CHAR});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].msg, WM_CHAR);
    EXPECT_EQ(seen[1].wParam, 3u);
    Key(SDLK_RCTRL, SDL_SCANCODE_RCTRL, false);
    Key(SDLK_LALT, SDL_SCANCODE_LALT, true);
    Key(SDLK_F4, SDL_SCANCODE_F4, true);
    seen = Drain({WM_SYSKEYDOWN, WM_KEYDOWN});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].msg, WM_SYSKEYDOWN);
    EXPECT_EQ(seen[0].wParam, WPARAM(VK_MENU));
    EXPECT_EQ(seen[1].msg, WM_SYSKEYDOWN);
    EXPECT_EQ(seen[1].wParam, WPARAM(VK_F1 + 3));
    BX_ReleaseGlbMsgPool();
}

TEST_F(Window, TextArrivesAsAnsiCharacters)
{
    Text("a\xE4\xB8\xAD");  // "a" and U+4E2D
    Key(SDLK_RETURN, SDL_SCANCODE_RETURN, true);
    auto seen = Drain({WM_CHAR});
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].wParam, WPARAM('a'));
    EXPECT_EQ(seen[1].wParam, 0xD6u);  // lead byte first
    EXPECT_EQ(seen[2].wParam, 0xD0u);
    EXPECT_EQ(seen[3].wParam, WPARAM(VK_RETURN));
    Text("\xF0\x9F\x98\x80");  // no GBK form
    seen = Drain({WM_CHAR});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].wParam, WPARAM('?'));
}

TEST_F(Window, MouseMessagesCursorAndButtonsAsKeys)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = Id();
    e.motion.x = 10;
    e.motion.y = 20;
    Push(e);
    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = Id();
    e.button.button = SDL_BUTTON_MIDDLE;
    e.button.clicks = 1;
    e.button.x = 11;
    e.button.y = 21;
    Push(e);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.clicks = 2;
    Push(e);
    auto seen = Drain({WM_MOUSEMOVE, WM_MBUTTONDOWN, WM_LBUTTONDBLCLK});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].lParam, MAKELPARAM(10, 20));
    EXPECT_EQ(seen[1].msg, WM_MBUTTONDOWN);
    EXPECT_EQ(seen[1].wParam & MK_MBUTTON, MK_MBUTTON);
    EXPECT_EQ(seen[2].msg, WM_LBUTTONDBLCLK);
    BYTE keys[256];
    GetKeyboardState(keys);
    EXPECT_EQ(keys[VK_MBUTTON] & 0x80, 0x80);
    POINT p{};
    ASSERT_TRUE(GetCursorPos(&p));
    EXPECT_EQ(p.x, 51);
    EXPECT_EQ(p.y, 51);
    ASSERT_TRUE(SetCursorPos(100, 90));
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 90);
}

TEST_F(Window, LoopFiltersPostsAndQuits)
{
    ASSERT_TRUE(PostMessageA(hwnd, WM_USER + 1, 7, 8));
    ASSERT_TRUE(PostMessageA(hwnd, WM_USER + 2, 0, 0));
    EXPECT_FALSE(PostMessageA(reinterpret_cast<HWND>(&g_seen), WM_USER, 0, 0));
    MSG m{};
    ASSERT_TRUE(PeekMessageA(&m, hwnd, WM_USER + 2, WM_USER + 2, PM_NOREMOVE));
    EXPECT_EQ(m.message, WM_USER + 2);
    ASSERT_TRUE(PeekMessageA(&m, hwnd, WM_USER + 2, WM_USER + 2, PM_REMOVE));
    ASSERT_EQ(GetMessageA(&m, nullptr, WM_USER, WM_USER + 5), TRUE);
    EXPECT_EQ(m.message, WM_USER + 1);
    EXPECT_EQ(m.wParam, 7u);
    EXPECT_EQ(SendMessageA(hwnd, WM_USER + 3, 0, 0), 0);
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].msg, WM_USER + 3);

    // Closing: the default procedure destroys the window, whose procedure quits.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = Id();
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    Push(e);
    for (;;)
    {
        BOOL r = GetMessageA(&m, nullptr, 0, 0);
        if (r == 0) break;
        ASSERT_EQ(r, TRUE);
        DispatchMessageA(&m);
    }
    EXPECT_EQ(m.wParam, 3u);
    EXPECT_EQ(g_lifecycle, (std::vector<UINT>{WM_CREATE, WM_DESTROY}));
    EXPECT_FALSE(IsWindow(hwnd));
}
}  // namespace
