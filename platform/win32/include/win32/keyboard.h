#pragma once
// The keyboard state table: one byte per virtual key (bit 7: the key is down; bit 0: the
// toggle of Caps Lock and the like). The window layer writes it as key and mouse-button
// events arrive; tests set it directly.

#include "win32/types.h"

using PBYTE = BYTE*;

// Copies the 256 bytes of the table; FALSE for a null buffer.
BOOL GetKeyboardState(PBYTE state);
// Replaces the table; FALSE for a null buffer.
BOOL SetKeyboardState(const BYTE* state);

namespace plat
{
// One key of the table: down sets bit 7, up clears it; a press of a toggle key (Caps Lock,
// Num Lock, Scroll Lock) flips bit 0. Keys above 255 are ignored.
void SetKeyDown(UINT virtualKey, bool down);
// Every key up and untoggled.
void ClearKeyboardState();
}  // namespace plat
