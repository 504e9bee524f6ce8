#pragma once
// Item data lookups: the highest level of a skill, the destination of a transfer item, the
// enchant-book check of a panel and a new item of an Excel ID.

#include "win32/types.h"

class CKVItem;
class CKVPlayer;

// Column 2 of the first row of the skill-level table (type 72) whose column 1 is the skill
// ID; -1 without the table or such a row.
int GetSkillMaxLevel(DWORD skillID);
// Scene ID (column 1), x and y (columns 2 and 3) of the transfer table's row (type 51) for
// the item ID. Nothing for a null player or a negative ID; the outputs stay untouched
// without the table or the row.
void GetTransInfoByItemID(CKVPlayer* player, int itemID, int& sceneID, float& x, float& y);
// 1 when an item of the player's panel carries an enchant book, and for bad arguments (a
// null player, panel -1 or a panel above 52); otherwise 0.
int CheckForFM(CKVPlayer* player, int panel);
// A new listed item of the Excel ID (creation kind 0), or null.
CKVItem* CreateNewItem(int excelID);
