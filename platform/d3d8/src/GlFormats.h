#pragma once
// OpenGL names for the texture formats.

#include <cstdint>

#include "d3d8/D3D8Enums.h"

namespace d3d8impl
{
struct GlFormat
{
    uint32_t internal = 0;
    uint32_t format = 0;
    uint32_t type = 0;
    // The format has no alpha: sampling and read-back give an opaque alpha.
    bool opaque = false;
};

// False for formats that are no colour texture.
bool GlFormatOf(D3DFORMAT format, GlFormat* out);
}  // namespace d3d8impl
