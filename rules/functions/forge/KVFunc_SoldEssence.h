#pragma once
// Soldier-soul essences returned when a soldier soul is given up in an inheritance, and the
// "SoldExchanger" lookup.

#include "win32/types.h"

class CKVItem;
class CKVPlayer;

// Essences for the soul with the other items (five object IDs, 0 empty) of the inheritance:
// V / 10 of its "SoldierSoulLevelupTable" value times 0.5, 0.4 or 0.3 for one, two or three
// others, else 0.
int GetReturnSoldEssence(CKVPlayer* player, CKVItem* item, DWORD* others);
// Gives the essences (panel 39) and consumes the soul: 1 when it was consumed.
int ReturnSoldEssence(CKVPlayer* player, CKVItem* item, DWORD* others);
// Column 4 of the first "SoldExchanger" row of the three keys; 0 for none, -1 without table.
int GetSoldExchanger(int key1, int key2, int key3);
