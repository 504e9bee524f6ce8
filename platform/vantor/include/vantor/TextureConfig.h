#pragma once
// TEXTURE_CONFIG: how a texture manager turns a picture file into a Direct3D texture and how
// meshes sample it. Eight 32-bit fields, in this order (a default-constructed record keeps
// every picture as it is):
//
//   0 dwMaxSize     largest width or height after loading; 0: the device's limit (4096)
//   1 dwAddressU    texture address mode in u while a mesh draws with it (D3DTADDRESS_*;
//                   0 leaves the device's mode)
//   2 dwAddressV    the same in v
//   3 dwAnisotropy  largest anisotropy while a mesh draws with it; 0 or 1: none
//   4 dwMipLevels   mip levels when the query asks for 0; 0: the whole chain
//   5 fScale        (float) picture size factor, 1.0 unchanged; 0 or below counts as 1.0
//   6 dwReduce      times width and height are halved (never below 1 pixel)
//   7 dwFormat      D3DFORMAT to store when the query asks for 0; 0: A8R8G8B8
//
// Every field travels as its 32-bit value; the record is not stored in files.

#include <cstdint>

#include "win32/types.h"

struct TEXTURE_CONFIG
{
    DWORD dwMaxSize = 0;
    DWORD dwAddressU = 0;
    DWORD dwAddressV = 0;
    DWORD dwAnisotropy = 0;
    DWORD dwMipLevels = 0;
    float fScale = 1.0f;
    DWORD dwReduce = 0;
    DWORD dwFormat = 0;
};
static_assert(sizeof(TEXTURE_CONFIG) == 32, "eight 32-bit fields");
