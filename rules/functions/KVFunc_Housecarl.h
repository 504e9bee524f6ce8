#pragma once
// Hireling items: the int columns of the item tables and the hireling maximum formulas.

#include <cstdint>

#include "win32/types.h"

class CKVItem;
class CKVPlayer;

// Hireling items: Excel IDs 440592-440689, 440693-440700 and 442100-442544.
int IsHousecarlItem(DWORD excelID);

// An int cell of the item's row in its item attribute table (found flag optional): -1 for
// Excel ID -1 and for items whose table type has no attribute table (found untouched); 0
// with found 0 when the row is missing.
int GetItemTableDataInt(int excelID, int column, int* found);
// (c x C3 + a x C2 x b + d) x C1 of sections "KV_Attrib_Housecral_HPMAX" and "..._MPMAX":
// a the level, b the quality, c an attribute figure, d the NPC table's base.
float KV_Attrib_Housecral_HPMAX(int a, float b, int c, float d);
float KV_Attrib_Housecral_MPMAX(int a, float b, int c, float d);
// (c x g + a x b x f + d) x e: the same form with its three factors given.
float KV_Attrib_Housecarl_BaseValueEx(int a, float b, int c, float d, float e, float f, float g);
// A hireling's base attribute from its weight `value` out of `divisor` and its `base` level:
// (base + value) x value / divisor x Normal; the ByExcel form multiplies by the square root
// of the phase. Truncated toward zero, 0 when negative and for a divisor of 0.
int KV_GetHousecarlBaseValue(int value, int divisor, int ignored, float base);
int KV_GetHousecarlBaseValueByExcel(int value, int divisor, int ignored, float base, int phase);
// Gives an item without a hireling record a freshly constructed one (callers pass hireling
// items); its level and points come with the hireling rules.
void KV_InitHousecarlItemLevel(CKVItem* item);
// The training step of the hireling items in a player's training panel, told of each
// experience gain of the player; nothing until hireling training keeps those items.
void KV_HCEducate_Running(CKVPlayer* player, int64_t gain);
