#pragma once
// CHero: the soldier unit of a named hero (type 1151). Only the builder's hook is here yet.

#include "objects/battle/Soldier.h"

struct SHeroAttrib;

class CHero : public CSoldier
{
public:
    CHero();
    ~CHero() override;
    CHero(const CHero&) = delete;
    CHero& operator=(const CHero&) = delete;

    // Nothing to do in this system.
    void SetHeroSelfAttrib(SHeroAttrib*, int) {}

    // Three inventory slots holding ids, -1 empty; an index outside 0-2 is none.
    DWORD GetInventoryID(int i) const { return i >= 0 && i < 3 ? m_dwInventory[i] : 0xFFFFFFFFu; }
    int IsHaveInventory(int i) const { return GetInventoryID(i) != 0xFFFFFFFFu ? 1 : 0; }
    int IsHaveAnyInventory() const { return IsHaveInventory(0) || IsHaveInventory(1) || IsHaveInventory(2) ? 1 : 0; }
    void SetInventoryID(int i, DWORD id)
    {
        if (i >= 0 && i < 3) m_dwInventory[i] = id;
    }
    float GetManaRef() const override { return 1.0f; }

protected:
    uint32_t m_dwInventory[3] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
};
