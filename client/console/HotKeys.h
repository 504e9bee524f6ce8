#pragma once
// The console's keys and the program's hot keys, pressed in the main window.

#include <cstdint>

#include "win32/types.h"

// Runs a line on the console singleton; 0 without a console.
int ExecuteConsoleLine(const char16_t* line);

// The console's own keys (Esc, Ctrl+Alt+grave accent, PgUp/PgDn, Up/Down); 1 when the key
// was consumed: every key while the console is open, the grave accent always. Ctrl+Alt+grave
// accent opens and closes the console only for a developer (System.cfg's [Console]
// Developer=1); for everyone else it is the shortcut table's clear-screen key alone.
int HandleConsoleKey(UINT key);
void SetDeveloperConsole(int on);
int IsDeveloperConsole();

// For every key-down of the main window: the console's keys first, then, when the console
// did not take the key, Ctrl+Shift+P+A (toggles the automatic screenshot), Ctrl+Alt+R (runs
// the console's last line again) and Ctrl+T (logs the clocks).
void HandleHotKey(UINT key);
