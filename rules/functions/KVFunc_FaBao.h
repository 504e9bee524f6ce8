#pragma once
// Talisman and enchant-book effect values: the value of an effect slot of a talisman under a
// new roll or a refine step, and an effect value after growth.

class CKVItem;

// A talisman effect value; `percent` scales the table value by (percent + 100) / 100. For
// slots 0-7 with a table row the scaled value itself (0 when it is not above a 3.5th of the
// current value), delta untouched; otherwise as the attribute multiplier rule. 1.0 for an
// empty slot or an effect without a tooltip row.
float ReCalNewFaBao(CKVItem* item, int slot, float& delta, int refine, float percent);
// An effect value after growth: the multiplier becomes bonus + 1 (kept as the slot's refine
// progress), plus the slot's extra value when withBonus is set and that is positive.
float ReCalNewFaBao1(CKVItem* item, int slot, float bonus, int withBonus, int, int);
