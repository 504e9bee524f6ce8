#pragma once
// A player's hirelings beside its members (KVPlayerHireling.cpp): the hireling slot, the
// withdrawal, the summon level rule and the set-up on entering the game.

class CKVItem;
class CKVPlayer;

// The item in slot 0 of the hireling panel; null when there is none.
CKVItem* GetHirelingSlotItem(CKVPlayer* player);
// Kills the slot item's summoned hireling, takes its effects off the player and sets the
// record back to the panel (state 0).
void WithdrawHireling(CKVPlayer* player);
// 1 when the player's level is 100 or more or level / 10 + 1 reaches the item's phase; 0 for
// a null player, item or record.
int KV_Attrib_Housecarl_CallHireLimit(CKVPlayer* player, CKVItem* item);
// The slot item's information, fusion effect and spacing (a fusion that was on is applied
// again), then property change 168 for the player.
void RefreshHousecarlOfPlayer(CKVPlayer* player);
