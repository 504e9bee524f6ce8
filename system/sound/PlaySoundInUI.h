#pragma once
// Sounds of the interface.

#include "sorrel/SorrelConfig.h"
#include "win32/types.h"

// Plays a UI sound; 1 without playing while sound is off or the game does not allow it.
LONG PlaySoundInUI(DWORD soundID, int loop, ENUM_SORREL_PLAYMODE mode);
