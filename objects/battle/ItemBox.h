#pragma once
// CItemBox: a box on the map that players open. Only what other units ask of it is here
// so far.

#include <cstdint>

#include "objects/battle/BattleUnit.h"

class CItemBox : public CBattleUnit
{
public:
    CItemBox() { m_nObjType = 1158; }
    // 0 closed, 1 opened, 2 also shown open.
    int GetItemBoxState() const { return m_nBoxState; }
    int IsEmptyBox() const { return m_nBoxState != 0 ? 1 : 0; }

protected:
    int32_t m_nBoxState = 0;
};
