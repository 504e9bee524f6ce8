#include "rules/records/SkillData.h"

namespace
{
void ClearLevels(SKVSkillData& data)
{
    for (int i = 0; i < SKVSkillData::LEVEL_COUNT; ++i)
    {
        data.Levels[i].dwUnitID = 0xFFFFFFFFu;
        data.Levels[i].fLevelValue = 0.0f;
    }
}
}  // namespace

SKVSkillData::SKVSkillData()
{
    Clear();
    nID = 0;
}

void SKVSkillData::Clear()
{
    nID = -1;
    byStudyAbility = byKind = byOnHorse = 0;
    nHostility = 0;
    dwCaps = 0;
    ClearLevels(*this);
}

void SKVSkillDamageData::Clear()
{
    dwID = dwCol1 = 0xFFFFFFFFu;
    byCol2 = 0;
    nHostility = 0;
    dwCol4 = dwCol5 = dwCol6 = 0;
    fCol7 = 0.0f;
    nStatusID = nStatusLevel = nCol19 = 0;
    byHitKind = 0;
    fStatusTime = fCol22 = 0.0f;
    for (int i = 0; i < EFFECT_COUNT; ++i)
    {
        dwEffectID[i] = 0xFFFFFFFFu;
        nEffectValue[i] = 0;
        nEffectOnSelf[i] = 0;
    }
    dwCaps = 0;
}

void SKVSkillUnitData::Clear()
{
    nID = -1;
    for (int32_t& v : nCol) v = -1;
    nLinkUnitID = -1;
    AttackIDs.clear();
}

void SKVSkillAttackData::Clear()
{
    dwID = 0xFFFFFFFFu;
    nGraphID = -1;
    fCol2 = fCol4 = fCol5 = fCol7 = fCol8 = 0.0f;
    byCol3 = byCol6 = byCol9 = 0;
    nNeedWeapon = 0;
    byUseCount1 = byUseCount2 = 0;
    fWear1 = fWear2 = 0.0f;
    nWearTiming = 0;
    fCost1 = fCost2 = fCost3 = 0.0f;
    byCol19 = 0;
    fCol20 = 0.0f;
    dwCaps = 0;
    DamageInfos.clear();
}
