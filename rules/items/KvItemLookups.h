#pragma once
// Items classified by Excel ID or by their flag and class attributes, the configured hair,
// wash-point and forge items, 64-bit packing of two ints, and the star-soul (XingHun) plate
// positions, types, levels and plate effects.

#include <cstdint>

#include "win32/types.h"

class CKVObject;

// The configured item IDs ("ItemHairExcelID", "ItemWashPointExcelID", "ItemForgeExcelID");
// -1 when not configured, which no item uses.
int IsRoleHairExcelID(DWORD id);
DWORD GetRoleHairExcelID();
int IsWashPointItemExcelID(DWORD id);
DWORD GetWashPointItemExcelID();
int IsForgeItemExcelID(DWORD id);
DWORD GetForgeItemExcelID();

// Low and high 32 bits of a 64-bit int; null pointers are left alone.
void SetInt64ByTowInt(int low, int high, int64_t* out);
void GetTowIntFromInt64(int64_t value, int* low, int* high);

// Bit 2 of item attribute 98 when bits 0 and 1 are both set: the item belongs in the
// special item panel. 0 for null or an object that is no item.
int IsSpecialBagItem(CKVObject* item);
// IsSpecialBagItem of the item with that object ID; 0 when there is none.
int IsItemStateFlagSet(int objectID);
// 1 when there is no such item or bit 1 of its attribute 98 is clear, else 0.
int CheckItemStateFlags(int objectID);
// The item's class (attribute 24) is 3, 4 or within 1 to 9; 0 for null or no item.
int IsItemClass3(CKVObject* item);
int IsItemClass3ByID(int objectID);
int IsItemClass4(CKVObject* item);
int IsItemClass1To9(CKVObject* item);
int IsItemClass1To9ByID(int objectID);
// Gift bags: 443,673 to 443,683 and 443,801 to 443,999.
int IsGiveGiftBag(DWORD id);
// Soldier bags: 443,665 to 443,672 and 443,684 to 443,800.
int IsSoldierBag(DWORD id);

// Position page x 3 + slot of the 3 x 3 star plate; -1 outside pages and slots 0 to 2.
int GetXingHunPos(int page, int slot);
// The star-soul type 1 to 5 of an Excel ID; -1 outside their ranges.
int GetXingHunType(DWORD id);
// The star soul's level (column 1 of its upgrade row); -1 without table or row.
int GetXingHunLevel(DWORD id);
// The plate-data key of a plate and level: the key of the first row of the plate whose
// level is at least the given one, less one when that level is higher; -1 below level 1,
// without the table or without such a row.
int GetXingPanEffectEcxleID(int plateID, int level);
