// Screen metrics, window placement.

#include <SDL2/SDL.h>

#include "win32ui/child_window.h"
#include "win32ui/pointer.h"
#include "win32ui/sdl_window.h"
#include "win32ui/window_pos.h"
#include "window_state.h"

namespace
{
constexpr int kHeadlessScreenWidth = 1024;
constexpr int kHeadlessScreenHeight = 768;

bool ScreenSize(int& width, int& height)
{
    if (plat::IsHeadlessVideo()) return false;
    const bool started = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!started && !SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))
        return false;  // nothing to ask
    if (!started && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_DisplayMode mode{};
    const bool known = SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0;
    if (!started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!known) return false;
    width = mode.w;
    height = mode.h;
    return true;
}
}  // namespace

int GetSystemMetrics(int index)
{
    if (index != SM_CXSCREEN && index != SM_CYSCREEN) return 0;
    int width = kHeadlessScreenWidth, height = kHeadlessScreenHeight;
    if (!ScreenSize(width, height))
    {
        width = kHeadlessScreenWidth;
        height = kHeadlessScreenHeight;
    }
    return index == SM_CXSCREEN ? width : height;
}

BOOL SetWindowPos(HWND window, HWND, int x, int y, int width, int height, UINT flags)
{
    win32ui::WindowRec* w = win32ui::Find(window);
    if (!w) return FALSE;
    if (w->child)
    {
        RECT r{};
        GetWindowRect(window, &r);
        POINT at{r.left, r.top};
        ScreenToClient(w->parent, &at);
        MoveWindow(window, (flags & SWP_NOMOVE) ? at.x : x, (flags & SWP_NOMOVE) ? at.y : y,
                   (flags & SWP_NOSIZE) ? w->width : width, (flags & SWP_NOSIZE) ? w->height : height, TRUE);
        if (!(flags & SWP_NOZORDER))
        {
            win32ui::RaiseChild(window);
            if (w->visible) win32ui::InvalidateTree(window, true);
        }
        if (flags & SWP_HIDEWINDOW) ShowWindow(window, SW_HIDE);
        if (flags & SWP_SHOWWINDOW) ShowWindow(window, SW_SHOW);
        return TRUE;
    }
    const bool real = !plat::IsHeadlessVideo();
    if (!(flags & SWP_NOSIZE))
    {
        w->width = width > 0 ? width : 0;
        w->height = height > 0 ? height : 0;
        if (real) SDL_SetWindowSize(w->sdl, w->width > 0 ? w->width : 1, w->height > 0 ? w->height : 1);
    }
    if (!(flags & SWP_NOMOVE))
    {
        w->x = x;
        w->y = y;
        if (real) SDL_SetWindowPosition(w->sdl, x, y);
    }
    if (flags & SWP_HIDEWINDOW) ShowWindow(window, SW_HIDE);
    if (flags & SWP_SHOWWINDOW) ShowWindow(window, SW_SHOW);
    if (real && !(flags & SWP_NOZORDER) && w->visible) SDL_RaiseWindow(w->sdl);
    return TRUE;
}

BOOL GetWindowRect(HWND window, LPRECT rect)
{
    if (rect && window && window == GetDesktopWindow())
    {
        *rect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        return TRUE;
    }
    win32ui::WindowRec* w = win32ui::Find(window);
    if (!w || !rect) return FALSE;
    const POINT at = win32ui::ScreenOrigin(window);
    *rect = RECT{at.x, at.y, at.x + w->width, at.y + w->height};
    return TRUE;
}
