#include "rules/records/CombatRecords.h"

#include <algorithm>
#include <cstring>

#include "rules/data/formula/FormulaParameter.h"
#include "rules/records/RuleHelpers.h"

namespace
{
template <class T>
T Entry(const std::vector<T>& v, int flag)
{
    return flag >= 0 && static_cast<size_t>(flag) < v.size() ? v[static_cast<size_t>(flag)] : T{};
}

template <class T>
void CombatRecordsStore(std::vector<T>& v, int flag, T value)
{
    if (flag < 0) return;
    if (static_cast<size_t>(flag) >= v.size()) v.resize(static_cast<size_t>(flag) + 1, T{});
    v[static_cast<size_t>(flag)] = value;
}

template <class T>
T Slot(const std::vector<T>& v, DWORD slot, T none)
{
    return slot < v.size() ? v[slot] : none;
}

template <class T>
void StoreSlot(std::vector<T>& v, DWORD slot, T value, T fill)
{
    if (slot >= v.size()) v.resize(static_cast<size_t>(slot) + 1, fill);
    v[slot] = value;
}
}  // namespace

// ---- SSubeffectStatus ---------------------------------------------------------

int SSubeffectStatus::IsHaveFlag(int flag) const
{
    if (flag < 0 || flag >= FLAG_COUNT) return 0;
    return (m_Bits[Word(flag, false)] & Bit(flag)) ? 1 : 0;
}

float SSubeffectStatus::GetFlagTime(int flag) const
{
    return Entry(m_FlagTime, flag);
}

int8_t SSubeffectStatus::GetFlagPKValue(int flag) const
{
    return Entry(m_FlagPKValue, flag);
}

uint8_t SSubeffectStatus::GetUseOnHorse(int flag) const
{
    return Entry(m_UseOnHorse, flag);
}

uint8_t SSubeffectStatus::GetFlagLv(int flag) const
{
    return IsHaveFlag(flag) ? Entry(m_FlagLv, flag) : 0;
}

void SSubeffectStatus::SetFlagTime(int flag, float time)
{
    CombatRecordsStore(m_FlagTime, flag, time);
}

void SSubeffectStatus::SetFlagLv(int flag, uint8_t level)
{
    CombatRecordsStore(m_FlagLv, flag, level);
}

void SSubeffectStatus::SetFlagPKValue(int flag, int8_t value)
{
    CombatRecordsStore(m_FlagPKValue, flag, value);
}

void SSubeffectStatus::SetUseOnHorse(int flag, uint8_t onHorse)
{
    CombatRecordsStore(m_UseOnHorse, flag, onHorse);
}

int SSubeffectStatus::SetFlag(int flag, int on, int marked, uint8_t level, float time, int8_t pkValue, uint8_t onHorse)
{
    if (flag < 0 || flag >= FLAG_COUNT) return 0;
    uint64_t& onWord = m_Bits[Word(flag, false)];
    uint64_t& markWord = m_Bits[Word(flag, true)];
    if (!on)
    {
        onWord &= ~Bit(flag);
        markWord &= ~Bit(flag);
        level = 0;
        time = 0.0f;
        pkValue = 0;
        onHorse = 0;
    }
    else
    {
        onWord |= Bit(flag);
        if (marked)
            markWord |= Bit(flag);
        else
            markWord &= ~Bit(flag);
    }
    SetFlagTime(flag, time);
    SetFlagLv(flag, level);
    SetFlagPKValue(flag, pkValue);
    SetUseOnHorse(flag, onHorse);
    return 1;
}

void SSubeffectStatus::Clear()
{
    std::fill(std::begin(m_Bits), std::end(m_Bits), 0);
    std::vector<float>().swap(m_FlagTime);
    std::vector<uint8_t>().swap(m_FlagLv);
    std::vector<int8_t>().swap(m_FlagPKValue);
    std::vector<uint8_t>().swap(m_UseOnHorse);
}

// ---- SSubeffectAbilityData ----------------------------------------------------

void SSubeffectAbilityData::Clear()
{
    std::fill(std::begin(nAdd1), std::end(nAdd1), 0);
    std::fill(std::begin(fMul1), std::end(fMul1), 1.0f);
    std::fill(std::begin(nAdd2), std::end(nAdd2), 0);
    std::fill(std::begin(fMul2), std::end(fMul2), 1.0f);
    std::fill(std::begin(nAdd3), std::end(nAdd3), 0);
}

// ---- SSkillData -----------------------------------------------------------------

int SSkillData::GetSkillID(DWORD slot) const
{
    return Slot(m_SkillID, slot, -1);
}

int SSkillData::GetSkillLv(DWORD slot) const
{
    return Slot(m_SkillLv, slot, -1);
}

DWORD SSkillData::GetSkillCoolDown(DWORD slot) const
{
    return Slot(m_CoolDown, slot, DWORD{0});
}

void SSkillData::SetSkillID(DWORD slot, int id)
{
    StoreSlot(m_SkillID, slot, id, -1);
}

void SSkillData::SetSkillLv(DWORD slot, int level)
{
    StoreSlot(m_SkillLv, slot, level, -1);
}

void SSkillData::SetSkillCoolDown(DWORD slot, DWORD time)
{
    StoreSlot(m_CoolDown, slot, time, DWORD{0});
}

void SSkillData::Clear()
{
    std::vector<int>().swap(m_SkillID);
    std::vector<int>().swap(m_SkillLv);
    std::vector<DWORD>().swap(m_CoolDown);
    m_nValue1 = m_nValue2 = -1;
}

// ---- SBeAttackData ----------------------------------------------------------------

void SBeAttackData::Clear()
{
    nAttackerID = -1;
    nAttackerGroup = -1;
    fAttackTime = 0.0f;
    PlayerList.clear();
    OtherList.clear();
}

int SBeAttackData::IsHaveAttackerConst(int id, int player) const
{
    const std::list<SBeAttackerInfo>& list = player ? PlayerList : OtherList;
    return std::find(list.begin(), list.end(), SBeAttackerInfo{id, 0.0f}) != list.end() ? 1 : 0;
}

int SBeAttackData::AddAttacker(int id, float time, int player)
{
    std::list<SBeAttackerInfo>& list = player ? PlayerList : OtherList;
    for (SBeAttackerInfo& info : list)
    {
        if (info.nID == id)
        {
            info.fTime = time;
            return 2;
        }
    }
    if (list.size() >= MAX_ATTACKERS) return -1;
    list.push_back({id, time});
    return 1;
}

int SBeAttackData::DelAttacker(int id, int player)
{
    std::list<SBeAttackerInfo>& list = player ? PlayerList : OtherList;
    for (auto it = list.begin(); it != list.end(); ++it)
    {
        if (it->nID == id)
        {
            list.erase(it);
            return 1;
        }
    }
    return 0;
}

int SBeAttackData::GetAttackerID() const
{
    const float now = GetClockAppTime();
    return now - fAttackTime <= gFormulaParaSet.PlayerExpAttackInterval ? nAttackerID : -1;
}

// ---- SSceneZone, SEquipNeedAttChange ----------------------------------------------

int SSceneZone::Clear()
{
    dwZoneFlags = 0;
    nValue1 = -1;
    nValue2 = 0;
    nValue3 = -1;
    std::memset(byReserved, 0, sizeof(byReserved));
    return 0;
}

int SEquipNeedAttChange::Clear()
{
    std::fill(std::begin(nValue), std::end(nValue), 0);
    fFactor = 1.0f;
    return 0;
}

// ---- SSkillStateAttrib, SNPCEffectPro ------------------------------------------------

void SSkillStateAttrib::Reset()
{
    std::fill(std::begin(nCol), std::end(nCol), -1);
    nCol[17] = 0;
}

void SNPCEffectPro::Reset()
{
    std::fill(std::begin(nCol), std::end(nCol), -1);
    nCol[9] = 0;
}
