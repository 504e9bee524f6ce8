#pragma once
// Whether a person may use, equip, drop or store an item, checked alike on client and
// server from the item tables and the values the caller passes. Refusals give the codes
// the client shows: -1 to -17 for equipping, -1001 to -1007 for using.

#include "win32/types.h"

class CKVPerson;

// The number of elements of an equip request: the short form and the form with six sockets.
inline constexpr int KV_EQUIP_REQUEST_SHORT = 17;
inline constexpr int KV_EQUIP_REQUEST_LONG = 20;

// Whether a profession (0 to 5) meets an item's profession requirement (0 to 12). The code
// is written first, also on success: 1 for requirement 0, else the requirement's code
// (-8 to -11, -14 to -16; -17 for an unknown requirement).
int EX_IsItemProLegal(int requirement, int profession, int& errorCode);
// 1 when the item's flag word (column 21) has bit 1 clear; 0 without a table or row.
int EX_IsCanDropItem(int itemID);
// 1 when column 46 of the item's row is not 0; 0 for a negative ID or without a row.
int EX_IsCanStoreInDepot(DWORD itemID);
// Revive items (UI type 6) only when dead, other items only when alive, then the level,
// attribute 173 and profession requirements and, for a revive item, the city battle.
int EX_IsCanUseItem(int itemID, int dead, int level, int attr173, int profession, int& errorCode, CKVPerson* person);
// Checks an equip request of 17 or 20 elements (level, four attributes, profession, -,
// attribute 173, wear, level bound, four attribute needs, gem level bounds) against the
// item's equipment row.
int EX_IsCanEquip(int itemID, const int* request, int count, int& errorCode);
// No rule for setting gems lives here: always -1.
int EX_IsCanBeset(int, int, int, int);
