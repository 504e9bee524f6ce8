#pragma once
// Rules of special items that the item manager runs when they are used: attribute points,
// equipment repair and the protection against equipment wear.

#include "win32/types.h"

class CKVItem;
class CKVPlayer;

// The attribute points of an attribute-point item: 0 (nothing added yet); -1 refuses.
int AddAttribPoint(CKVPlayer* player, DWORD excelID);
// Gives the worn equipment (columns 0-16 of the equipment panel, 9 left out) whose wear is
// below a non-zero maximum, and whose attribute 107 is not 3, its full wear back: 1, or 0 for
// a null player.
int RepairEquip(CKVPlayer* player, int panel);
// The stacking factor of a count: 0.0 for 0 and -1; 0.9, 0.8, 0.7, 0.6, 0.5 for 2 to 6;
// 1.0 for every other count.
float ResDownValue(int count);
// Starts the no-wear protection of the item: 1, or 0 for a null player or item.
int ForbReduceWear(CKVPlayer* player, CKVItem* item);
// Whether the player's bags can take `count` pieces of the table ID: 1 for a player until the
// placement rules answer it, 0 for null.
int IsCanPutItem(CKVPlayer* player, int excelID, int count, int flag);
// The user (object ID) uses the item (object ID) on the target (CRID); nothing is used until
// the item-use rules come (0).
int UseKVItem(int userID, int targetCRID, int itemID, int a, int b);
