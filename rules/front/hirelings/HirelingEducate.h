#pragma once
// Training hireling items with the player's experience: the training panel's slots 0-4 open
// by training points, 5 and 6 while the tenancy items 440022 and 440023 are held. Notices go
// to the client as pack 13791 {kind, ...}.

class CKVItem;
class CKVPlayer;

inline constexpr int HIRELING_TENANCY_ITEM1 = 440022;
inline constexpr int HIRELING_TENANCY_ITEM2 = 440023;

// Training on (notice 3): 1.
int KV_HCEducate_Ready(CKVPlayer* player);
// Training off (notice 5); nothing for null.
void KV_HCEducate_End(CKVPlayer* player);
// The open normal slots of the training points (mission value 13100); notice 2 on a change.
void KV_HCEducate_UpdateNormalPanelState(CKVPlayer* player);
// Notice 1 for each tenancy item with its state (0 for one the player does not hold).
void KV_HCEducate_UpdateTenancyPanelState(CKVPlayer* player);
// The open normal slots stored, and notice 6 with the panel information.
void KV_HCEducate_UpdatePanelInfo(CKVPlayer* player);
// The four points of a trained hireling from its level, growth and base points.
void CalcAttributeByEducate(CKVPlayer* player, CKVItem* item);
