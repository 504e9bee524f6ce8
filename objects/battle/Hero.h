#pragma once
// CHero: the soldier unit of a named hero (type 1151). Only the builder's hook is here yet.

#include "objects/battle/Soldier.h"

struct SHeroAttrib;

class CHero : public CSoldier
{
public:
    CHero();
    ~CHero() override;

    // Nothing to do in this system.
    void SetHeroSelfAttrib(SHeroAttrib*, int) {}
};
