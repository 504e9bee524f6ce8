#pragma once
// Items handed to a player by opening a bag or filling a ghost pot. The bag contents and the
// pot filling come with the item-giving rules: until then no bag opens (0) and no ghost is
// placed (0, count unchanged).

class CKVPlayer;

// Non-zero when the gift bag (or soldier bag) of the Excel ID was opened and given.
int GiveAwardBag(CKVPlayer* player, int excelID);
int BoxOpenDiaoluo(CKVPlayer* player, int excelID);
// Puts `count` ghosts into the player's pot, lowering count by those placed; 1 on success.
int PutGhostItemOn(CKVPlayer* player, int potExcelID, int& count, int potID);
