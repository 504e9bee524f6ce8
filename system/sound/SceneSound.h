#pragma once
// Sounds played in the world: attenuated over the visible range from the camera and panned
// against its yaw; flat without a camera.

#include "d3d8/D3DXMath.h"
#include "sorrel/SorrelConfig.h"
#include "win32/types.h"

// 1 when nothing was played (a server; a client outside the game or muted; beyond the range),
// else the media library's result.
HRESULT PlaySoundInCurrentScene(const D3DXVECTOR3* position, DWORD soundID, int flag, ENUM_SORREL_PLAYMODE mode);

// Stops a playing sound; 0xFFFFFFFF stops every one. The last id asked for is kept.
void StopSound(DWORD soundID);
DWORD GetLastStoppedSound();
