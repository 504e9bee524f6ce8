#pragma once
// SSubTexInfo: one cell of a texture cut into a square grid of equal cells.
//
// The kind is the number of cells per side (at least 1), the two values the cell's column
// and row from the top-left corner. CalcTexCoordinate gives a corner of the cell in texture
// coordinates: 0 bottom-left, 1 bottom-right, 2 top-right, 3 top-left (counter-clockwise
// on the screen, starting at the bottom-left). A column or row outside the grid is clamped
// into it.

#include <cstdint>

#include "win32/types.h"

struct SSubTexInfo
{
    static constexpr DWORD NO_TEXTURE = 0xFFFFFFFF;

    DWORD dwTexID = NO_TEXTURE;
    int32_t nValueA = 0;  // column
    int32_t nValueB = 0;  // row
    int32_t nKind = 1;    // cells per side

    void Set(DWORD texID, int a, int b, int kind);
    // Corner 0-3 of the cell (others act as 0) into u, v.
    void CalcTexCoordinate(int corner, float& u, float& v) const;
};
