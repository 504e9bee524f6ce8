#pragma once
// Items handed to a player by opening a bag or filling a ghost pot. The bag contents come
// with the item-giving rules: until then no bag opens (0).

class CKVPlayer;

// Non-zero when the gift bag (or soldier bag) of the Excel ID was opened and given.
int GiveAwardBag(CKVPlayer* player, int excelID);
int BoxOpenDiaoluo(CKVPlayer* player, int excelID);
// Puts up to `count` ghosts into the player's pot of that Excel ID (as many as its limit,
// attribute 38, leaves room for), lowering count by those placed; 1 when any went in.
int PutGhostItemOn(CKVPlayer* player, int potExcelID, int& count, int potID);
