#pragma once
// The media library's stream sounds: their volume and the stop of every playing sound. No
// sound is played here yet: the calls keep what they are given.

#include "win32/types.h"

// Volume of the stream sounds, 0-100 (larger values are held at 100, negative ones at 0).
HRESULT Sorrel_STREAMSND_SetVolume(int volume);
int Sorrel_STREAMSND_GetVolume();
// Stops every playing sound; the count of stops is kept for the callers' checks.
HRESULT Sorrel_AF_Stop();
DWORD Sorrel_AF_GetStopCount();
