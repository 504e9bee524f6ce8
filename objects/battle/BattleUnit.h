#pragma once
// CBattleUnit: the base of every object that fights. Only what the game-object core calls is
// here yet; the battle units' own code completes the class.

#include "objects/core/DynamicObj.h"

// What a battle unit is doing.
enum ENUM_BATTLEUNIT_LOGIC : int32_t
{
    BUL_IDLE = 0,
    BUL_MOVE = 1,
    BUL_USEKVITEM = 2,
    BUL_BEHIT = 3,
    BUL_PICKITEM = 4,
    BUL_STALL = 5,
    BUL_TOUCHOFFEVENT = 6,
    BUL_RUNEVENT = 7,
    BUL_DEATH = 8,
    BUL_DOACTION = 9,
};

class CBattleUnit : public CDynamicObj
{
public:
    CBattleUnit() = default;
    ~CBattleUnit() override;

    int GetBattleUnitLogic() const { return m_eBattleUnitLogic; }
    // Whether the unit may be put to sleep now (1 without a brain).
    virtual int IsCanBeInactivedNow() { return 1; }

protected:
    ENUM_BATTLEUNIT_LOGIC m_eBattleUnitLogic = BUL_IDLE;
};
