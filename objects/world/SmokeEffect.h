#pragma once
// Effect_BirthSmoke: puffs of smoke as short-lived billboard air objects (type 2200) around a
// point, drifting with the weather's wind.

#include "d3d8/D3DXMath.h"
#include "win32/types.h"

class CScene;

enum ENUM_EFFECT_SMOKE_TYPE : int32_t
{
    EFFECT_SMOKE_PLAIN = 0,
    EFFECT_SMOKE_DARK = 1,
    EFFECT_SMOKE_DUST = 3,
};

// 1 off the client or without a scene; else the result of the last puff (S_OK for none).
// Without a speed each puff drifts a little further out than the one before.
HRESULT Effect_BirthSmoke(ENUM_EFFECT_SMOKE_TYPE kind, CScene* scene, const D3DXVECTOR3* pos, float radius, DWORD count,
                          float scaleA, float scaleB, float scalingRate, float aniSpeed, const D3DXVECTOR3* speed);
