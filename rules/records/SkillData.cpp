#include "rules/records/SkillData.h"

namespace
{
template <class T>
int CopyElement(const std::vector<T>& list, int i, T* out)
{
    if (!out || i < 0 || static_cast<size_t>(i) >= list.size()) return 0;
    *out = list[static_cast<size_t>(i)];
    return 1;
}

template <class T>
void SetElement(std::vector<T>& list, int i, const T& value)
{
    if (i < 0) return;
    if (list.size() <= static_cast<size_t>(i)) list.resize(static_cast<size_t>(i) + 1);
    list[static_cast<size_t>(i)] = value;
}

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

int SKVSkillUnitData::GetAttackIDByIndex(int i, SSkillAttackInfo* out) const
{
    return CopyElement(AttackIDs, i, out);
}

void SKVSkillUnitData::SetIDGroup(const SSkillAttackInfo& info, int i)
{
    SetElement(AttackIDs, i, info);
}

int SKVSkillAttackData::GetDamageInfoByIndex(int i, SSkillDamageInfo* out) const
{
    return CopyElement(DamageInfos, i, out);
}

void SKVSkillAttackData::SetDamageInfo(const SSkillDamageInfo& info, int i)
{
    SetElement(DamageInfos, i, info);
}
