#pragma once
// Mouse capture, the desktop window, the asynchronous key state and the double-click time.

#include "win32/types.h"

// The window that receives the mouse while captured; SetCapture answers the previous one.
// With a real SDL window SDL captures the mouse as well.
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();
// A fixed handle that stands for the desktop (it is no window of this layer).
HWND GetDesktopWindow();
// Bit 15 set while the key is down in the keyboard state table that the window layer
// writes (win32/keyboard.h); 0 for keys outside 0-255.
SHORT GetAsyncKeyState(int virtualKey);
// Milliseconds between the clicks of a double click: 500 until SetDoubleClickTime changes
// it (0 restores 500).
UINT GetDoubleClickTime();
BOOL SetDoubleClickTime(UINT milliseconds);

namespace plat
{
// Queues the event SDL gives when the mouse moves to (x, y) of a top-level window's client
// area, as a person moving it would; the message loop takes it in. FALSE for a window without
// an SDL window.
BOOL MouseTest_MoveTo(HWND window, int x, int y);
}  // namespace plat
