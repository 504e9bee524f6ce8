#pragma once
// Improving hireling items in the hireling panel: compounding, red compounding, scoring and
// awakening. Game server only; the codes travel to the client in reply 13790.

#include <cstdint>

#include "win32/types.h"

class CKVItem;
class CKVPlayer;

// Item roles by Excel ID.
inline constexpr DWORD HIRELING_SYMBOL_COMPOUND = 423006;
inline constexpr DWORD HIRELING_SYMBOL_SCORE = 423023;
inline constexpr DWORD HIRELING_SYMBOL_RED = 423106;
inline constexpr DWORD HIRELING_GUARD_MAIN = 423007;  // a failure keeps the main hireling
inline constexpr DWORD HIRELING_GUARD_BOTH = 423017;  // a failure keeps both, always used up
inline constexpr DWORD HIRELING_AWAKEN_ITEM = 440818;
inline constexpr DWORD HIRELING_AWAKEN_ITEM_EX = 440821;

enum ENUM_HOUSECARL_OPTIMIZETYPE : int
{
    HOUSECARL_OPTIMIZE_COMPOUND = 1,
    HOUSECARL_OPTIMIZE_SCORE = 2,
};

int KV_Housecarl_IsHireSymbol(DWORD excelID);
int KV_Housecarl_IsScoreSymbol(DWORD excelID);
int KV_Housecarl_IsRedComSymbol(DWORD excelID);
int IsCompoundItem(DWORD excelID);
int IsCompoundItemEx(DWORD excelID);

// By the symbol in slot 5: scoring, compounding or red compounding; 137 without an item in
// slot 5, 0 for another item. The four request values are not read.
WORD KV_Housecarl_Optimize(CKVPlayer* player, const int32_t* values);
WORD DoHousecarlScore(CKVPlayer* player, const int32_t* values);
WORD DoHousecarlHireCompound(CKVPlayer* player, const int32_t* values);
// Inputs are consumed only once the result is placed (146 with nothing lost otherwise).
WORD DoHousecarlRedCompound(CKVPlayer* player, const int32_t* values);
// Awakening: 1, -1 (an item missing), -88 (phase below 5) or -89 (440818 on an awakened
// record). With `given` the hireling is `item` and no compound item is needed.
int DoHousecarlCompoundEx(CKVPlayer* player, int hirelingID, int compoundID, int given, CKVItem* item,
                          unsigned collection);

// 1 for a record that is neither summoned nor fused (a missing record is made first).
int KV_IsCanCompound(CKVItem* item);
// 119 for a summoned or fused main, else 131 when both are awakened, else 134.
WORD KV_IsCanScore(CKVItem* main, CKVItem* material);
int KV_Attrib_Housecarl_FitHousecarl(int mainPhase, int materialPhase);
int KV_Attrib_Housecarl_MixIsOK(CKVItem* main, CKVItem* material);
// Gain tier 1-3 by level per phase (a phase of 0 counts as 1); 0 for null.
int KV_Attrib_Housecarl_MixProbability(CKVItem* main);
// Adds the tier's share of the material's points to the main's base points: the tier.
int KV_Attrib_Housecarl_MixHire(CKVItem* main, CKVItem* material);
// Main effects matched by kind with unused material effects (each of the 32 used once).
WORD KV_Housecarl_AttributeMatching(CKVItem* main, CKVItem* material);
// The level, matching and score limits of scoring by star band; a failure tells the limits.
int KV_Housecarl_AttributeLimit(CKVPlayer* player, CKVItem* main, CKVItem* material, WORD matching);
float KV_Housecarl_GetScoreByCompose(CKVItem* main, CKVItem* material);
int KV_Housecarl_LevelLimitByDB(CKVItem* item, ENUM_HOUSECARL_OPTIMIZETYPE type);
