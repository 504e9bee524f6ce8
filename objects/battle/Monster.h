#pragma once
// CMonster: the monster unit (types 1100 to 1149). Only what the battle unit asks is here
// yet; the monsters' own code completes it.

#include "objects/battle/BattleUnit.h"

class CMonster : public CBattleUnit
{
public:
    CMonster() = default;
    ~CMonster() override = default;
    CMonster(const CMonster&) = delete;
    CMonster& operator=(const CMonster&) = delete;

    // Whether the monster follows another object.
    virtual int IsFollowingObject() const { return 0; }
};
