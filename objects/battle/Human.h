#pragma once
// CHuman: the battle unit with a human body. Only the class is here yet; the human unit's
// own code completes it.

#include "objects/battle/BattleUnit.h"

class CHuman : public CBattleUnit
{
public:
    CHuman() = default;
    ~CHuman() override;
};
