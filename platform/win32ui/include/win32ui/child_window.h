#pragma once
// Child windows, focus, invalidation and window pixels.
//
// Mouse messages go to the shown, enabled child under the pointer (the deepest one, the
// last created on top) in its client coordinates, or to the window that holds the capture
// (SetCapture) in its coordinates. Key and character messages go to the focus window when
// it lies in the window SDL names, else to that window.

#include "win32/bitmap.h"
#include "win32/rect.h"
#include "win32/types.h"

// The parent of a child, the owner of a popup; null for others.
HWND GetParent(HWND window);
// A child's control id; 0 for others.
int GetDlgCtrlID(HWND window);
// The first child of `parent` with the id; null when none.
HWND GetDlgItem(HWND parent, int id);
// Moves and sizes a window (a child: in its parent's client area) and, when asked, repaints
// it and what it left.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// Enables or disables a window (WM_ENABLE when it changes); answers whether it was disabled.
inline constexpr UINT WM_ENABLE = 0x000A;
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
// Shown, with all its parents.
BOOL IsWindowVisible(HWND window);

// Focus: SetFocus sends WM_KILLFOCUS (wParam: the new focus) to the window that had it and
// WM_SETFOCUS (wParam: the old focus) to the new one and answers the old one; a null window
// takes the focus away; an unknown window changes nothing and answers null.
HWND SetFocus(HWND window);
HWND GetFocus();

// Adds the rectangle (the whole client area for null) to the window's update rectangle
// (their bounding box) and queues one WM_PAINT for it; ValidateRect empties it.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* rect);
// Whether the window has an update rectangle, and the rectangle.
BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase);

namespace plat
{
// The bitmap holding a window's painted pixels (its top-level window's) and the window's
// client origin in it; null before the first BeginPaint of its top-level window.
HBITMAP WindowCanvasOf(HWND window, POINT* origin);
}  // namespace plat
