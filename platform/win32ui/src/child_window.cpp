// Child windows, focus and invalidation.

#include "win32ui/child_window.h"

#include <algorithm>
#include <atomic>

#include "win32ui/pointer.h"
#include "win32ui/window.h"
#include "win32ui/window_pos.h"
#include "window_state.h"

namespace
{
std::atomic<HWND> g_focus{nullptr};

void AddUpdate(win32ui::WindowRec* w, HWND window, const RECT& r)
{
    if (w->invalid)
        w->update = RECT{std::min(w->update.left, r.left), std::min(w->update.top, r.top),
                         std::max(w->update.right, r.right), std::max(w->update.bottom, r.bottom)};
    else
        w->update = r;
    w->invalid = true;
    if (!w->paintQueued)
    {
        w->paintQueued = true;
        win32ui::Post(window, WM_PAINT, 0, 0);
    }
}
}  // namespace

namespace win32ui
{
void InvalidateTree(HWND window, bool children)
{
    InvalidateRect(window, nullptr, TRUE);
    if (!children) return;
    for (HWND child : ChildrenOf(window))
        if (WindowRec* c = Find(child); c && c->visible) InvalidateTree(child, true);
}

void InvalidateChildrenUnder(HWND window, const RECT& update)
{
    for (HWND child : ChildrenOf(window))
    {
        WindowRec* c = Find(child);
        if (!c || !c->visible || c->x >= update.right || c->y >= update.bottom || c->x + c->width <= update.left ||
            c->y + c->height <= update.top)
            continue;
        const RECT part{std::max<LONG>(update.left - c->x, 0), std::max<LONG>(update.top - c->y, 0),
                        std::min<LONG>(update.right - c->x, c->width), std::min<LONG>(update.bottom - c->y, c->height)};
        AddUpdate(c, child, part);
        RequeuePaint(child);
        c->paintQueued = true;
    }
}

HWND KeyTarget(HWND top)
{
    HWND focus = GetFocus();
    HWND owner = nullptr;
    if (focus) CanvasOffset(focus, &owner);
    return focus && owner == top ? focus : top;
}

void ForgetWindow(HWND window)
{
    HWND expected = window;
    g_focus.compare_exchange_strong(expected, nullptr);
    if (GetCapture() == window) ReleaseCapture();
}
}  // namespace win32ui

HWND GetParent(HWND window)
{
    win32ui::WindowRec* w = win32ui::Find(window);
    return w && win32ui::Find(w->parent) ? w->parent : nullptr;
}

int GetDlgCtrlID(HWND window)
{
    win32ui::WindowRec* w = win32ui::Find(window);
    return w && w->child ? w->id : 0;
}

HWND GetDlgItem(HWND parent, int id)
{
    for (HWND child : win32ui::ChildrenOf(parent))
        if (GetDlgCtrlID(child) == id) return child;
    return nullptr;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint)
{
    win32ui::WindowRec* w = win32ui::Find(window);
    if (!w) return FALSE;
    if (!w->child) return SetWindowPos(window, nullptr, x, y, width, height, 0);
    if (repaint && w->visible && w->parent) InvalidateRect(w->parent, nullptr, TRUE);
    w->x = x;
    w->y = y;
    w->width = std::max(width, 0);
    w->height = std::max(height, 0);
    if (repaint && w->visible) win32ui::InvalidateTree(window, true);
    return TRUE;
}

BOOL EnableWindow(HWND window, BOOL enable)
{
    win32ui::WindowRec* w = win32ui::Find(window);
    if (!w) return FALSE;
    const BOOL wasDisabled = w->enabled ? FALSE : TRUE;
    if (w->enabled != (enable != 0))
    {
        w->enabled = enable != 0;
        if (!w->enabled && GetFocus() == window) SetFocus(nullptr);
        w->proc(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    }
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND window)
{
    win32ui::WindowRec* w = win32ui::Find(window);
    return w && w->enabled ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window)
{
    return win32ui::ShownInTree(window) ? TRUE : FALSE;
}

HWND SetFocus(HWND window)
{
    win32ui::WindowRec* w = window ? win32ui::Find(window) : nullptr;
    if (window && !w) return nullptr;
    const HWND old = g_focus.exchange(window);
    if (old == window) return old;
    if (old && win32ui::Find(old)) SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    if (w) w->proc(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return win32ui::Find(old) ? old : nullptr;
}

HWND GetFocus()
{
    const HWND focus = g_focus.load();
    return win32ui::Find(focus) ? focus : nullptr;
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL)
{
    win32ui::WindowRec* w = win32ui::Find(window);
    if (!w) return FALSE;
    AddUpdate(w, window, rect ? *rect : RECT{0, 0, w->width, w->height});
    return TRUE;
}

BOOL ValidateRect(HWND window, const RECT*)
{
    win32ui::WindowRec* w = win32ui::Find(window);
    if (!w) return FALSE;
    w->invalid = false;
    return TRUE;
}

BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL)
{
    win32ui::WindowRec* w = win32ui::Find(window);
    if (!w || !w->invalid) return FALSE;
    if (rect) *rect = w->update;
    return TRUE;
}

namespace plat
{
HBITMAP WindowCanvasOf(HWND window, POINT* origin)
{
    HWND top = nullptr;
    const POINT offset = win32ui::CanvasOffset(window, &top);
    win32ui::WindowRec* t = win32ui::Find(top);
    if (!t || !BitmapFind(t->canvas)) return nullptr;
    if (origin) *origin = offset;
    return t->canvas;
}
}  // namespace plat
