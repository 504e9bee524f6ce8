#pragma once
// The console's hot keys, pressed in the main window.

#include "win32/types.h"

// The action bound to a key, if any. No key is bound yet.
void HandleHotKey(UINT key);
