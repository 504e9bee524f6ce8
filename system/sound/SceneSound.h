#pragma once
// Sounds played in the current scene. No sound emitters are built yet: a sound is not
// played (S_FALSE).

#include "d3d8/D3DXMath.h"
#include "sorrel/SorrelConfig.h"
#include "win32/types.h"

HRESULT PlaySoundInCurrentScene(const D3DXVECTOR3* position, DWORD soundID, int param, ENUM_SORREL_PLAYMODE mode);

// Stops a playing sound; 0xFFFFFFFF stops every one. Nothing plays yet: the last id is kept.
void StopSound(DWORD soundID);
DWORD GetLastStoppedSound();
