#include "objects/battle/Soldier.h"

#include "rules/front/KVObject.h"
#include "system/core/SysGlobals.h"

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

int CSoldier::GetProLevel() const
{
    if (g_SysGobals.nRunMode != CODE_WORKMODE_CLIENT)
        if (const CKVObject* kv = GetKVObject()) return kv->GetInt(211);
    return m_nProLevel;
}
