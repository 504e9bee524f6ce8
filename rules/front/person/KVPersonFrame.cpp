// The person's frame: the work of logic class 1 (effects, special states, cool-downs,
// statuses, regeneration with hunger, HP/MP unit notices) and class 2 (a mine's cycle),
// and the monster's skill indices.

#include <algorithm>
#include <bit>

#include "base/math/TruncToInt.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/person/PersonAttribs.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_AttribFormula.h"
#include "rules/functions/KVFunc_Kill.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/SkillRows.h"
#include "win32/clock.h"

namespace
{
constexpr float kFrameSeconds = 1.0f;  // the period of class 1
constexpr int kKillByFrame = 1;
constexpr WORD kMsgDamageOverTime = 1045;
constexpr WORD kMsgMonsterSkill = 1087;
constexpr int kPropSpecialStates = 117;
// Status flags of special states 0 to 4.
constexpr int kStateFlag[PERSON_SPECIAL_STATE_COUNT] = {4, 3, 0, 1, 2};
constexpr int kSpeedRate = 106;
constexpr int kFightSpeedRate = 107;

// Stores the float attribute; the notice goes out when its whole part changed.
void StoreWithNotice(CKVPerson& person, int attr, float value, int notice)
{
    const int before = TruncToInt32(person.GetFloat(attr));
    person.SetFloat(attr, value);
    if (TruncToInt32(value) != before) SendPropChangeMsg(notice, person.GetActorCRID());
}

void SendMonsterSkill(const CKVPerson& monster, int skillID, int targetCRID, int action)
{
    int words[4] = {monster.GetActorCRID(), skillID, targetCRID, action};
    SendHostMessage(kMsgMonsterSkill, words, 4);
}
}  // namespace

void CKVPerson::LogicSubEffects(float seconds)
{
    DoPersonSubEffect(seconds, -1.0f, -1.0f, 0);
    CheckPersonSubEffect();
    ClearInvalidEffect();
}

void CKVPerson::LogicFrame(int frameClass)
{
    if (frameClass == 2)
    {
        LogicMineFrame();
        return;
    }
    if (frameClass != 1) return;

    const float dt = kFrameSeconds;
    LogicSubEffects(dt);
    LogicSpecialStateTime();
    LogicCoolDown(dt);
    LogicMonsterThink();
    LogicStatusFlags(dt);

    const bool player = GetType() == KV_TYPE_PLAYER;
    const bool recover = !player || static_cast<const CKVPlayer*>(this)->GetRecoverSwitch() != 0;
    if (recover)
    {
        if (m_bHaveKill) return;

        ENUM_HUNGER_TYPE hunger = static_cast<ENUM_HUNGER_TYPE>(2);
        if (player)
        {
            const float h = KVF_Attrib_Calc_HungerConsume(GetFloat(PA_HUNGER), dt);
            StoreWithNotice(*this, PA_HUNGER, h, PN_HUNGER);
            hunger = KVF_Attrib_Calc_HungerType(h);
        }
        const bool hungry = hunger == 0;
        const int lying = GetInt(PA_POSTURE) == 2 ? 1 : 0;

        const float hpMax = GetFloat(PA_HP_MAX) + GetFloat(70);
        float hpRate = KVF_Attrib_Calc_HPRecoverSpeed(GetFloat(8) + GetFloat(85), GetFloat(PA_HP_MAX), lying) * dt;
        if (hungry) hpRate = KVF_Attrib_Calc_HungerHPRecover(hpRate);
        float hp = GetFloat(PA_HP) + hpRate;
        hp = std::min(hp, hpMax) <= 0.0f ? 0.0f : std::min(hp, hpMax);
        if (hp == 0.0f || hp < 1.01f) NeedPersonKill(this, kKillByFrame, nullptr, -1);
        StoreWithNotice(*this, PA_HP, hp, PN_HP);

        const float mpMax = GetFloat(7) + GetFloat(71);
        float mpRate = KVF_Attrib_Calc_MPRecoverSpeed(GetFloat(9) + GetFloat(86), GetFloat(7), lying) * dt;
        if (hungry) mpRate = KVF_Attrib_Calc_HungerMPRecover(mpRate);
        float mp = GetFloat(PA_MP) + mpRate;
        mp = std::min(mp, mpMax) <= 0.0f ? 0.0f : std::min(mp, mpMax);
        StoreWithNotice(*this, PA_MP, mp, PN_MP);

        const float stMax = GetFloat(PA_STAMINA_MAX) + GetFloat(89);
        const float stamina = GetFloat(PA_STAMINA);
        const bool exhausted = GetInt(PA_EXHAUSTED) != 0;
        const bool consuming =
            GetInt(54) != 0 && (GetInt(PA_RUNNING) != 0 || exhausted) && !(player && GetInt(PA_RIDE_STATE) != 0);
        float st = stamina;
        if (!consuming && stamina < stMax)
        {
            float gain = KVF_Attrib_Calc_StaminaRecover(stMax, dt);
            if (hungry) gain = KVF_Attrib_Calc_HungerStaminaRecover(gain);
            st = stamina + gain;
            if (st > 0.001f && GetInt(PA_EXHAUSTED) != 0)
            {
                SetInt(PA_EXHAUSTED, 0);
                SendPropChangeMsg(PN_EXHAUSTED, GetActorCRID());
            }
        }
        else if (consuming && stamina > 0.001f)
        {
            float use = GetStaminaExpend(dt);
            if (hungry) use = KVF_Attrib_Calc_HungerStaminaExpend(use);
            st = stamina - use;
            if (st < 0.001f && !exhausted && GetInt(PA_EXHAUSTED) != 1)
            {
                SetInt(PA_EXHAUSTED, 1);
                SendPropChangeMsg(PN_EXHAUSTED, GetActorCRID());
            }
        }
        st = std::min(st, stMax);
        if (st <= 0.0f) st = 0.0f;
        StoreWithNotice(*this, PA_STAMINA, st, PN_STAMINA);
    }

    if (m_byHPMPTransfer)
    {
        if (m_nHPScale > 0)
        {
            const auto units = static_cast<int16_t>(TruncToInt32(GetFloat(PA_HP)) / m_nHPScale);
            if (units != m_MonsterSkill.nHPUnits)
            {
                OnHPChange(gFormulaParaSet.HPChangeScale, units);
                m_MonsterSkill.nHPUnits = units;
            }
        }
        if (m_nMPScale > 0)
        {
            const auto units = static_cast<int16_t>(TruncToInt32(GetFloat(PA_MP)) / m_nMPScale);
            if (units != m_MonsterSkill.nMPUnits)
            {
                OnMPChange(gFormulaParaSet.MPChangeScale, units);
                m_MonsterSkill.nMPUnits = units;
            }
        }
    }
}

void CKVPerson::LogicSpecialStateTime()
{
    const float dt = kFrameSeconds;
    SSpecialState* s = m_SpecialState;
    bool anyEnded = false;

    if (s[0].nTime == 0)
    {
        const bool frozen = s[1].nTime >= 1;
        SetFloat(kSpeedRate, frozen ? gFormulaParaSet.FRZ_Speed_Rate : 1.0f);
        SetFloat(kFightSpeedRate, frozen ? gFormulaParaSet.FRZ_FirghtSpeed_Rate : 1.0f);
        s[0].dwCRID = 0xFFFFFFFFu;
        m_SubEffectStatus.SetFlag(kStateFlag[0], 0, 0, 0, -1.0f, 0, 0);
        anyEnded = true;
    }
    if (s[1].nTime == 0)
    {
        SetFloat(kSpeedRate, 1.0f);
        SetFloat(kFightSpeedRate, 1.0f);
        s[1].dwCRID = 0xFFFFFFFFu;
        m_SubEffectStatus.SetFlag(kStateFlag[1], 0, 0, 0, -1.0f, 0, 0);
        anyEnded = true;
    }
    if (anyEnded)
    {
        for (int notice : {44, 23, 25, 28}) SendPropChangeMsg(notice, GetActorCRID());
    }

    CKVSkillNewMng* skills = CKVSkillNewMng::m_pKVSkillNewMng;
    for (int state = 2; state < PERSON_SPECIAL_STATE_COUNT; ++state)
    {
        if (s[state].nTime == 0)
        {
            s[state].dwCRID = 0xFFFFFFFFu;
            m_SubEffectStatus.SetFlag(kStateFlag[state], 0, 0, 0, -1.0f, 0, 0);
            anyEnded = true;
            continue;
        }
        if (s[state].nTime < 1 || m_bHaveKill || !skills) continue;
        // The rate per second and the kind (0 HP, 1 MP, 2 hunger, 3 attribute 99).
        const SPoisonTab& effect = *skills->GetPoisonTab(static_cast<ENUM_POISON_TYPE>(state - 2));
        const float amount = dt * effect.fCol1;
        switch (effect.nCol5)
        {
            case 0:
            {
                CKVPerson* source = CKVOperatorMng::GetPersonByCRID(static_cast<int>(s[state].dwCRID));
                SetFloat(PA_HP, std::max(0.0f, GetFloat(PA_HP) - amount));
                SendPropChangeMsg(PN_HP, GetActorCRID());
                SetHitPersonHPData(source, amount);
                int queued = 0;
                if (GetFloat(PA_HP) < 1.01f)
                {
                    NeedPersonKill(this, kKillByFrame, source, -1);
                    queued = 1;
                }
                int words[9] = {ID(), 5, std::bit_cast<int>(-amount), static_cast<int>(s[state].dwCRID), queued, 1, 2,
                                0,    0};
                SendHostMessage(kMsgDamageOverTime, words, 9);
                break;
            }
            case 1:
                SetFloat(PA_MP, std::max(0.0f, GetFloat(PA_MP) - amount));
                SendPropChangeMsg(PN_MP, GetActorCRID());
                break;
            case 2:
                SetFloat(PA_HUNGER, std::max(0.0f, GetFloat(PA_HUNGER) - amount));
                SendPropChangeMsg(PN_HUNGER, GetActorCRID());
                break;
            case 3:
                SetInt(99, TruncToInt32(std::max(0.0f, static_cast<float>(GetInt(99)) - amount)));
                SendPropChangeMsg(30, GetActorCRID());
                break;
            default:
                break;
        }
    }
    if (anyEnded) SendPropChangeMsg(kPropSpecialStates, ID());
    for (SSpecialState& state : m_SpecialState)
        if (state.nTime >= 0) --state.nTime;
}

// ---- monster skill indices ------------------------------------------------------------------

namespace
{
bool IsMonsterSlotUsable(const CKVPerson& person, int index)
{
    return index >= 0 && index < CKVPerson::MONSTER_SKILL_SLOTS &&
           person.GetSkillData().GetSkillID(static_cast<DWORD>(index)) != -1;
}
}  // namespace

int CKVPerson::SetMonsterDefaultSkillIndex(int index)
{
    if (GetType() == KV_TYPE_PLAYER || !IsMonsterSlotUsable(*this, index)) return 0;
    m_MonsterSkill.nDefaultIndex = static_cast<int16_t>(index);
    return 1;
}

int CKVPerson::SetMonsterCurrentSkillIndex(int index, int mode, int uses, int seconds)
{
    if (GetType() == KV_TYPE_PLAYER || !IsMonsterSlotUsable(*this, index)) return 0;
    SMonsterSkillState& m = m_MonsterSkill;
    if (mode == 0)
    {
        m.nCurrentIndex = static_cast<int16_t>(index);
        m.nUsesLeft = static_cast<int16_t>(m.nUsesLeft >= 1 ? m.nUsesLeft + uses : uses);
        m.dwExpiry = 0;
        m.byMode = 0;
        return 1;
    }
    if (mode == 1)
    {
        m.nCurrentIndex = static_cast<int16_t>(index);
        m.nUsesLeft = 0;
        m.dwExpiry = GetTickCount() + static_cast<DWORD>(seconds) * 1000u;
        m.byMode = 1;
        return 1;
    }
    return 0;
}

void CKVPerson::ResetMonsterCurrentSkill()
{
    SMonsterSkillState& m = m_MonsterSkill;
    if (GetType() == KV_TYPE_PLAYER || m.nCurrentIndex == m.nDefaultIndex) return;
    if (m.byMode == 0)
    {
        --m.nUsesLeft;
        if (m.nUsesLeft <= 0) m.nCurrentIndex = m.nDefaultIndex;
    }
    else if (m.byMode == 1)
    {
        if (static_cast<int32_t>(GetTickCount() - m.dwExpiry) > 0)
        {
            m.nCurrentIndex = m.nDefaultIndex;
            m.dwExpiry = 0;
        }
    }
    else
    {
        m.byMode = 0;
        m.nUsesLeft = 0;
    }
}

int CKVPerson::IsMonsterSkillActive(int index, int mode) const
{
    if (!IsMonsterSlotUsable(*this, index)) return 0;
    const DWORD bit = 1u << index;
    if (mode == 2) return (m_MonsterSkill.dwOnceMask & bit) ? 1 : 0;
    if (mode == 3) return (m_MonsterSkill.dwActiveMask & bit) && !(m_MonsterSkill.dwOnceMask & bit) ? 1 : 0;
    return (m_MonsterSkill.dwActiveMask & bit) ? 1 : 0;
}

int CKVPerson::SetMonsterMoraleSkillOpen(int index, int open)
{
    const DWORD bit = 1u << (static_cast<unsigned>(index) % 32u);
    m_MonsterSkill.dwMoraleMask = open ? m_MonsterSkill.dwMoraleMask | bit : m_MonsterSkill.dwMoraleMask & ~bit;
    return 1;
}

int CKVPerson::IsMonsterMoraleSkillOpen(int index) const
{
    return (m_MonsterSkill.dwMoraleMask >> (static_cast<unsigned>(index) % 32u)) & 1u;
}

void CKVPerson::CloseMonsterMoraleSkill()
{
    if (m_MonsterSkill.dwMoraleMask == 0) return;
    for (int slot = 0; slot < MONSTER_SKILL_SLOTS; ++slot)
        if (m_MonsterSkill.dwMoraleMask & (1u << slot))
            SendMonsterSkill(*this, m_SkillData.GetSkillID(static_cast<DWORD>(slot)), -1, 2);
    m_MonsterSkill.dwMoraleMask = 0;
}

int CKVPerson::SetMonsterSkillActive(int index, int on)
{
    if (GetType() == KV_TYPE_PLAYER || !IsMonsterSlotUsable(*this, index)) return 0;
    const CKVNewSkill* skill = CKVOperatorMng::GetNewSkillByID(m_SkillData.GetSkillID(static_cast<DWORD>(index)));
    if (!skill || skill->GetType() != KV_TYPE_SKILL) return 0;
    const DWORD bit = 1u << index;
    if (on)
    {
        m_MonsterSkill.dwActiveMask |= bit;
        if (skill->GetOnceFlag() == 1) m_MonsterSkill.dwOnceMask |= bit;
    }
    else
    {
        m_MonsterSkill.dwActiveMask &= ~bit;
        m_MonsterSkill.dwOnceMask &= ~bit;
    }
    return 1;
}

int CKVPerson::IsCanMonsterUseSkill(CKVNewSkill* skill, int level, CKVObject* target)
{
    CKVSkillNewMng* mng = CKVSkillNewMng::m_pKVSkillNewMng;
    if (!mng || !skill || skill->GetType() != KV_TYPE_SKILL || level < 0 || level >= SKVSkillData::LEVEL_COUNT)
        return 0;
    const CKVNewSkillUnit* unit = mng->GetSkillUnitByExcelID(skill->GetData().Levels[level].dwUnitID);
    SSkillAttackInfo first;
    if (!unit || !unit->GetData().GetAttackIDByIndex(0, &first)) return 0;
    CKVNewSkillAttack* attack = mng->GetSkillAttackByExcelID(first.dwAttackID);
    if (!attack) return 0;
    return mng->IsCanUseSkill(this, nullptr, skill, 0, 0, 0) == 1 &&
                   mng->IsCanUseSkillAttack(this, target, attack, 0, 0) == 1
               ? 1
               : 0;
}

void CKVPerson::SetMonsterUseSkill(CKVObject* target)
{
    SMonsterSkillState& m = m_MonsterSkill;
    auto slotSkill = [this](int slot)
    { return CKVOperatorMng::GetNewSkillByID(m_SkillData.GetSkillID(static_cast<DWORD>(slot))); };
    auto slotLevel = [this](int slot) { return m_SkillData.GetSkillLv(static_cast<DWORD>(slot)); };
    // A self-target skill targets the monster itself.
    auto skillTarget = [this, target](const CKVNewSkill* skill) -> CKVObject*
    { return skill && skill->GetSelfTarget() >= 1 ? this : target; };
    auto use = [this](int slot, CKVObject* on)
    { SendMonsterSkill(*this, m_SkillData.GetSkillID(static_cast<DWORD>(slot)), on ? on->GetActorCRID() : -1, 1); };

    if (m.dwActiveMask != 0)
    {
        for (int slot = 0; slot < MONSTER_SKILL_SLOTS; ++slot)
        {
            const DWORD bit = 1u << slot;
            if (!IsMonsterSlotUsable(*this, slot) || !(m.dwOnceMask & bit) || (m.dwMoraleMask & bit)) continue;
            if (!IsCanMonsterUseSkill(slotSkill(slot), slotLevel(slot), this)) continue;
            use(slot, this);
            m.dwMoraleMask |= bit;
        }
    }
    if (m.nCurrentIndex != m.nDefaultIndex)
    {
        CKVNewSkill* skill = slotSkill(m.nCurrentIndex);
        CKVObject* on = skillTarget(skill);
        if (IsCanMonsterUseSkill(skill, slotLevel(m.nCurrentIndex), on))
        {
            use(m.nCurrentIndex, on);
            ResetMonsterCurrentSkill();
            return;
        }
    }
    if (m.dwActiveMask == 0) return;
    for (int slot = 0; slot < MONSTER_SKILL_SLOTS; ++slot)
    {
        const DWORD bit = 1u << slot;
        if (!IsMonsterSlotUsable(*this, slot) || !(m.dwActiveMask & bit) || (m.dwOnceMask & bit)) continue;
        CKVNewSkill* skill = slotSkill(slot);
        CKVObject* on = skillTarget(skill);
        if (!IsCanMonsterUseSkill(skill, slotLevel(slot), on)) continue;
        use(slot, on);
        return;
    }
}

void CKVPerson::LogicMonsterThink()
{
    if (GetType() == KV_TYPE_PLAYER) return;
    if (GetInt(125) == 1)
    {
        SetMonsterUseSkill(nullptr);
        return;
    }
    if (m_MonsterSkill.dwActiveMask == 0 && m_MonsterSkill.nCurrentIndex == m_MonsterSkill.nDefaultIndex) return;
    if (m_dwMonsterAttackPersonCRID == 0xFFFFFFFFu)
    {
        CloseMonsterMoraleSkill();
        return;
    }
    CKVPerson* target = CKVOperatorMng::GetPersonByCRID(static_cast<int>(m_dwMonsterAttackPersonCRID));
    float distSq = 0.0f;
    if (target && target->GetInt(PA_SCENE_ID) == GetInt(PA_SCENE_ID))
    {
        CKVOperatorMng::GetP2PDistSq(this, target, distSq);
        if (distSq <= 2500.0f)
        {
            SetMonsterUseSkill(target);
            return;
        }
    }
    m_dwMonsterAttackPersonCRID = 0xFFFFFFFFu;
}

int CKVPerson::SetMonsterAttackerPlayer(const CKVPerson* person)
{
    if (!person) return 0;
    m_dwMonsterAttackPersonCRID = static_cast<DWORD>(person->GetActorCRID());
    return 1;
}

int CKVPerson::GetDefaultSkillID() const
{
    if (GetType() == KV_TYPE_PLAYER) return 1;
    return m_SkillData.GetSkillID(static_cast<DWORD>(m_MonsterSkill.nDefaultIndex));
}

int CKVPerson::GetCurrentSkillID(int which)
{
    if (GetType() != KV_TYPE_PLAYER) return GetDefaultSkillID();
    if (which != 0) return m_SkillData.m_nValue1;
    if (m_SkillData.m_nValue2 <= 0) m_SkillData.m_nValue2 = m_SkillData.m_nValue1;
    return m_SkillData.m_nValue2;
}
