#pragma once
// Equipment promotion: stars 0-20 raised one at a time with promotion stones from the
// promotion panel (25), a failed roll costing a star or the piece unless a protective symbol
// lies in slot 6; the "StoneCondition" lookups that the client also uses for fee and odds.

#include "win32/types.h"

class CKVItem;
class CKVPerson;
class CKVPlayer;

// Stone types: the five stone columns of "StoneCondition", 6 the second stone family (the
// first three columns' stones plus 1000).
enum EEquidDesStone : int
{
    EQUID_DES_STONE_NONE = 0,
    EQUID_DES_STONE_1 = 1,
    EQUID_DES_STONE_2 = 2,
    EQUID_DES_STONE_3 = 3,
    EQUID_DES_STONE_4 = 4,
    EQUID_DES_STONE_5 = 5,
    EQUID_DES_STONE_6 = 6,
};

// The promotion request: 1 when the equipment gained a star, else 0 with the reply code
// (13 success, 5 failed roll, else the refusal).
int ProEquid(CKVPlayer* player, unsigned short& code);
// 1 when the item may be promoted; null 3, wrong table or UI type 31 0, 20 stars 19.
int IsGoodsCanPro(CKVItem* item, unsigned short& code);
int IsEquidCanPro(DWORD excelId, unsigned short& code);
int IsProSuccessByProStar(CKVItem* item, int& odds, DWORD* ids, DWORD count);
int GetOddsByStoneID(DWORD stoneId, int& odds);
// Whether items of every listed Excel ID and of the symbol lie in panel 25 (code 3 when one
// is missing); 1 without an operator manager.
int IsProHaveItem(CKVPerson* person, DWORD* itemIds, DWORD count, DWORD symbolId, DWORD& code);
int IsHaveKeepSym(CKVPerson* person, DWORD symbolId);
// Raises (`up` 1, never past 20; a level above 20 stays) or lowers (never below 0) the star
// level and re-sends the item as one of panel 25. Always 1.
int ChangeProItem(CKVPlayer* player, CKVItem* item, DWORD count, int up);
// The base odds and fee of the "StoneCondition" row of the star and kind: 1 when found; else 0
// with the cells of the last row read.
int GetEquidOddsByStar(unsigned char star, DWORD kind, DWORD& fee, DWORD& odds);
// The added odds of the stone at the star (the +1000 family for class 6); 0 with `type`
// untouched when no row lists it.
DWORD GetStoneOddsByExcID(unsigned char star, DWORD stoneId, EEquidDesStone& type, int equipClass);
// The highest star below 20 at which the stone has odds; 0 when none.
DWORD GetStoneMaxProStar(DWORD stoneId);
// Attribute 6 of the item with that object ID; 0 for no item.
EEquidDesStone ReturnStoneTypeByItemID(DWORD objectId);
// Lost-item line 1006, then the item deleted.
void DeleteEquid(CKVPlayer* player, CKVItem* item);
// Destroyed on draws 0-20 of 0-100, else one star less.
void DownStarOrDelteEquid(CKVPlayer* player, CKVItem* item, unsigned short& code);
// Lost-item line 1005, then the object deleted as an item.
void DeleteSymbol(CKVPlayer* player, DWORD objectId);
// Each listed object that exists: lost-item line 1006, then deleted.
void DeleteStuff(CKVPlayer* player, DWORD* objectIds, int count);
