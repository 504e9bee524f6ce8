#pragma once
// Equipment decomposition: high-grade equipment into promotion stones and soldier souls
// into soldier-soul essences, placed into the decomposition panel (26); and the weighted
// pick of an item from "Equipupdate".

#include "rules/functions/forge/KVFunc_EquipPromote.h"
#include "win32/types.h"

class CKVItem;
class CKVPerson;
class CKVPlayer;

// The decomposition request: 1, or 0 with code 2 (refused or not placed), 11 (slot 0 empty)
// or 15 (a result slot taken).
int DesEquid(CKVPlayer* player, unsigned short& code);
// 1 for an item of item-table type 2 or 10 whose UI type is not 31; null 3, else 0.
int IsGoodsCanDes(CKVItem* item, DWORD& code);
int IsEquidCanDes(DWORD excelId, DWORD& code);
// Whether an item of the Excel ID lies in panel 26; 0 without an operator manager.
int IsDesHaveItem(CKVPerson* person, DWORD excelId, DWORD& code);
// 1 for a soldier soul; the class (1, 2, 3 or 6) of equipment of attribute 14 at least 81
// with five of the flags 16-23; else 0.
int IsEquidCanDesEx(CKVItem* item);
// 1 when at least `count` of the additional-effect flags 16-23 are set.
int IsHaveSubEffectFlagNum(CKVItem* item, int count);
// The Excel IDs of the results: 1 when the item yields something.
int DesStoneReturn(CKVItem* item, DWORD& stone1, DWORD& stone2, unsigned short& code);
void ReturnStoneIDByStoneType(DWORD kind, EEquidDesStone type, DWORD& stone1, DWORD& stone2);
// The stone of that type for an equipment kind (the last row's when no row lists the kind).
DWORD GetStoneIDByEquidKind(DWORD kind, EEquidDesStone type);
// The second-stone roll over "StoneProOddsExc" (row 1 for `row` 6, else row 0): 0, 2 or 3.
int GetDesExtraStoneType(EEquidDesStone type, int row);
// Creates and places the results into panel 26, all or none: 1 when placed.
int CreateDesItem(CKVPlayer* player, DWORD stone1, DWORD stone2, unsigned char collFlags);
// An item ID of the "Equipupdate" row whose column 1 is `id`, by the "GLB" weights "ProOne"
// to "ProFive"; 0 without table, row or pick.
DWORD GetRandItemID(DWORD unused, DWORD id);
