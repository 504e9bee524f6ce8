#pragma once
// Sounds of the interface.

#include "sorrel/SorrelConfig.h"
#include "win32/types.h"

// Plays an interface sound, flat, keeping it as the last interface sound; 1 without playing
// while muted or on a server.
LONG PlaySoundInUI(DWORD soundID, int loop, ENUM_SORREL_PLAYMODE mode);
