#pragma once
// The jewelry-set effect table's weighted draw and the additional-effect slots 16-23 that show
// a jewelry set's appends.

#include <vector>

class CKVItem;

// The sum of column 1 of the jewelry-set effect table; the weights in row order into `weights`.
int JewelrySetsTotalWeight(std::vector<int>& weights);
// A row drawn by weight: r = RandomInRange (1, total), the first row whose running weight sum
// reaches r (the last row when none); -1 for an empty table.
int PickJewelrySetsRow(int total);
// Clears the active flags, IDs and values of the item's slots 16-23.
void ClearJewelrySetsSlots(CKVItem* item);
// Fills the slot (0-31) with the effect and the value (cut to a whole number) and activates it
// with a random seed of -127..127; an activation failure is logged. 1 active, else 0.
int SetJewelrySetsSlot(CKVItem* item, int slot, int effectID, float value);
// The first of slots 16-23 whose active flag is clear (the flag is then set); -1 when none.
int FindFreeJewelrySetsSlot(CKVItem* item);
