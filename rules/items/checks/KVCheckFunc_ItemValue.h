#pragma once
// Item value formulas shared by client and server: NPC prices and repair costs, the value of
// an item effect with its hero-star bonus, stack piece counts, wear shown to the client and
// an item's son level.

#include <cstdint>

#include "win32/types.h"

// What KVD_CalcItemMoney computes; any other value gives the bare item value.
enum ENUM_ITEMVALUECALCTYPE : int
{
    ITEMVALUECALC_NPC_SELL = 0,  // the price an NPC sells the item for
    ITEMVALUECALC_NPC_BUY = 1,   // the price an NPC pays for it
    ITEMVALUECALC_MEND = 2,      // the repair cost
};

// The money of an item from its table row, marked property slots (bits 16 to 23 of the
// flag word), pieces, wear and the rate. At least 1, but for the items of item-table
// type 7 bought or sold, which take count x price / stack rounded and no minimum.
int KVD_CalcItemMoney(DWORD itemID, DWORD flags, int count, int wear, int wearMax, int fullStackWear, float rate,
                      int calcType);

// 1 for the properties whose effect values are whole numbers (40-43, 60-62, 78, 110, 111).
int IsIntegerEffectProp(int prop);

// The value of an effect by value kind (-1 n; 0, 2 n x base; 1, 3 the seeded growth plus
// n x base; others 0), rounded half away from zero for kinds -1, 2, 3 on the whole-number
// properties, plus the hero-star bonus for slot codes 16 to 20 and 1 to 30 stars.
float CalculateEffectValue(int kind, int n, signed char seed, float base, float growth, int prop, int slotCode,
                           int subEffectID, unsigned char heroStars, unsigned long itemID);
// As CalculateEffectValue, the kind's value passed through the score curve of the
// property for score `score`, without a hero-star bonus.
float CalculateEffectValueEx(int kind, int n, signed char seed, float base, float growth, int prop, int score);
// The hero-star bonus of a slot type 1 to 5 for a sub-effect: A per star up to 20 stars,
// B per star from 21 to 30; 0 past 30 stars or for an unknown slot type or sub-effect.
double SynthHeroStar(int slotType, int subEffectID, int heroStars);

// The pieces of a wear-counted stack that still hold wear.
int EX_GetItemContainNum(int wear, int fullStackWear, int count);
// Wear as the client shows it: (wear + 99) / 100, truncated.
int GetClientWear(int wear);
// The son level of a number of marked property slots: 5 -> 3, 4 -> 2, 1 to 3 -> 1, else 0.
int GetItemSonLevel(int marks);
// GetItemSonLevel of the number of bits set among bits 16 to 23.
int GetItemSonLevelByFlag(DWORD flags);
