#pragma once
// Saving a texture to a file. Only the DDS format (D3DXIFF_DDS) is written, without a
// palette; other formats give D3DERR_INVALIDCALL.
//
// The DDS file written: the magic "DDS " and a 124-byte header (all words little-endian):
//   size 124; flags 0x100F (caps, height, width, pitch, pixel format); height; width;
//   pitch (bytes of a row: width x bytes per pixel); depth 0; mip-map count 0; 11 reserved
//   words 0; the 32-byte pixel format (size 32; flags 0x40 RGB, | 0x1 alpha pixels when the
//   format has alpha, or 0x2 alpha only for A8; four-CC 0; bits per pixel; red, green, blue and alpha masks); caps
//   0x1000 (texture); caps2, caps3, caps4 and a reserved word 0.
// Then the rows of mip level 0, top row first. Formats written: A8R8G8B8, X8R8G8B8,
// R5G6B5, X1R5G5B5, A1R5G5B5, A4R4G4B4, X4R4G4B4, A8; others give D3DERR_INVALIDCALL.

#include "d3d8/D3D8.h"

enum D3DXIMAGE_FILEFORMAT
{
    D3DXIFF_BMP = 0,
    D3DXIFF_JPG = 1,
    D3DXIFF_TGA = 2,
    D3DXIFF_PNG = 3,
    D3DXIFF_DDS = 4,
};

struct PALETTEENTRY
{
    BYTE peRed, peGreen, peBlue, peFlags;
};

// D3D_OK, D3DERR_INVALIDCALL for a missing file name or texture, another file format, a
// palette or an unwritable format, E_FAIL when the file cannot be written.
HRESULT D3DXSaveTextureToFileA(const char* file, D3DXIMAGE_FILEFORMAT format, IDirect3DBaseTexture8* texture,
                               const PALETTEENTRY* palette);
