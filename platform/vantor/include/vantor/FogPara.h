#pragma once
// The fog parameters of a scene as the 3D library takes them.

#include <cstdint>

struct SFogPara
{
    uint32_t dwColor = 0xFFFFFFFFu;  // ARGB
    uint32_t dwMode = 3;             // Direct3D fog mode (3: linear)
    float fStart = 50.0f;
    float fEnd = 120.0f;
    float fDensity = 0.01f;
};
