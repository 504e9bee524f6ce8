#pragma once
// Small records embedded in an item's update record or kept beside it. Each is packed and
// travels in the order of its fields.

#include <cstddef>
#include <cstdint>

#include "win32/types.h"

class CBXArchive;

#pragma pack(push, 1)
// Jewelry-set appends of an item.
struct SJewelrySets_Appends
{
    int32_t nValue[2];
    DWORD dwValue[10];   // effect id and value of the first append, then of the second, then six more
    uint8_t byValue[5];  // open flags of the two appends, then three more
    WORD wLevel[2];      // levels of the two appends

    SJewelrySets_Appends() { Clear(); }
    void Clear();
    // Always 1.
    int Serialize(CBXArchive& ar);
};

// Effects of a jewelry set.
struct SJewelrySetsEffects
{
    struct SEffect
    {
        DWORD dwEffectID;
        float fValue;
    };
    DWORD dwValue[3];
    SEffect sEffect[4];

    SJewelrySetsEffects() { Clear(); }
    void Clear();
    // Always 1.
    int Serialize(CBXArchive& ar);
};

// XingHun record: one 64-bit value as two words, the low word first.
struct SKVXingHunInfo
{
    DWORD dwValue[2];

    SKVXingHunInfo() { Clear(); }
    void Clear();
    // Always 1.
    int Serialize(CBXArchive& ar);
};

// JiangHun record.
struct SKVJiangHunInfo
{
    int32_t nValue[8];

    SKVJiangHunInfo() { Clear(); }
    void Clear();
    // Always 1.
    int Serialize(CBXArchive& ar);
};

// Soldier soul: level, a 64-bit value as two words (low first), five counters.
// A level of -1 means the item has none.
struct SKVSoldierSoul
{
    int32_t nLevel;
    DWORD dwExp[2];
    int32_t nValue[5];

    SKVSoldierSoul() : nLevel(0), dwExp{0, 0}, nValue{0, 0, 0, 0, 0} {}
    // Level and both words to -1; the five counters stay.
    void Clear();
    // Always 1.
    int Serialize(CBXArchive& ar);
};
#pragma pack(pop)

static_assert(sizeof(SJewelrySets_Appends) == 57);
static_assert(offsetof(SJewelrySets_Appends, dwValue) == 8);
static_assert(offsetof(SJewelrySets_Appends, byValue) == 48);
static_assert(offsetof(SJewelrySets_Appends, wLevel) == 53);
static_assert(sizeof(SJewelrySetsEffects) == 44);
static_assert(offsetof(SJewelrySetsEffects, sEffect) == 12);
static_assert(sizeof(SKVXingHunInfo) == 8);
static_assert(sizeof(SKVJiangHunInfo) == 32);
static_assert(sizeof(SKVSoldierSoul) == 32);
static_assert(offsetof(SKVSoldierSoul, dwExp) == 4);
static_assert(offsetof(SKVSoldierSoul, nValue) == 12);
