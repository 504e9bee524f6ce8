#include <SDL2/SDL.h>

#include <string>

#include "quillet/Convert.h"
#include "win32/keyboard.h"
#include "win32ui/child_window.h"
#include "win32ui/pointer.h"
#include "win32ui/window_pos.h"
#include "window_state.h"

namespace win32ui
{
namespace
{
bool KeyDown(UINT vk)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    return (keys[vk] & 0x80) != 0;
}

WPARAM MouseFlags()
{
    WPARAM f = 0;
    if (KeyDown(VK_LBUTTON)) f |= MK_LBUTTON;
    if (KeyDown(VK_RBUTTON)) f |= MK_RBUTTON;
    if (KeyDown(VK_MBUTTON)) f |= MK_MBUTTON;
    if (KeyDown(VK_SHIFT)) f |= MK_SHIFT;
    if (KeyDown(VK_CONTROL)) f |= MK_CONTROL;
    return f;
}

struct SidedKey
{
    UINT left, right, generic;
};
constexpr SidedKey kSided[] = {
    {VK_LSHIFT, VK_RSHIFT, VK_SHIFT}, {VK_LCONTROL, VK_RCONTROL, VK_CONTROL}, {VK_LMENU, VK_RMENU, VK_MENU}};

UINT GenericOf(UINT vk)
{
    for (const SidedKey& k : kSided)
        if (vk == k.left || vk == k.right) return k.generic;
    return vk;
}

// The key and, for Shift, Ctrl and Alt, the generic code, down while either side is.
void SetKey(UINT vk, bool down)
{
    plat::SetKeyDown(vk, down);
    for (const SidedKey& k : kSided)
        if (vk == k.left || vk == k.right) plat::SetKeyDown(k.generic, KeyDown(k.left) || KeyDown(k.right));
}

void Key(const SDL_KeyboardEvent& k)
{
    UINT vk = VirtualKeyOf(k.keysym.sym, k.keysym.scancode);
    if (!vk) return;
    HWND window = KeyTarget(ByEventWindow(k.windowID));
    bool down = k.type == SDL_KEYDOWN;
    bool wasDown = KeyDown(vk);
    SetKey(vk, down);
    UINT generic = GenericOf(vk);
    bool alt = KeyDown(VK_MENU);
    bool sys = generic == VK_MENU || generic == VK_F10 || (alt && !KeyDown(VK_CONTROL));
    DWORD lp = 1u | ((static_cast<DWORD>(k.keysym.scancode) & 0xFF) << 16);
    if (IsExtendedKey(k.keysym.scancode)) lp |= 1u << 24;
    if (alt) lp |= 1u << 29;
    if (!down || wasDown || k.repeat) lp |= 1u << 30;
    if (!down) lp |= 1u << 31;
    UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    Post(window, msg, generic, static_cast<LPARAM>(lp));
}

void Text(const SDL_TextInputEvent& t)
{
    HWND window = KeyTarget(ByEventWindow(t.windowID));
    std::u16string text = quillet::Utf8ToUtf16(t.text);
    for (size_t i = 0; i < text.size(); ++i)
    {
        char16_t c = text[i];
        if (c < 0x80)
        {
            Post(window, WM_CHAR, c, 1);
            continue;
        }
        size_t n = (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) ? 2 : 1;
        std::string gbk = quillet::Utf16ToGbk(text.substr(i, n));
        i += n - 1;
        for (unsigned char b : gbk) Post(window, WM_CHAR, b, 1);
    }
}

void Move(HWND window, int x, int y)
{
    if (WindowRec* w = Find(window)) Cursor() = POINT{w->x + x, w->y + y};
}

// A drag of a top-level window by its body: the window whose WM_NCHITTEST answered
// HTCAPTION to a left button press, moved with the cursor until the button is released.
struct SCaptionDrag
{
    HWND window = nullptr;
    POINT cursor{0, 0};
    POINT origin{0, 0};
};
SCaptionDrag g_captionDrag;

// Asks the window under the cursor what part of it the cursor is on (screen coordinates).
LRESULT HitTest(HWND target)
{
    return target ? SendMessageA(target, WM_NCHITTEST, 0, MAKELPARAM(Cursor().x, Cursor().y)) : HTCLIENT;
}

// The window a mouse message at (x, y) of a top-level window goes to, and the point in its
// client coordinates: the capture holder, else the child under the point.
HWND MouseTarget(HWND top, int x, int y, LPARAM* point)
{
    HWND capture = GetCapture();
    POINT at{x, y};
    HWND target = top;
    if (capture && Find(capture))
    {
        const POINT topOrigin = ScreenOrigin(top), origin = ScreenOrigin(capture);
        at = POINT{x + topOrigin.x - origin.x, y + topOrigin.y - origin.y};
        target = capture;
    }
    else if (top)
        target = ChildAt(top, at);
    *point = MAKELPARAM(at.x, at.y);
    return target;
}

void Button(const SDL_MouseButtonEvent& b)
{
    static const struct
    {
        Uint8 button;
        UINT vk;
        UINT down;
    } kButtons[] = {{SDL_BUTTON_LEFT, VK_LBUTTON, WM_LBUTTONDOWN},
                    {SDL_BUTTON_RIGHT, VK_RBUTTON, WM_RBUTTONDOWN},
                    {SDL_BUTTON_MIDDLE, VK_MBUTTON, WM_MBUTTONDOWN}};
    for (const auto& k : kButtons)
    {
        if (k.button != b.button) continue;
        HWND window = ByEventWindow(b.windowID);
        bool down = b.type == SDL_MOUSEBUTTONDOWN;
        plat::SetKeyDown(k.vk, down);
        Move(window, b.x, b.y);
        if (k.vk == VK_LBUTTON && !down && g_captionDrag.window)
        {
            g_captionDrag.window = nullptr;
            continue;
        }
        LPARAM point = 0;
        HWND target = MouseTarget(window, b.x, b.y, &point);
        if (k.vk == VK_LBUTTON && down && !GetCapture() && HitTest(target) == HTCAPTION)
        {
            HWND top = window;
            g_captionDrag = SCaptionDrag{top, Cursor(), ScreenOrigin(top)};
            continue;
        }
        WindowRec* w = Find(target);
        bool dbl = down && b.clicks == 2 && w && (w->classStyle & CS_DBLCLKS);
        Post(target, down ? (dbl ? k.down + 2 : k.down) : k.down + 1, MouseFlags(), point);
    }
}

// The window of the program that has the keyboard, whether the program is active, and whether
// a window lost the keyboard in this round of events.
HWND g_keyboardWindow = nullptr;
bool g_programActive = false;
bool g_keyboardLeft = false;

void WindowEvent(const SDL_WindowEvent& e)
{
    HWND window = ByEventWindow(e.windowID);
    WindowRec* w = Find(window);
    if (!w) return;
    switch (e.event)
    {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            g_keyboardWindow = window;
            if (!g_programActive)
            {
                g_programActive = true;
                for (HWND top : TopLevelWindows()) Post(top, WM_ACTIVATEAPP, TRUE, 0);
            }
            Post(window, WM_ACTIVATE, WA_ACTIVE, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (g_keyboardWindow == window) g_keyboardWindow = nullptr;
            g_keyboardLeft = true;
            Post(window, WM_ACTIVATE, WA_INACTIVE, 0);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            w->width = e.data1;
            w->height = e.data2;
            if (!w->minimized) Post(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->width, w->height));
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            w->minimized = true;
            Post(window, WM_SIZE, SIZE_MINIMIZED, 0);
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
            w->minimized = false;
            Post(window, WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(w->width, w->height));
            break;
        case SDL_WINDOWEVENT_RESTORED:
            w->minimized = false;
            Post(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->width, w->height));
            break;
        case SDL_WINDOWEVENT_MOVED:
            w->x = e.data1;
            w->y = e.data2;
            Post(window, WM_MOVE, 0, MAKELPARAM(w->x, w->y));
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            InvalidateTree(window, true);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            Post(window, WM_CLOSE, 0, 0);
            break;
        default:
            break;
    }
}
}  // namespace

void TranslateEvent(const SDL_Event& e)
{
    switch (e.type)
    {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            Key(e.key);
            break;
        case SDL_TEXTINPUT:
            Text(e.text);
            break;
        case SDL_MOUSEMOTION:
        {
            HWND window = ByEventWindow(e.motion.windowID);
            Move(window, e.motion.x, e.motion.y);
            if (g_captionDrag.window && Find(g_captionDrag.window))
            {
                // The client position moves by the cursor's travel since the press.
                const POINT at{g_captionDrag.origin.x + Cursor().x - g_captionDrag.cursor.x,
                               g_captionDrag.origin.y + Cursor().y - g_captionDrag.cursor.y};
                SetWindowPos(g_captionDrag.window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                break;
            }
            LPARAM point = 0;
            HWND target = MouseTarget(window, e.motion.x, e.motion.y, &point);
            const LRESULT hit = HitTest(target);
            // The window under the mouse chooses the cursor, unless one holds the mouse.
            if (target && !GetCapture())
                SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                             MAKELPARAM(static_cast<WORD>(hit), WM_MOUSEMOVE));
            Post(target, WM_MOUSEMOVE, MouseFlags(), point);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            Button(e.button);
            break;
        case SDL_MOUSEWHEEL:
        {
            int delta = e.wheel.y * WHEEL_DELTA * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1);
            WPARAM wp = (MouseFlags() & 0xFFFF) | (static_cast<WPARAM>(static_cast<WORD>(delta)) << 16);
            Post(ByEventWindow(e.wheel.windowID), WM_MOUSEWHEEL, wp, MAKELPARAM(Cursor().x, Cursor().y));
            break;
        }
        case SDL_WINDOWEVENT:
            WindowEvent(e.window);
            break;
        default:
            break;
    }
}

void SettleActivation()
{
    if (!g_keyboardLeft) return;
    g_keyboardLeft = false;
    if (!Find(g_keyboardWindow)) g_keyboardWindow = nullptr;
    if (g_keyboardWindow || !g_programActive) return;
    g_programActive = false;
    for (UINT vk = 1; vk < 256; ++vk) plat::SetKeyDown(vk, false);
    for (HWND top : TopLevelWindows()) Post(top, WM_ACTIVATEAPP, FALSE, 0);
}
}  // namespace win32ui
