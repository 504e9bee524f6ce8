#pragma once
// The trait of a finished mine: a weighted pick from one row of the mine trait table. The
// record is filled from a row and drawn from once, on the caller's stack.

#include <cstdint>

struct SMineTraitPick
{
    static constexpr int PAIR_COUNT = 8;

    int32_t nKey = -1;  // the row's key; -1 when no row filled the record
    int32_t nTotal = 0;
    struct SPair
    {
        int32_t nThreshold = 0;  // running sum of the weights up to this pair
        int32_t nValue = 0;
    } Pair[PAIR_COUNT];
};
static_assert(sizeof(SMineTraitPick) == 18 * 4);

// Fills the record from the row of the key (cells the table cannot supply read -1): the
// key, or the negative row look-up result with the key left -1.
int LoadMineTraitPick(SMineTraitPick& pick, int key);
// One value drawn by the weights from two draws of the generator; -1 for an unfilled
// record (silently) or a total of 0 or less (reported).
int DrawMineTrait(const SMineTraitPick& pick);
