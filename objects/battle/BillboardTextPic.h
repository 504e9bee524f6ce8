#pragma once
// SBillboardTextPic: one floating number over a unit (damage, healing, ...). The game
// objects fill position, kind, flag, value and unit id; the plate manager ages and draws it.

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
};
