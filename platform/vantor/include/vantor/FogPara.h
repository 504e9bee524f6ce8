#pragma once
// The fog parameters of a scene as the 3D library takes them. Start and end are fractions
// (0 ≤ start ≤ end ≤ 1) of the range handed to ApplyFog.

#include <cstdint>

#include "win32/types.h"

class IDirect3DDevice8;

struct SFogPara
{
    enum : int32_t
    {
        FT_VERTEX = 0,
        FT_PIXEL = 1,
    };

    int32_t nFogType = FT_VERTEX;
    int32_t bRangeFog = 1;
    int32_t nFogMode = 3;               // D3DFOGMODE (3: linear)
    uint32_t dwFogColor = 0xFFFFFFFFu;  // ARGB
    float fFogStart = 0.5f;
    float fFogEnd = 1.0f;
    float fFogDensity = 0.01f;

    // Turns the device's fog on with these parameters: start and end times `range`, the mode
    // as vertex fog (type 0) or as pixel fog (any other type), the other mode off. The first
    // failing state's result, D3DERR_INVALIDCALL without a device, else S_OK.
    HRESULT ApplyFog(IDirect3DDevice8* device, float range) const;
};
