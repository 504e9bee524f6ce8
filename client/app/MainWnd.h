#pragma once
// The client's main window: its class, its procedure and the close request.

#include <cstdint>

#include "win32/types.h"
#include "win32ui/window.h"

// The window style of a windowed start: visible, caption, system menu, minimise box.
inline constexpr DWORD kMainWindowedStyle = 0x10CA0000u;

// Registers the class "Mirvane" and sets the configuration's window style (a popup for a
// full-screen start) and extended style; returns the class atom.
ATOM RegisterMainWindowClass(HINSTANCE instance);

// The main window's procedure: every message not answered at once goes to the global
// message pool, then to the console, the application and the 3D library.
LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Non-zero when the in-game system menu takes the close request over (it asks first).
int AskExitOnClose();

// The last mouse position in the main window's client area.
extern int32_t g_nLastMouseX;
extern int32_t g_nLastMouseY;
