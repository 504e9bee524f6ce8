#include <SDL2/SDL.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "quillet/Convert.h"
#include "win32/crt.h"
#include "win32/last_error.h"
#include "win32/text_parse.h"
#include "win32ui/pointer.h"
#include "win32ui/sdl_window.h"
#include "window_state.h"

namespace
{
struct ClassRec
{
    WNDPROC proc;
    UINT style;
};

std::mutex g_lock;
std::map<std::string, ClassRec> g_classes;                   // folded name -> class
std::vector<std::unique_ptr<win32ui::WindowRec>> g_windows;  // in creation order
POINT g_cursor{0, 0};
HWND g_foreground = nullptr;
HWND g_active = nullptr;

// Whether the layer holds its one start of SDL video (SDL counts starts per subsystem, so a
// caller's own start is neither taken nor released here).
bool g_videoHeld = false;

bool StartVideo()
{
    if (g_videoHeld) return true;
    g_videoHeld = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    return g_videoHeld;
}

// SDL takes UTF-8 titles; the system's titles are GBK.
std::string TitleForSdl(LPCSTR title)
{
    return title ? quillet::Utf16ToUtf8(quillet::GbkToUtf16(title)) : std::string();
}

void StopVideoWhenUnused()
{
    if (!g_windows.empty() || !g_videoHeld) return;
    g_videoHeld = false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}
}  // namespace

namespace win32ui
{
WindowRec* Find(HWND window)
{
    std::lock_guard guard(g_lock);
    for (auto& w : g_windows)
        if (w.get() == window) return w.get();
    return nullptr;
}

HWND ByEventWindow(Uint32 sdlId)
{
    std::lock_guard guard(g_lock);
    for (auto& w : g_windows)
        if (w->sdlId == sdlId && sdlId != 0) return w.get();
    return g_windows.empty() ? nullptr : g_windows.front().get();
}

POINT& Cursor()
{
    return g_cursor;
}
}  // namespace win32ui

namespace plat
{
SDL_Window* SdlWindowOf(HWND window)
{
    win32ui::WindowRec* w = win32ui::Find(window);
    return w ? w->sdl : nullptr;
}

bool IsHeadlessVideo()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) driver = SDL_getenv("SDL_VIDEODRIVER");
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}
}  // namespace plat

ATOM RegisterClassExA(const WNDCLASSEXA* wc)
{
    if (!wc || !wc->lpszClassName || !*wc->lpszClassName || !wc->lpfnWndProc)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::lock_guard guard(g_lock);
    auto [it, added] =
        g_classes.try_emplace(plat::text::FoldKey(wc->lpszClassName), ClassRec{wc->lpfnWndProc, wc->style});
    if (!added)
    {
        SetLastError(ERROR_ALREADY_EXISTS);
        return 0;
    }
    return static_cast<ATOM>(0xC000 + g_classes.size());
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE)
{
    if (!className) return FALSE;
    std::lock_guard guard(g_lock);
    return g_classes.erase(plat::text::FoldKey(className)) ? TRUE : FALSE;
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height,
                     HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    ClassRec cls{};
    {
        std::lock_guard guard(g_lock);
        auto it = className ? g_classes.find(plat::text::FoldKey(className)) : g_classes.end();
        if (it == g_classes.end())
        {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        cls = it->second;
    }
    if (!StartVideo())
    {
        SetLastError(ERROR_GEN_FAILURE);
        return nullptr;
    }
    auto rec = std::make_unique<win32ui::WindowRec>();
    rec->proc = cls.proc;
    rec->classStyle = cls.style;
    rec->title = title ? title : "";
    rec->style = style;
    rec->exStyle = exStyle;
    rec->width = width > 0 && width != CW_USEDEFAULT ? width : 640;
    rec->height = height > 0 && height != CW_USEDEFAULT ? height : 480;
    int sx = x == CW_USEDEFAULT ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : x;
    int sy = (x == CW_USEDEFAULT || y == CW_USEDEFAULT) ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : y;
    Uint32 flags = SDL_WINDOW_HIDDEN | ((style & WS_POPUP) ? static_cast<Uint32>(SDL_WINDOW_BORDERLESS) : 0u);
    const std::string sdlTitle = TitleForSdl(title);
    rec->sdl = SDL_CreateWindow(sdlTitle.c_str(), sx, sy, rec->width, rec->height, flags | SDL_WINDOW_OPENGL);
    if (!rec->sdl) rec->sdl = SDL_CreateWindow(sdlTitle.c_str(), sx, sy, rec->width, rec->height, flags);
    if (!rec->sdl)
    {
        StopVideoWhenUnused();
        SetLastError(ERROR_GEN_FAILURE);
        return nullptr;
    }
    rec->sdlId = SDL_GetWindowID(rec->sdl);
    SDL_GetWindowPosition(rec->sdl, &rec->x, &rec->y);
    HWND hwnd = rec.get();
    {
        std::lock_guard guard(g_lock);
        g_windows.push_back(std::move(rec));
    }
    CREATESTRUCTA cs{param, instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
                     title, className, exStyle};
    if (cls.proc(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1)
    {
        DestroyWindow(hwnd);
        SetLastError(ERROR_GEN_FAILURE);
        return nullptr;
    }
    if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
    return hwnd;
}

BOOL DestroyWindow(HWND window)
{
    win32ui::WindowRec* w = win32ui::Find(window);
    if (!w)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    w->proc(window, WM_DESTROY, 0, 0);
    std::unique_ptr<win32ui::WindowRec> owned;
    {
        std::lock_guard guard(g_lock);
        for (auto it = g_windows.begin(); it != g_windows.end(); ++it)
            if (it->get() == window)
            {
                owned = std::move(*it);
                g_windows.erase(it);
                break;
            }
    }
    if (!owned) return FALSE;  // destroyed from inside its own WM_DESTROY
    if (g_foreground == window) g_foreground = nullptr;
    if (g_active == window) g_active = nullptr;
    win32ui::DropMessages(window);
    SDL_DestroyWindow(owned->sdl);
    std::lock_guard guard(g_lock);
    StopVideoWhenUnused();
    return TRUE;
}

BOOL IsWindow(HWND window)
{
    return win32ui::Find(window) ? TRUE : FALSE;
}

BOOL ShowWindow(HWND window, int command)
{
    win32ui::WindowRec* w = win32ui::Find(window);
    if (!w) return FALSE;
    BOOL was = w->visible ? TRUE : FALSE;
    bool real = !plat::IsHeadlessVideo();
    switch (command)
    {
        case SW_HIDE:
            w->visible = false;
            if (real) SDL_HideWindow(w->sdl);
            break;
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
            w->visible = true;
            w->minimized = true;
            if (real) SDL_MinimizeWindow(w->sdl);
            break;
        case SW_SHOWMAXIMIZED:
            w->visible = true;
            w->minimized = false;
            if (real) SDL_MaximizeWindow(w->sdl);
            break;
        case SW_RESTORE:
            w->visible = true;
            w->minimized = false;
            if (real) SDL_RestoreWindow(w->sdl);
            break;
        default:
            w->visible = true;
            w->minimized = false;
            if (real) SDL_ShowWindow(w->sdl);
            break;
    }
    return was;
}

LONG GetWindowLongA(HWND window, int index)
{
    win32ui::WindowRec* w = win32ui::Find(window);
    if (!w) return 0;
    if (index == GWL_STYLE) return static_cast<LONG>(w->style | (w->visible ? WS_VISIBLE : 0u));
    if (index == GWL_EXSTYLE) return static_cast<LONG>(w->exStyle);
    return 0;
}

LONG SetWindowLongA(HWND window, int index, LONG value)
{
    win32ui::WindowRec* w = win32ui::Find(window);
    if (!w || (index != GWL_STYLE && index != GWL_EXSTYLE)) return 0;
    const LONG previous = GetWindowLongA(window, index);
    std::lock_guard guard(g_lock);
    if (index == GWL_STYLE)
    {
        w->style = static_cast<DWORD>(value) & ~WS_VISIBLE;
        if (w->sdl) SDL_SetWindowBordered(w->sdl, (w->style & WS_POPUP) ? SDL_FALSE : SDL_TRUE);
    }
    else
        w->exStyle = static_cast<DWORD>(value);
    return previous;
}

HWND GetWindow(HWND window, UINT command)
{
    std::lock_guard guard(g_lock);
    if (command == GW_CHILD)
        return window == GetDesktopWindow() && !g_windows.empty() ? g_windows.front().get() : nullptr;
    if (command != GW_HWNDNEXT) return nullptr;
    for (size_t i = 0; i + 1 < g_windows.size(); ++i)
        if (g_windows[i].get() == window) return g_windows[i + 1].get();
    return nullptr;
}

BOOL SetForegroundWindow(HWND window)
{
    win32ui::WindowRec* w = win32ui::Find(window);
    if (!w) return FALSE;
    g_foreground = window;
    if (!plat::IsHeadlessVideo() && w->sdl) SDL_RaiseWindow(w->sdl);
    return TRUE;
}

HWND GetForegroundWindow()
{
    return win32ui::Find(g_foreground) ? g_foreground : nullptr;
}

HWND SetActiveWindow(HWND window)
{
    win32ui::WindowRec* w = win32ui::Find(window);
    if (!w) return nullptr;
    const HWND before = GetActiveWindow();
    g_active = window;
    if (!plat::IsHeadlessVideo() && w->sdl) SDL_SetWindowInputFocus(w->sdl);
    return before;
}

HWND GetActiveWindow()
{
    return win32ui::Find(g_active) ? g_active : nullptr;
}

HWND GetLastActivePopup(HWND window)
{
    return win32ui::Find(window) ? window : nullptr;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD, BOOL)
{
    return rect ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND window)
{
    return win32ui::Find(window) ? TRUE : FALSE;
}

BOOL IsIconic(HWND window)
{
    win32ui::WindowRec* w = win32ui::Find(window);
    return w && w->minimized ? TRUE : FALSE;
}

BOOL SetWindowTextA(HWND window, LPCSTR text)
{
    win32ui::WindowRec* w = win32ui::Find(window);
    if (!w) return FALSE;
    w->title = text ? text : "";
    SDL_SetWindowTitle(w->sdl, TitleForSdl(text).c_str());
    return TRUE;
}

int GetWindowTextA(HWND window, LPSTR text, int maxCount)
{
    if (!text || maxCount <= 0) return 0;
    text[0] = '\0';
    win32ui::WindowRec* w = win32ui::Find(window);
    if (!w) return 0;
    const size_t length =
        w->title.size() < static_cast<size_t>(maxCount - 1) ? w->title.size() : static_cast<size_t>(maxCount - 1);
    w->title.copy(text, length);
    text[length] = '\0';
    return static_cast<int>(length);
}

BOOL GetClientRect(HWND window, LPRECT rect)
{
    win32ui::WindowRec* w = win32ui::Find(window);
    if (!w || !rect) return FALSE;
    *rect = RECT{0, 0, w->width, w->height};
    return TRUE;
}

BOOL ClientToScreen(HWND window, LPPOINT point)
{
    win32ui::WindowRec* w = win32ui::Find(window);
    if (!w || !point) return FALSE;
    point->x += w->x;
    point->y += w->y;
    return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point)
{
    win32ui::WindowRec* w = win32ui::Find(window);
    if (!w || !point) return FALSE;
    point->x -= w->x;
    point->y -= w->y;
    return TRUE;
}

BOOL GetCursorPos(LPPOINT point)
{
    if (!point) return FALSE;
    *point = g_cursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    g_cursor = POINT{x, y};
    if (SDL_WasInit(SDL_INIT_VIDEO) && !plat::IsHeadlessVideo()) SDL_WarpMouseGlobal(x, y);
    return TRUE;
}

LRESULT DefWindowProcA(HWND window, UINT msg, WPARAM wParam, LPARAM)
{
    if (msg == WM_CLOSE) DestroyWindow(window);
    if (msg == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) win32ui::Post(window, WM_CLOSE, 0, 0);
    return 0;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint)
{
    win32ui::WindowRec* w = win32ui::Find(window);
    if (!w || !paint) return nullptr;
    *paint = PAINTSTRUCT{};
    paint->hdc = window;
    paint->rcPaint = RECT{0, 0, w->width, w->height};
    return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT*)
{
    return win32ui::Find(window) ? TRUE : FALSE;
}
