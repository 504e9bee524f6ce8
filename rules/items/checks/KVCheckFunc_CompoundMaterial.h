#pragma once
// The compound's material and equipment rules: Excel-ID ranges of special materials,
// hero-star equipment and clear goods, colour grades and their conversions, the position and
// odds grade a clear-goods item addresses, and the odds rolls. All ranges include both ends.

#include "win32/types.h"

class CKVItem;

// A group-effect position of an item: 0-6 ordinary clear goods, 1-2 scrolls, 7 enchanting
// scrolls, 8 the new clear goods of the highest grade.
enum EqualEffectPos : int
{
    EQUAL_EFFECT_POS_0 = 0,
    EQUAL_EFFECT_POS_1 = 1,
    EQUAL_EFFECT_POS_2 = 2,
    EQUAL_EFFECT_POS_3 = 3,
    EQUAL_EFFECT_POS_4 = 4,
    EQUAL_EFFECT_POS_5 = 5,
    EQUAL_EFFECT_POS_6 = 6,
    EQUAL_EFFECT_POS_FMS = 7,
    EQUAL_EFFECT_POS_NEW = 8,
};

// An odds grade: 0 the hardest, 4 the easiest.
enum EqualEffectOdds : int
{
    EQUAL_EFFECT_ODDS_0 = 0,
    EQUAL_EFFECT_ODDS_1 = 1,
    EQUAL_EFFECT_ODDS_2 = 2,
    EQUAL_EFFECT_ODDS_3 = 3,
    EQUAL_EFFECT_ODDS_4 = 4,
};

// How a compound removes the panel's materials.
enum ENUM_COMPOUND_LGC_TYPE : int
{
    COMPOUND_LGC_REMOVE_ALL = 0,
    COMPOUND_LGC_KEEP_LISTED = 1,
};

// Range predicates: 1 inside, else 0.
int IsHallmarkItem(DWORD id);
int IsMingStuff(DWORD id);
int IsJiangStuff(DWORD id);
int IsSusTycoonFlagItem(DWORD id);
int IsCompoundItem423286(int id);
int IsCompoundItem423287(int id);
int IsCompoundItem443441Or443512(DWORD id);
int IsHaveHeroStarCheck(int id);
// 0 first for talismans and set gems.
int IsHaveClearGoods(int id);
int IsHaveNewClearGoods(int id);
int IsHaveClearGoodsForScroll(int id);
int IsHclEquid(int id);
int IsHeroStarEquip(int id);
int IsHeroSBStarEquip(int id);

// 1 for the tycoon materials (single set to 1 for 423177-423181, else untouched); otherwise
// single becomes 0 and the answer 0.
int IsSusTycoonCom(DWORD id, int& single);
// 1 with single set to 1 for the hero-star materials; otherwise 0, single untouched.
int CheckCompoundMaterialId(DWORD id, int& single);
// The SB weapon grade 1-4, 0 for none.
DWORD IsHeroSBWEquip(DWORD id);
// Draws r over 1-100, then 1 when r is within the grade's threshold; 0 for an unknown grade.
int SBWBeta(int grade);
// 0 yellow, 1 red, 2 purple, -1 no colour.
int IsEquidColor(int id);
int IsSBEquidColor(int id);
// The yellow ID a red hero-star ID turns into.
DWORD GetYellowEquidId(int id, int single);
// The white ID of a coloured hero-star ID; 0 for none.
DWORD ReturnColorsToWhite(int id, int colour, int single);

// Decode a clear-goods ID: 1 with pos and odds written, else 0 with both untouched.
int PropEffectId(int id, EqualEffectPos& pos, EqualEffectOdds& odds);
int PropEffectNewId(int id, EqualEffectPos& pos, EqualEffectOdds& odds);
int PropEffectIdForScroll(int id, EqualEffectPos& pos, EqualEffectOdds& odds);
// pos 7 for the IDs of the kind; an unknown kind answers the kind itself. odds is never written.
int PropEffectIdForFMS(int id, EqualEffectPos& pos, EqualEffectOdds& odds, int kind);

// Whether the item carries a group effect at the position; 0 for null.
int IsHaveGroupEffect(CKVItem* item, EqualEffectPos pos);
// Whether the clear goods apply to the item.
int EqualId(int clearId, CKVItem* item, EqualEffectPos& pos, EqualEffectOdds& odds);

// One roll each over 1-100; a grade outside 0-4 fails.
int GetClearEquidProp(EqualEffectOdds grade);
int GetClearFMSProp(EqualEffectOdds grade);
int GetClearEquidPropEx(EqualEffectOdds grade);
