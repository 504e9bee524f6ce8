#pragma once
// GDI handle types and the store of bitmaps that the GDI layer draws into and the cursor
// layer reads: 32-bit pixels 0x00RRGGBB (0xAARRGGBB where alpha matters), rows top-down.

#include <cstdint>
#include <vector>

#include "win32/types.h"

using HDC = void*;
using HGDIOBJ = void*;
using HBITMAP = void*;
using HFONT = void*;
using HICON = void*;
using HCURSOR = void*;
using COLORREF = DWORD;  // 0x00BBGGRR

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b)
{
    return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c)
{
    return BYTE(c);
}
constexpr BYTE GetGValue(COLORREF c)
{
    return BYTE(c >> 8);
}
constexpr BYTE GetBValue(COLORREF c)
{
    return BYTE(c >> 16);
}

namespace plat
{
struct BitmapData
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // width x height, zeroed at creation
};

// A new zeroed bitmap; null for a side of 0 or less or above 16384, or more than 2^26
// pixels.
HBITMAP BitmapCreate(int width, int height);
// The bitmap of a handle, null for a handle that is not a live bitmap.
BitmapData* BitmapFind(HBITMAP bitmap);
// False for a handle that is not a live bitmap.
bool BitmapDelete(HBITMAP bitmap);
}  // namespace plat
