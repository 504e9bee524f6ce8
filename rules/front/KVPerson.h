#pragma once
// CKVPerson: a person (type 102: NPC, monster; the base of players) with the person's 155
// attributes and its mine-cycle row; the person rules extend it.

#include <cstdint>

#include "rules/front/KVObject.h"

// The four phases of a mine cycle, each with its minimum and maximum duration in seconds.
struct SMineCycleRow
{
    int nMin[4] = {0, 0, 0, 0};
    int nMax[4] = {0, 0, 0, 0};
};

class CKVPerson : public CKVObject
{
public:
    static constexpr int ATTR_COUNT = 155;
    // Filled by CORE_Init.
    static BYTE m_AttrTypeTable[ATTR_COUNT];

    CKVPerson();

    void SetMineCycleRow(const SMineCycleRow& row) { m_MineCycleRow = row; }
    const SMineCycleRow& GetMineCycleRow() const { return m_MineCycleRow; }

    // A duration of the phase's row entry: minimum + rand() mod (maximum - minimum), so
    // from the minimum up to maximum - 1; 0 when both are equal or the phase is not 0-3.
    int RandomInRangeOf(int phase) const;
    // Advances the phase with fresh durations while the time reached lies before now, sets
    // the stamp to now and returns the time reached plus the last duration (the stored time
    // when nothing was drawn). Stops after a full cycle of four draws that added nothing.
    int64_t RollTimedItemValues(int& phase, int64_t& stamp) const;

private:
    SMineCycleRow m_MineCycleRow;
};
