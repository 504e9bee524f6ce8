#pragma once
// SBillboardTextPic: one floating number over a unit (damage, healing, ...). The game
// objects fill position, kind, flag, value and unit id; the plate manager ages and draws it.

#include <cstddef>

#include "win32/types.h"

struct SBillboardTextPic
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    int nKind = 0;  // 1-5: the digit pictures; 4 adds a sign and a prefix
    int nFlag = 0;  // 0 when the current player caused it
    int nAlpha = 0;
    int nValue = 0;
    float fAge = 0.0f;
    DWORD dwUnitID = 0;
    DWORD dwStartTime = 0;
    // Words 11 to 14 of the record: the manager sets the last two to 1 and 0 for a new number;
    // nothing reads them.
    int nSpare[4] = {0, 0, 0, 0};
};
static_assert(offsetof(SBillboardTextPic, nKind) == 3 * 4, "the kind is the fourth word");
static_assert(offsetof(SBillboardTextPic, nSpare) + 2 * sizeof(int) == 12 * 4, "the 13th word");
