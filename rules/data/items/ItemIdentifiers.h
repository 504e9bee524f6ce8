#pragma once
// Item identifiers: an item's Excel ID alone decides which item table holds its row, what
// kind of item it is and how the client shows it. Fixed ID ranges, no table read (but for
// the drop divisor). IDs taken as int are invalid at 0 and below; IDs taken as DWORD are
// compared unsigned, so 0xFFFFFFFF lies in no range.

#include "win32/types.h"

class CExcelTableMng;

// The item-table type of an ID. 6 is never produced.
enum ENUM_ITEM_TABLE_TYPE : int
{
    ITT_NONE = -1,
    ITT_DROP_PACK = 0,     // "DropItemGroup_001"
    ITT_ITEM = 1,          // "item_%d"
    ITT_EQUIP = 2,         // "Equip_%d", equipment and equipment-like items
    ITT_MEDIC = 3,         // "Medic_%d"
    ITT_STUFF = 4,         // "Stuff_%d"
    ITT_GEM = 5,           // "Gem_%d": gems, runes and stamps
    ITT_ITEM_7 = 7,        // "item_%d"
    ITT_MONEY = 8,         // "item_%d"
    ITT_ITEM_9 = 9,        // "item_%d"
    ITT_EQUIP_LIKE = 10,   // "Equip_%d"
    ITT_GHOST = 11,        // "Ghost_%d"
    ITT_NO_TABLE_12 = 12,  // no item table
    ITT_NO_TABLE_99 = 99,  // no item table
    ITT_SOLDIER_SOUL = 111,
    ITT_EQUIP_112 = 112,  // among them the soldier-soul jewelry sets
    ITT_WING = 113,
    ITT_XINGHUN = 114,   // star souls
    ITT_JIANGHUN = 115,  // general souls
    ITT_ZHANHUN = 116,   // war souls; 111 to 116 live in "Equip_%d"
};

// ID / 10000, with 49 -> 41, 58 -> 43 and 59 -> 42; 0 for the IDs 0 and -1.
int GetItemKindByExcelID(int id);

int GetItemTableTypeByItemID(int id);
// The item table of a type; null for a type without one.
CExcelTableMng* GetItemTableByEnum(ENUM_ITEM_TABLE_TYPE type);
// Null for IDs below 1.
CExcelTableMng* GetItemTableByItemID(int id);
// Gem sockets of an equipment item: 6 for kind 41, 3 for kinds 4 to 40 and 43, else 0.
int GetMaxBesetNumByItemID(int id);
// Which gem-effect check applies to an equipment item; -1 for none.
int GetGemEffectCheckIndex(int id);
// The weapon-use state of the two hands (the IDs of equipment positions 5 and 4).
int GetUseWeaponState(int firstHand, int secondHand);
// 1 unless the state of the two hands is 1, 2, 5, 6 or 9.
int IsCanUsedWeaponStateInRide(DWORD firstHand, DWORD secondHand);
// The drop divisor: float column 2 of a drop pack's row, column 31 of an item's row;
// 0.0 when there is none.
float KVD_GetItemDmSet(int id);
int IsRepairEquip(DWORD id);
// 1 for 442,001 to 442,050, 2 for 442,051 to 442,100, else -1.
int GetStoreBoxType(int id);

// Scrolls and stamps, inline: the item record looks both up for every item.
inline int IsScrollItem(DWORD id)
{
    return id >= 490000 && id <= 490029 ? 1 : 0;
}
int IsChiBang_Item(DWORD id);
int IsZhanHunItem(DWORD id);
int IsXiZhanHunItem(DWORD id);
int IsUpdateLevelZhanHunItem(DWORD id);
inline int IsStampItem(DWORD id)
{
    return id >= 495000 && id <= 495043 ? 1 : 0;
}
int IsFuWenItem(DWORD id);
int IsFuWenXiLianItem(DWORD id);

// Decimal digits of the ID (0 past its end): the second (1 to 6 read as 33 to 38), the
// sixth and the third.
int GetSoldierSoulEquipTypeByID(int id);
int GetSoldierSoulSuitByID(int id);
int GetSoldierSoulTraitByID(int id);

// The client's UI item type; -1 for none.
int GetUIItemTypeByID(int id);
int IsLegalExcelLine(int row);

// 1 when a new item's current wear is drawn between 100 and its table value, 0 when the
// table value is kept.
int IsRandomWearItem(DWORD id);
