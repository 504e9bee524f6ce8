#pragma once
// Rectangles and points as Windows lays them out (32-bit signed fields).

#include "win32/types.h"

struct RECT
{
    LONG left, top, right, bottom;
};

struct POINT
{
    LONG x, y;
};

using LPRECT = RECT*;
using LPPOINT = POINT*;

static_assert(sizeof(RECT) == 16);
static_assert(sizeof(POINT) == 8);
