#pragma once
// Talisman and enchant-book effect values: the value of an effect slot of a talisman under a
// new roll or a refine step, and an effect value after growth.

#include "win32/types.h"

class CKVItem;

// A talisman effect value; `percent` scales the table value by (percent + 100) / 100. For
// slots 0-7 with a table row the scaled value itself (0 when it is not above a 3.5th of the
// current value), delta untouched; otherwise as the attribute multiplier rule. 1.0 for an
// empty slot or an effect without a tooltip row.
float ReCalNewFaBao(CKVItem* item, int slot, float& delta, int refine, float percent);
// An effect value after growth: the multiplier becomes bonus + 1 (kept as the slot's refine
// progress), plus the slot's extra value when withBonus is set and that is positive.
float ReCalNewFaBao1(CKVItem* item, int slot, float bonus, int withBonus, int, int);

class CKVPlayer;

// The grade value of a talisman: 150 x n for the n-th ID (1-8) of each group of eight in
// 590071-590150, 1900 for 590151-590160, 0 otherwise.
int FaBaoDengJi(int excelID);
// Grows the item in column 0 of the talisman upgrade panel (31) by the six materials of
// columns 1-6; an enchant book at its maximum becomes the next book of its line. 1 done, else
// 0 with the client's code written (10 a material missing, 29 a table missing, 0xFFFF with a
// roll text). A book whose next book cannot be made or placed keeps its materials.
int FaBaoShengJi(CKVPlayer* player, WORD& code);
// 1 when the compound work panel (12) holds exactly one item and it is a talisman.
int Is_FaBaoChongZhi(CKVPlayer* player);
// Replaces that talisman by a fresh one for (grade value / 10) x "LgcMagicSoul" points; the
// points go only once the fresh talisman is placed. 1 done, else 0.
int FaBaoChongZhi(CKVPlayer* player);
