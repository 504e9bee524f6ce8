#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "gdi32/Gdi32.h"
#include "quillet/Convert.h"
#include "win32/crt.h"
#include "win32/last_error.h"
#include "win32/text_parse.h"
#include "win32ui/cursor.h"
#include "win32ui/pointer.h"
#include "win32ui/sdl_window.h"
#include "window_state.h"

namespace
{
struct ClassRec
{
    WNDPROC proc;
    UINT style;
    HANDLE background;
    HANDLE cursor;
};

// Windows' codes for an unknown class and for one that still has windows.
constexpr DWORD kErrorClassDoesNotExist = 1411;
constexpr DWORD kErrorClassHasWindows = 1412;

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
    g_videoHeld = plat::StartSdlVideo();
    return g_videoHeld;
}

// SDL takes UTF-8 titles; the system's titles are GBK.
std::string TitleForSdl(LPCSTR title)
{
    return title ? quillet::Utf16ToUtf8(quillet::GbkToUtf16(title)) : std::string();
}

void StopVideoWhenUnused()
{
    for (auto& w : g_windows)
        if (!w->child) return;
    if (!g_videoHeld) return;
    g_videoHeld = false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Keeps a made window, sends it WM_CREATE (a -1 answer destroys it), WM_SIZE and WM_MOVE, and
// shows it for WS_VISIBLE.
HWND CreatedWindow(std::unique_ptr<win32ui::WindowRec> rec, WNDPROC proc, DWORD exStyle, LPCSTR className, LPCSTR title,
                   DWORD style, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    HWND hwnd = rec.get();
    const int x = rec->x, y = rec->y, width = rec->width, height = rec->height;
    {
        std::lock_guard guard(g_lock);
        g_windows.push_back(std::move(rec));
    }
    CREATESTRUCTA cs{param, instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
                     title, className, exStyle};
    if (proc(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1)
    {
        DestroyWindow(hwnd);
        SetLastError(ERROR_GEN_FAILURE);
        return nullptr;
    }
    // As Windows does, the made window learns its size and place before it shows: the program
    // takes a window that never heard WM_SIZE for a minimised one.
    if (!win32ui::Find(hwnd)) return nullptr;
    proc(hwnd, WM_SIZE, (style & WS_MINIMIZE) ? SIZE_MINIMIZED : SIZE_RESTORED, MAKELPARAM(width, height));
    if (!win32ui::Find(hwnd)) return nullptr;
    proc(hwnd, WM_MOVE, 0, MAKELPARAM(x, y));
    if (!win32ui::Find(hwnd)) return nullptr;
    if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
    return hwnd;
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

std::vector<HWND> TopLevelWindows()
{
    std::vector<HWND> tops;
    std::lock_guard guard(g_lock);
    for (auto& w : g_windows)
        if (!w->child) tops.push_back(w.get());
    return tops;
}

std::vector<HWND> ChildrenOf(HWND window)
{
    std::vector<HWND> children;
    std::lock_guard guard(g_lock);
    for (auto& w : g_windows)
        if (w->child && w->parent == window) children.push_back(w.get());
    return children;
}

POINT ScreenOrigin(HWND window)
{
    POINT at{0, 0};
    for (WindowRec* w = Find(window); w; w = w->child ? Find(w->parent) : nullptr)
    {
        at.x += w->x;
        at.y += w->y;
    }
    return at;
}

POINT CanvasOffset(HWND window, HWND* top)
{
    POINT at{0, 0};
    *top = nullptr;
    for (WindowRec* w = Find(window); w; w = w->child ? Find(w->parent) : nullptr)
    {
        if (!w->child)
        {
            *top = w;
            break;
        }
        at.x += w->x;
        at.y += w->y;
    }
    return at;
}

bool ShownInTree(HWND window)
{
    for (WindowRec* w = Find(window); w; w = w->child ? Find(w->parent) : nullptr)
        if (!w->visible) return false;
    return Find(window) != nullptr;
}

void RaiseChild(HWND child)
{
    std::lock_guard guard(g_lock);
    const auto at = std::find_if(g_windows.begin(), g_windows.end(), [&](const auto& w) { return w.get() == child; });
    if (at == g_windows.end() || !(*at)->child) return;
    std::unique_ptr<WindowRec> rec = std::move(*at);
    g_windows.erase(at);
    g_windows.push_back(std::move(rec));
}

HWND ChildAt(HWND top, POINT& point)
{
    HWND at = top;
    for (bool deeper = true; deeper;)
    {
        deeper = false;
        const std::vector<HWND> children = ChildrenOf(at);
        for (auto it = children.rbegin(); it != children.rend(); ++it)
        {
            WindowRec* c = Find(*it);
            if (!c || !c->visible || point.x < c->x || point.y < c->y || point.x >= c->x + c->width ||
                point.y >= c->y + c->height)
                continue;
            if (!c->enabled) return at;  // a disabled child takes the point away from its parent's children
            point.x -= c->x;
            point.y -= c->y;
            at = *it;
            deeper = true;
            break;
        }
    }
    return at;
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

BOOL PresentPixels(HWND window, HBITMAP pixels)
{
    SDL_Window* sdl = SdlWindowOf(window);
    plat::BitmapData* bm = plat::BitmapFind(pixels);
    if (!sdl || !bm || bm->width <= 0 || bm->height <= 0 || SDL_GL_GetCurrentWindow() == sdl) return FALSE;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* screen = SDL_GetWindowSurface(sdl);
    if (!screen) return FALSE;
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(bm->pixels.data(), bm->width, bm->height, 32, bm->width * 4,
                                                            SDL_PIXELFORMAT_RGB888);
    if (!image) return FALSE;
    SDL_BlitSurface(image, nullptr, screen, nullptr);
    SDL_FreeSurface(image);
    return SDL_UpdateWindowSurface(sdl) == 0 ? TRUE : FALSE;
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
    auto [it, added] = g_classes.try_emplace(plat::text::FoldKey(wc->lpszClassName),
                                             ClassRec{wc->lpfnWndProc, wc->style, wc->hbrBackground, wc->hCursor});
    if (!added)
    {
        SetLastError(ERROR_ALREADY_EXISTS);
        return 0;
    }
    return static_cast<ATOM>(0xC000 + g_classes.size());
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE)
{
    if (!className)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string key = plat::text::FoldKey(className);
    std::lock_guard guard(g_lock);
    auto it = g_classes.find(key);
    if (it == g_classes.end())
    {
        SetLastError(kErrorClassDoesNotExist);
        return FALSE;
    }
    for (auto& w : g_windows)
        if (w->classKey == key)
        {
            SetLastError(kErrorClassHasWindows);
            return FALSE;
        }
    g_classes.erase(it);
    return TRUE;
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
    const bool child = (style & WS_CHILD) != 0;
    if (child ? !win32ui::Find(parent) : !StartVideo())
    {
        SetLastError(child ? ERROR_INVALID_PARAMETER : ERROR_GEN_FAILURE);
        return nullptr;
    }
    auto rec = std::make_unique<win32ui::WindowRec>();
    rec->proc = cls.proc;
    rec->classKey = plat::text::FoldKey(className);
    rec->classStyle = cls.style;
    rec->background = cls.background;
    rec->cursor = cls.cursor;
    rec->title = title ? title : "";
    rec->style = style & ~WS_VISIBLE;
    rec->exStyle = exStyle;
    rec->parent = win32ui::Find(parent) ? parent : nullptr;
    rec->child = child;
    rec->enabled = (style & WS_DISABLED) == 0;
    rec->width = width > 0 && width != CW_USEDEFAULT ? width : 640;
    rec->height = height > 0 && height != CW_USEDEFAULT ? height : 480;
    if (child)
    {
        rec->id = static_cast<int>(reinterpret_cast<intptr_t>(menu));
        rec->width = width > 0 ? width : 0;
        rec->height = height > 0 ? height : 0;
        rec->x = x;
        rec->y = y;
        return CreatedWindow(std::move(rec), cls.proc, exStyle, className, title, style, parent, menu, instance, param);
    }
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
    return CreatedWindow(std::move(rec), cls.proc, exStyle, className, title, style, parent, menu, instance, param);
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
    for (HWND child : win32ui::ChildrenOf(window)) DestroyWindow(child);
    win32ui::ForgetWindow(window);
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
    if (owned->canvas) plat::BitmapDelete(owned->canvas);
    if (owned->child)
    {
        if (owned->visible && owned->parent) InvalidateRect(owned->parent, nullptr, TRUE);
        return TRUE;
    }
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
    if (w->child)
    {
        const bool show = command != SW_HIDE;
        if (show != w->visible)
        {
            w->visible = show;
            if (show)
                win32ui::InvalidateTree(window, true);
            else if (w->parent)
                InvalidateRect(w->parent, nullptr, TRUE);
        }
        return was;
    }
    bool real = !plat::IsHeadlessVideo() && w->sdl;
    switch (command)
    {
        case SW_HIDE:
        {
            w->visible = false;
            if (!real) break;
            // A hidden window that has the keyboard hands it to its owner, as the owner is
            // activated on Windows.
            const bool focused = SDL_GetKeyboardFocus() == w->sdl;
            SDL_HideWindow(w->sdl);
            win32ui::WindowRec* owner = win32ui::Find(w->parent);
            if (focused && owner && owner->sdl && owner->visible)
            {
                g_active = w->parent;
                SDL_SetWindowInputFocus(owner->sdl);
            }
            break;
        }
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

LONG_PTR GetWindowLongPtrA(HWND window, int index)
{
    win32ui::WindowRec* w = win32ui::Find(window);
    return w && index == GWLP_WNDPROC ? reinterpret_cast<LONG_PTR>(w->proc) : 0;
}

LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value)
{
    win32ui::WindowRec* w = win32ui::Find(window);
    if (!w || index != GWLP_WNDPROC || value == 0) return 0;
    std::lock_guard guard(g_lock);
    const LONG_PTR previous = reinterpret_cast<LONG_PTR>(w->proc);
    w->proc = reinterpret_cast<WNDPROC>(value);
    return previous;
}

LRESULT CallWindowProcA(WNDPROC proc, HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(window, msg, wParam, lParam) : 0;
}

HWND GetWindow(HWND window, UINT command)
{
    std::lock_guard guard(g_lock);
    if (command == GW_CHILD)
    {
        const bool desktop = window == GetDesktopWindow();
        for (auto& w : g_windows)
            if (desktop ? !w->child : (w->child && w->parent == window)) return w.get();
        return nullptr;
    }
    if (command != GW_HWNDNEXT) return nullptr;
    const win32ui::WindowRec* from = nullptr;
    for (auto& w : g_windows)
    {
        if (from && w->child == from->child && (!from->child || w->parent == from->parent)) return w.get();
        if (w.get() == window) from = w.get();
    }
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
    win32ui::WindowRec* w = win32ui::Find(window);
    if (!w) return FALSE;
    if (w->invalid) w->proc(window, WM_PAINT, 0, 0);
    return TRUE;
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
    if (w->sdl) SDL_SetWindowTitle(w->sdl, TitleForSdl(text).c_str());
    if (w->child) InvalidateRect(window, nullptr, TRUE);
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

int GetWindowTextLengthA(HWND window)
{
    win32ui::WindowRec* w = win32ui::Find(window);
    return w ? static_cast<int>(w->title.size()) : 0;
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
    const POINT origin = win32ui::ScreenOrigin(window);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point)
{
    win32ui::WindowRec* w = win32ui::Find(window);
    if (!w || !point) return FALSE;
    const POINT origin = win32ui::ScreenOrigin(window);
    point->x -= origin.x;
    point->y -= origin.y;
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

LRESULT DefWindowProcA(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_SETCURSOR)
    {
        // The parent chooses first; else the class cursor in the client area, the arrow
        // elsewhere.
        win32ui::WindowRec* w = win32ui::Find(window);
        if (!w) return FALSE;
        if (w->child && w->parent && SendMessageA(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
        if (LOWORD(static_cast<uintptr_t>(lParam)) != HTCLIENT)
            SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        else if (w->cursor)
            SetCursor(static_cast<HCURSOR>(w->cursor));
        else
            return FALSE;
        return TRUE;
    }
    if (msg == WM_PAINT)
    {
        PAINTSTRUCT paint;
        if (BeginPaint(window, &paint)) EndPaint(window, &paint);
    }
    if (msg == WM_CLOSE) DestroyWindow(window);
    if (msg == WM_NCHITTEST) return HTCLIENT;
    if (msg == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) win32ui::Post(window, WM_CLOSE, 0, 0);
    return 0;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint)
{
    win32ui::WindowRec* w = win32ui::Find(window);
    if (!w || !paint) return nullptr;
    *paint = PAINTSTRUCT{};
    const RECT client{0, 0, w->width, w->height};
    paint->rcPaint = w->invalid ? w->update : client;
    w->invalid = false;
    w->paintQueued = false;
    win32ui::InvalidateChildrenUnder(window, paint->rcPaint);
    HWND top = nullptr;
    const POINT offset = win32ui::CanvasOffset(window, &top);
    win32ui::WindowRec* t = win32ui::Find(top);
    plat::BitmapData* pixels = t ? plat::BitmapFind(t->canvas) : nullptr;
    if (t && (!pixels || pixels->width != t->width || pixels->height != t->height))
    {
        plat::BitmapDelete(t->canvas);
        t->canvas = plat::BitmapCreate(t->width, t->height);
    }
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return nullptr;
    if (t && t->canvas) SelectObject(dc, t->canvas);
    SetViewportOrgEx(dc, offset.x, offset.y, nullptr);
    IntersectClipRect(dc, 0, 0, w->width, w->height);
    for (HWND up = w->child ? w->parent : nullptr; up; up = nullptr)  // children stay inside their parents
        for (win32ui::WindowRec* p = win32ui::Find(up); p && p->child; p = win32ui::Find(p->parent))
        {
            HWND unused = nullptr;
            const POINT at = win32ui::CanvasOffset(p, &unused);
            IntersectClipRect(dc, at.x - offset.x, at.y - offset.y, at.x - offset.x + p->width,
                              at.y - offset.y + p->height);
        }
    if (w->background)
    {
        FillRect(dc, &paint->rcPaint, w->background);
        paint->fErase = FALSE;
    }
    else
        paint->fErase = TRUE;
    paint->hdc = dc;
    return dc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint)
{
    if (paint && paint->hdc) DeleteDC(paint->hdc);
    if (!win32ui::Find(window)) return FALSE;
    HWND top = nullptr;
    win32ui::CanvasOffset(window, &top);
    if (win32ui::WindowRec* t = win32ui::Find(top)) plat::PresentPixels(top, t->canvas);
    return TRUE;
}
