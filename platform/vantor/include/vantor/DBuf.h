#pragma once
// DBUF: the pixels of a locked surface (a texture's LockSurface): bits, pitch in bytes, the
// locked rectangle's size and the pixel format.

#include <cstdint>

#include "d3d8/D3D8.h"
#include "win32/types.h"

struct DBUF
{
    void* pBits = nullptr;
    INT nPitch = 0;
    UINT uWidth = 0;
    UINT uHeight = 0;
    D3DFORMAT eFormat = D3DFMT_UNKNOWN;

    // The ARGB value of the pixel (x, y) of the locked rectangle; formats without alpha read
    // as opaque. 0 outside the rectangle, without bits or for a format it cannot read
    // (A8R8G8B8, X8R8G8B8, A4R4G4B4, X4R4G4B4, R5G6B5, X1R5G5B5, A1R5G5B5 are read).
    D3DCOLOR GetPixel(int x, int y) const;
};
