#pragma once
// The program's entry: start-up, the main loop and shutdown.

#include "win32/types.h"

class CGameApp;
class CDeviceData;
class CGlbData;

// How WinMain makes the application object (plain `new CGameApp` unless a host sets another:
// the program's own main for a headless run, the tests for a test module).
using PFN_NEW_GAME_APP = CGameApp* (*)();
extern PFN_NEW_GAME_APP g_pfnNewGameApp;

// The device data of the running program; null outside WinMain.
extern CDeviceData* g_pDeviceData;

// Starts the program, runs its loop and shuts it down. The wParam of the final WM_QUIT, or 0
// when start-up fails (what was made is released again, newest first).
int MirvaneWinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);

// Creates the main window and initialises the system library and the global data; 1 on
// success, 0 on failure.
int InitMainWindow(HINSTANCE instance, int show);

// Failed run steps the loop has counted (never reset).
unsigned GetRunFailureCount();
