#pragma once
// Rules of special items that the item manager runs when they are used: attribute points,
// equipment repair and the protection against equipment wear.

#include "win32/types.h"

class CKVItem;
class CKVObject;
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
// Starts the player's protection against wear for the seconds of the item's table row
// (column 18): 1 (message 13391 {128, low and high 16 bits}); 0 for a null player or item, an
// item without a table row, or a protection already running (message 13808 {4, 0}).
int ForbReduceWear(CKVPlayer* player, CKVItem* item);
// The local weekday (0 Sunday to 6 Saturday, -1 without a local time) into `weekday`, and
// bit `weekday` of "REDUCEEQUIPWEAR" "ReduceEquipWear" (0 for -1).
int IsReduceEquipWear(int& weekday);
// Whether the player's bags can take `count` pieces of the table ID: 1 at the first page of
// the item's kind of bag that takes them, else 0 (also for a non-player, an unknown ID, or
// panel 15 without a horse). The trial item is destroyed on every path.
int IsCanPutItem(CKVObject* object, int excelID, int count, int panel);
// Whether new items of the kinds (1 to 30, each count at most 200 single items) fit into the
// bags at once: the ordinary ones together on one bag page, the special-bag ones on one
// special-bag page. The panel is not used. Trial items are destroyed on every path.
int IsCanPutItem(CKVObject* object, int kinds, const int* excelIDs, const int* counts, int panel);

// Whether the user may use the object (an item it holds, or a skill) on the target at (x, y):
// 1; -1 for user or object -1, -2 without an operator manager (always in the client), -3 the
// user is no person, -4 no object, -5 neither item nor skill, -7 the item is not held, the
// item manager's refusal, or the skill checks' codes minus 100 (a skill), 200 or 300 (the
// skill an item casts).
int IsCanUseKVItem(int userID, int targetID, int objectID, int x, int y);
// Checks, then uses the object: 1; the check's code minus 1000; -2; the skill use's code minus
// 2000 (an item's skill) or 3000 (a skill). An item is used whatever its use answers.
int UseKVItem(int userID, int targetID, int objectID, int x, int y);
// Ends the NPC dialogues that players hold with a busy NPC about to fight (message 1090 asks
// the host for the persons around it; each gets notice 13372 {20, 0}): 1, 0 for null.
int EndInquiryForAttack(CKVObject* object);
