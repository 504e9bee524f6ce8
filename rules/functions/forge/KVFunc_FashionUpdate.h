#pragma once
// The upgrade of a worn piece of equipment with an upgrade stone: a random piece of its
// "Equipupdate" group (mode 0) or its pair of "EquipUpdate_2" (any other mode).
// Kept for the game server that shares the rules library: nothing in the client calls it; only
// its tests reach it.

class CKVPlayer;

// Upgrades the piece at slot `pos` (0-8 but 4) of panel 3 and reports the result as pack
// 13252 (result, 65535, 65535): 0 the stone could not be used, 1 upgraded, 2 no stone or no
// target, 3 no piece there, 4 nothing new.
void UpdateFashionByPos(CKVPlayer* player, int pos, int mode);
