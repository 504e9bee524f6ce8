#pragma once
// Screen metrics and the place and size of top-level windows.
//
// A window's rectangle is its client area on the screen (the layer draws no frame). Under a
// headless video driver the new place and size are only recorded.

#include <cstdint>

#include "win32/rect.h"
#include "win32/types.h"

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;

inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;

inline constexpr UINT SWP_DEFERERASE = 0x2000;

inline const HWND HWND_TOP = nullptr;
// Any other placement in the z order is taken as HWND_TOP.
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(static_cast<intptr_t>(-2));

// SM_CXSCREEN and SM_CYSCREEN: the size of the first display (1024 x 768 when headless or
// when no display can be asked, as without DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER);
// 0 for any other index.
int GetSystemMetrics(int index);

// Moves and sizes a window (a child in its parent's client area). SWP_NOMOVE keeps the place,
// SWP_NOSIZE the size; without SWP_NOZORDER the window is raised (a child over its siblings).
// FALSE for an unknown window.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);

// The window's rectangle in screen coordinates.
BOOL GetWindowRect(HWND window, LPRECT rect);
