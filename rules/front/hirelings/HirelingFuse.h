#pragma once
// Fusing a hireling with its player for a time: a share of its points and its item effects go
// to the player, the player carries a fusion effect, and a spacing time follows.

class CKVItem;
class CKVPlayer;

// The fusion's duration in milliseconds by phase (300 s below 9, 1200 s for 9-11, 1800 s from
// 12), held within "HC_MixPlayerLowTime" and "HC_MixPlayerHighTime" (the low limit wins).
double HirelingFusionDuration(int phase);
// 1 for a record of phase 5 or more whose player is level 100 or level / 10 + 1 >= phase.
int KV_Attrib_Housecarl_MixPlayer(CKVPlayer* player, CKVItem* item);
// Starts a fusion: the timers, the spacing notice, the fusion itself, the fused flag and the
// fusion effect.
void StartHirelingFusion(CKVPlayer* player, CKVItem* item);
// Applies (on 1) or takes back (on 0) the record's state, the point shares and the item
// effects; a summoned hireling of the item is killed.
void FuseHireling(CKVItem* item, CKVPlayer* player, int on);
// Ends a fusion: 1; 0 for a null player or item.
int KV_Attrib_Housecarl_ClearMixPlayer(CKVPlayer* player, CKVItem* item);
// Recomputes the item's effects with its star and switches it as a talisman of the hireling
// panel: 1 unless the switch answered -1.
int KV_Housecarl_MixPlayerEx(CKVPlayer* player, CKVItem* item, int on);
// Frame checks of the hireling slot's item: the end of a fusion (state 2) and the end of the
// spacing (state 0).
void CheckHirelingFusionEnd(CKVPlayer* player, CKVItem* item);
void CheckHirelingFusionSpacing(CKVPlayer* player, CKVItem* item);
// 13391 {80, seconds of spacing left} while spacing is left.
void SendHirelingFusionSpacing(CKVPlayer* player);
