#pragma once
// Items handed to a player by opening a bag or filling a ghost pot. The bag contents come
// with the item-giving rules: until then no bag opens (0).

#include "win32/types.h"

class CKVPerson;
class CKVPlayer;

// Opens the person's item box for the player; the drops come with the kill rules: nothing yet.
void OpenItemBox(CKVPlayer* player, CKVPerson* person, DWORD value);

// Non-zero when the gift bag (or soldier bag) of the Excel ID was opened and given.
int GiveAwardBag(CKVPlayer* player, int excelID);
int BoxOpenDiaoluo(CKVPlayer* player, int excelID);
// Puts up to `count` ghosts into the player's stackable items of that Excel ID (panels 1
// and 2 as the player expands them; only the item potID unless it is -1), each taking as
// many as its free room (attribute 38 - attribute 97) allows, lowering count by those
// placed; 0 for no player, Excel ID -1 or no count, else 1.
int PutGhostItemOn(CKVPlayer* player, int potExcelID, int& count, int potID);
// The free room of those items summed; 0 for no player.
int GetCanPutGhostNum(CKVPlayer* player, int excelID);
