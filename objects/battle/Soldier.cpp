#include "objects/battle/Soldier.h"

CSoldier::CSoldier()
{
    m_nObjType = 1150;
}

CSoldier::~CSoldier() = default;

void CSoldier::ResetMovingCenter()
{
    m_fMovingCenterX = m_vPos.x;
    m_fMovingCenterZ = m_vPos.z;
}
