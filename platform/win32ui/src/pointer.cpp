#include "win32ui/pointer.h"

#include <SDL2/SDL.h>

#include <atomic>

#include "win32/keyboard.h"
#include "win32ui/sdl_window.h"

namespace
{
std::atomic<HWND> g_capture{nullptr};
std::atomic<UINT> g_doubleClickTime{500};
char g_desktop;
}  // namespace

HWND SetCapture(HWND window)
{
    const HWND previous = g_capture.exchange(window);
    if (window && plat::SdlWindowOf(window) && !plat::IsHeadlessVideo()) SDL_CaptureMouse(SDL_TRUE);
    return previous;
}

BOOL ReleaseCapture()
{
    const HWND previous = g_capture.exchange(nullptr);
    if (previous && plat::SdlWindowOf(previous) && !plat::IsHeadlessVideo()) SDL_CaptureMouse(SDL_FALSE);
    return TRUE;
}

HWND GetCapture()
{
    return g_capture.load();
}

HWND GetDesktopWindow()
{
    return &g_desktop;
}

SHORT GetAsyncKeyState(int virtualKey)
{
    if (virtualKey < 0 || virtualKey > 255) return 0;
    BYTE keys[256];
    GetKeyboardState(keys);
    return (keys[virtualKey] & 0x80) ? SHORT(0x8000) : SHORT(0);
}

UINT GetDoubleClickTime()
{
    return g_doubleClickTime.load();
}

BOOL SetDoubleClickTime(UINT milliseconds)
{
    g_doubleClickTime.store(milliseconds ? milliseconds : 500);
    return TRUE;
}

namespace plat
{
BOOL MouseTest_MoveTo(HWND window, int x, int y)
{
    SDL_Window* sdl = SdlWindowOf(window);
    if (!sdl) return FALSE;
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(sdl);
    e.motion.x = x;
    e.motion.y = y;
    return SDL_PushEvent(&e) == 1 ? TRUE : FALSE;
}
}  // namespace plat
