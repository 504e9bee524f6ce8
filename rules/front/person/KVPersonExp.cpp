// Derived attributes, level and experience of a person.

#include <algorithm>
#include <climits>

#include "base/log/ErrorReport.h"
#include "base/math/TruncToInt.h"
#include "rules/data/LevelLookups.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/person/PersonAttribs.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_AttribFormula.h"
#include "rules/functions/KVFunc_FightFormula.h"
#include "rules/functions/KVFunc_Housecarl.h"
#include "rules/functions/KVFunc_Mission.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr const char* kPersonExpSource = "KVPerson";
constexpr DWORD kPersonExpErr = 0xE0010000u;
constexpr DWORD kWarn = 0x50010000u;
constexpr DWORD kWarnLevel = 0x50010003u;
constexpr WORD kMsgLevelUp = 1077;
constexpr int kMaxLevel = 250;
constexpr int kNationBattleScene = 170;
constexpr int kOperaLogLevelUp = 20000;
// The single-precision 0.01 that the scales are multiplied by.
constexpr float kScaleStep = 0.01f;

// How a derived group's base value is computed.
enum class EFormula
{
    PhyAttack,
    PhyDefence,
    MagicAttack,
    MagicDefence,
    Hit,
    Dodge,
    HPMax,
    MPMax,
    Casting,
    Cushion,
};

enum class EInput
{
    Strength,
    Constitution,
    Agility,
    Wisdom,
};

struct SDerivedGroup
{
    int nBase;
    int nAdd;
    int nModifier;
    int nBaseNotice;
    int nAddNotice;
    EFormula eFormula;
    EInput eInput;
};

// The ten groups in the order they are recomputed.
constexpr SDerivedGroup kGroups[] = {
    {PA_PHY_ATTACK, PA_ADD_PHY_ATTACK, 8, PN_PHY_ATTACK, PN_ADD_PHY_ATTACK, EFormula::PhyAttack, EInput::Strength},
    {PA_PHY_DEFENCE, PA_ADD_PHY_DEFENCE, 9, PN_PHY_DEFENCE, PN_ADD_PHY_DEFENCE, EFormula::PhyDefence,
     EInput::Constitution},
    {PA_MAGIC_ATTACK, PA_ADD_MAGIC_ATTACK, 10, PN_MAGIC_ATTACK, PN_ADD_MAGIC_ATTACK, EFormula::MagicAttack,
     EInput::Wisdom},
    {PA_MAGIC_DEFENCE, PA_ADD_MAGIC_DEFENCE, 11, PN_MAGIC_DEFENCE, PN_ADD_MAGIC_DEFENCE, EFormula::MagicDefence,
     EInput::Wisdom},
    {PA_HIT_RATE, PA_ADD_HIT_RATE, 12, PN_HIT_RATE, PN_ADD_HIT_RATE, EFormula::Hit, EInput::Agility},
    {PA_DODGE_RATE, PA_ADD_DODGE_RATE, 13, PN_DODGE_RATE, PN_ADD_DODGE_RATE, EFormula::Dodge, EInput::Agility},
    {PA_HP_MAX, PA_ADD_HP_MAX, 14, PN_HP_MAX, PN_ADD_HP_MAX, EFormula::HPMax, EInput::Constitution},
    {PA_MP_MAX, PA_ADD_MP_MAX, 15, PN_MP_MAX, PN_ADD_MP_MAX, EFormula::MPMax, EInput::Wisdom},
    {PA_CASTING, PA_ADD_CASTING, 16, PN_CASTING, PN_ADD_CASTING, EFormula::Casting, EInput::Agility},
    {PA_GBH_CUSHION, PA_ADD_GBH_CUSHION, 17, PN_GBH_CUSHION, PN_ADD_GBH_CUSHION, EFormula::Cushion, EInput::Strength},
};

float BaseValue(EFormula formula, int input, int level, int profession, const SBaseAttr& b)
{
    switch (formula)
    {
        case EFormula::PhyAttack:
            return KVF_Attrib_Calc_BaseAttackPointP(input, profession, b.fWord0[0]);
        case EFormula::PhyDefence:
            return KVF_Attrib_Calc_BaseDefencePointP(input, profession, b.fWord0[1]);
        case EFormula::MagicAttack:
            return KVF_Attrib_Calc_BaseAttackPointM(input, profession, b.fWord0[2]);
        case EFormula::MagicDefence:
            return KVF_Attrib_Calc_BaseDefencePointM(input, profession, b.fWord0[3]);
        case EFormula::Hit:
            return KVF_Attrib_Calc_BaseHitProb(input, profession, b.nWord4[0]);
        case EFormula::Dodge:
            return KVF_Attrib_Calc_BaseHideProb(input, profession, b.nWord4[1]);
        case EFormula::HPMax:
            return KVF_Attrib_Calc_HPMax(level, input, profession, b.fWord6[0]);
        case EFormula::MPMax:
            return KVF_Attrib_Calc_MPMax(level, input, profession, b.fWord6[1]);
        case EFormula::Casting:
            return KVF_Attrib_Calc_BaseMagicAbility(input, b.fWord6[2]);
        case EFormula::Cushion:
            return KVF_Attrib_Calc_BaseGBHCushion(input, b.fWord6[3]);
    }
    return 0.0f;
}

// a + b, held to the 64-bit range.
int64_t AddExp(int64_t a, int64_t b)
{
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? INT64_MAX : INT64_MIN;
}

// Two's-complement product, as the machine multiplies.
int64_t MulExp(int64_t a, int64_t b)
{
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

bool IsKillGain(ENUM_PERSON_GET_EXP_TYPE type)
{
    return type == PERSON_GET_EXP_KILL || type == PERSON_GET_EXP_TEAM_KILL;
}
}  // namespace

void CKVPerson::CalculateAttr()
{
    if (GetType() != KV_TYPE_PLAYER) return;
    const int profession = GetInt(PA_PROFESSION);
    if (profession < 0 || profession >= BASE_ATTR_COUNT) return;
    const int crid = GetActorCRID();
    const int level = GetInt(PA_LEVEL);
    const int inputs[] = {GetInt(PA_STRENGTH) + GetInt(PA_ADD_STRENGTH),
                          GetInt(PA_CONSTITUTION) + GetInt(PA_ADD_CONSTITUTION),
                          GetInt(PA_AGILITY) + GetInt(PA_ADD_AGILITY), GetInt(PA_WISDOM) + GetInt(PA_ADD_WISDOM)};
    const SBaseAttr& factors = m_BaseAttr[profession];

    for (const SDerivedGroup& g : kGroups)
    {
        const float base = BaseValue(g.eFormula, inputs[static_cast<int>(g.eInput)], level, profession, factors);
        SetFloat(g.nBase, base);
        SendPropChangeMsg(g.nBaseNotice, crid);

        float& flat = m_afEffectAddSum[g.nModifier];
        if (flat < 1.0f) flat = 0.0f;
        const float product = (base + flat) * m_afEffectMulSum[g.nModifier];
        m_afEffectMulPart[g.nModifier] = product;
        float added = product + flat;
        if (added <= 0.0f) added = 0.0f;
        SetFloat(g.nAdd, added);
        SendPropChangeMsg(g.nAddNotice, crid);

        if (g.nBase == PA_HP_MAX)
        {
            const float max = GetFloat(PA_HP_MAX) + GetFloat(PA_ADD_HP_MAX);
            if (GetFloat(PA_HP) > max)
            {
                SetFloat(PA_HP, max);
                SendPropChangeMsg(PN_HP, crid);
            }
        }
        else if (g.nBase == PA_MP_MAX)
        {
            const float max = GetFloat(PA_MP_MAX) + GetFloat(PA_ADD_MP_MAX);
            if (GetFloat(PA_MP) > max)
            {
                SetFloat(PA_MP, max);
                SendPropChangeMsg(PN_MP, crid);
            }
        }
    }
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng)
    {
        mng->CalcAllEquipCanUse(this, 0, nullptr, -1);
        mng->CalcAllFuWenCanUse(this, 0, nullptr, -1);
    }
}

float CKVPerson::GetPersonAtt(ENUM_EFFECT_TEMP_ATT_TYPE type) const
{
    if (type < 0 || type >= EFFECT_TEMP_ATT_COUNT) return 0.0f;
    const float replacement = GetEffectTempReplace(type);
    if (replacement > 0.5f) return replacement;
    const int offset = type;
    return GetFloat(PA_PHY_ATTACK + offset) + GetFloat(PA_ADD_PHY_ATTACK + offset);
}

void CKVPerson::SetHPScaleValue(int value)
{
    if (value <= 0) return;
    const double product = static_cast<double>(gFormulaParaSet.HPChangeScale) * value * static_cast<double>(kScaleStep);
    int scale = TruncToInt32(product);
    if (scale <= 1)
    {
        OutputWarning(kWarn, kPersonExpSource, __LINE__, "设置HP刻度错误<%d>", scale);
        scale = 1;
    }
    m_nHPScale = scale;
}

void CKVPerson::SetMPScaleValue(int value)
{
    if (value <= 0) return;
    const auto product = static_cast<int32_t>(static_cast<int64_t>(gFormulaParaSet.MPChangeScale) * value);
    int scale = TruncToInt32(product * static_cast<double>(kScaleStep));
    if (scale <= 1)
    {
        OutputWarning(kWarn, kPersonExpSource, __LINE__, "设置MP刻度错误<%d>", scale);
        scale = 1;
    }
    m_nMPScale = scale;
}

int CKVPerson::GetLevelLimit() const
{
    if (GetType() != KV_TYPE_PLAYER) return kMaxLevel;
    switch (GetInt(PA_PRO_LEVEL))
    {
        case 0:
            return static_cast<int>(gFormulaParaSet.PlayerLevelLimit);
        case 1:
            return static_cast<int>(gFormulaParaSet.PlayerLevelLimit_ProLevel1);
        default:
            return kMaxLevel;
    }
}

void CKVPerson::LevelUp(int newLevel, int force)
{
    if (GetType() != KV_TYPE_PLAYER) return;
    auto* player = static_cast<CKVPlayer*>(this);
    const int old = GetInt(PA_LEVEL);
    if (old == newLevel) return;
    if (old >= MISSION_LEVEL_GATE && !IsMissionComplete(this, LEVEL_GATE_MISSION)) return;
    const int limit = GetLevelLimit();
    if (!force) newLevel = std::min(newLevel, limit);
    const int profession = GetInt(PA_PROFESSION);
    if (profession < 0 || profession >= BASE_ATTR_COUNT) return;
    if (!force && old > limit) return;
    if (old > kMaxLevel) return;

    const int delta = newLevel - old;
    if (delta < 0)
    {
        OutputWarning(kWarnLevel, kPersonExpSource, __LINE__,
                      "CKVPerson::LevelUp(), New Level less than Old Level!\r\nOld Level is (%u), New level "
                      "is(%u) !\r\n\r\n",
                      static_cast<unsigned>(old), static_cast<unsigned>(newLevel));
        return;
    }
    if (delta == 0) return;

    const int crid = GetActorCRID();
    SetInt(PA_LEVEL, newLevel);
    SendPropChangeMsg(PN_LEVEL, crid);

    const SBaseAttr& b = m_BaseAttr[profession];
    const struct
    {
        int nAttr;
        int nPerLevel;
        int nNotice;
    } gains[] = {{PA_STRENGTH, b.nWord11[1], PN_STRENGTH},
                 {PA_WISDOM, b.nWord11[2], PN_WISDOM},
                 {PA_AGILITY, b.nWord11[3], PN_AGILITY},
                 {PA_CONSTITUTION, b.nWord11[0], PN_CONSTITUTION}};
    for (const auto& gain : gains)
    {
        SetInt(gain.nAttr, GetInt(gain.nAttr) + gain.nPerLevel * delta);
        SendPropChangeMsg(gain.nNotice, crid);
    }

    const int proLevel1 = GetInt(PA_PRO_LEVEL) == 1 ? 1 : 0;
    int points = (b.nWord11[4] + proLevel1) * delta;
    if (newLevel >= 200) points += 7 * (newLevel - std::max(200, old));
    SetInt(PA_FREE_POINTS, GetInt(PA_FREE_POINTS) + points);
    SendPropChangeMsg(PN_FREE_POINTS, crid);

    int skillPoints = delta;
    if (proLevel1) skillPoints += (old % 5 + delta) / 5;
    SetInt(PA_FREE_SKILL_POINTS, GetInt(PA_FREE_SKILL_POINTS) + skillPoints);
    SendPropChangeMsg(PN_FREE_SKILL_POINTS, crid);

    player->AdjustActiveTalismanCount();
    CalculateAttr();

    if (!IsHaveKill())
    {
        SetFloat(PA_HP, GetFloat(PA_HP_MAX) + GetFloat(PA_ADD_HP_MAX));
        SendPropChangeMsg(PN_HP, crid);
        SetFloat(PA_MP, GetFloat(PA_MP_MAX) + GetFloat(PA_ADD_MP_MAX));
        SendPropChangeMsg(PN_MP, crid);
        SetFloat(PA_STAMINA, GetFloat(PA_STAMINA_MAX) + GetFloat(PA_ADD_STAMINA_MAX));
        SendPropChangeMsg(PN_STAMINA, crid);
    }

    player->OnLevelUp(newLevel);
    player->CheckBirthSceneCanHit();
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng)
        mng->OutputOperaLog(static_cast<ENUM_OPERA_LOG_TYPE>(kOperaLogLevelUp), player, old, newLevel, kPersonExpSource,
                            __LINE__, 0);
    const bool tooSoon =
        old >= 1 && old <= kMaxLevel && static_cast<int64_t>(player->GetLevelTime(old)) < g_PlayerLevelMinTime[old - 1];
    if (tooSoon || delta > 1)
        OutputError(kPersonExpErr, kPersonExpSource, __LINE__, "玩家升级过快= %d, 等级=%d", player->IDGlobal(),
                    newLevel);
    player->SetSaveMyFileTime(1, 0);
    int words[4] = {player->IDGlobal(), 0, newLevel, player->IDNet()};
    SendHostMessage(kMsgLevelUp, words, 4, player->IDNet());
}

void CKVPerson::SetExp(int64_t exp, int levelUp, int force)
{
    m_n64Exp = exp;
    if (!levelUp) return;
    const int level = KVD_GetPersonLevelEx(m_n64Exp, m_nPersonType);
    if (!IsHireling()) LevelUp(level, force);
}

int CKVPerson::IsExpOver(int64_t& cap) const
{
    if (KVD_GetPersonLevel(m_n64Exp) < MISSION_EXP_GATE_LEVEL) return 0;
    if (IsMissionComplete(const_cast<CKVPerson*>(this), LEVEL_GATE_MISSION)) return 0;
    cap = KVD_GetExpByLevel(MISSION_EXP_GATE_LEVEL);
    return 1;
}

void CKVPerson::IncreaseDebtExp(int64_t amount)
{
    int64_t negated = amount == INT64_MIN ? INT64_MAX : -amount;
    DecreaseDebtExp(negated);
}

void CKVPerson::DecreaseDebtExp(int64_t& amount)
{
    if (m_n64DebtExp >= amount)
    {
        m_n64DebtExp = AddExp(m_n64DebtExp, amount == INT64_MIN ? INT64_MAX : -amount);
        amount = 0;
    }
    else
    {
        amount = AddExp(amount, -m_n64DebtExp);
        m_n64DebtExp = 0;
    }
    SendPropChangeMsg(PN_DEBT_EXP, GetActorCRID());
}

int64_t CKVPerson::DoGetExp(int64_t gain, ENUM_PERSON_GET_EXP_TYPE type, const StructDoGetExpPara& para, int levelUp,
                            int force)
{
    const int64_t old = m_n64Exp;
    // A hireling's item record follows its experience; at ten times the record's phase in
    // levels the hireling gains nothing.
    const auto followHirelingItem = [&](int64_t& amount)
    {
        if (!IsHireling()) return;
        CKVItem* item = CKVOperatorMng::GetItemByID(static_cast<int>(m_dwBirthItemKVID));
        const SKVItemHirelInfo* held = item ? item->GetItemHirelInfo() : nullptr;
        if (!held) return;
        SKVItemHirelInfo record = *held;
        if (static_cast<int64_t>(GetInt(PA_LEVEL)) >= 10 * static_cast<int64_t>(record.phase)) amount = 0;
        record.exp = AddExp(old, amount);
        item->SetItemHirelInfo(&record);
    };

    if (type == PERSON_GET_EXP_AS_IT_STANDS)
    {
        followHirelingItem(gain);
        m_n64Exp = AddExp(m_n64Exp, gain);
        if (levelUp)
        {
            const int level = KVD_GetPersonLevelEx(m_n64Exp, m_nPersonType);
            if (!IsHireling()) LevelUp(level, force);
        }
        return m_n64Exp - old;
    }

    float factor = para.fFactor;
    if (IsKillGain(type) && gain > 0)
    {
        const int nation = GetInt(PA_NATION);
        const int level = GetInt(PA_LEVEL);
        for (const SServerExpMultBand& band : gFormulaParaSet.m_ServerExpMultBands)
        {
            if (!SDWordPair().SetFirst(static_cast<DWORD>(level))(band)) continue;
            if (nation >= 0 && nation < 4) factor = band.m_fMultiple[nation] * para.fFactor;
            break;
        }
    }
    factor = std::min(factor, gFormulaParaSet.PlayerExpMaxExpMultiple);
    factor = factor <= 0.5f ? 0.5f : std::min(factor, 10.0f);

    int64_t amount = TruncToInt64(static_cast<double>(gain) * factor + 0.5);
    if (IsKillGain(type) && gain > 0)
    {
        if (GetType() == KV_TYPE_PLAYER) KV_HCEducate_Running(static_cast<CKVPlayer*>(this), amount);
        amount = MulExp(amount, gFormulaParaSet.m_nMultipleExp);
    }
    DecreaseDebtExp(amount);

    if (!force && KVD_GetPersonLevel(old) >= GetLevelLimit()) return 0;
    int64_t cap = 0;
    if (IsExpOver(cap) && AddExp(old, amount) > cap)
    {
        m_n64Exp = cap;
        return 0;
    }
    followHirelingItem(amount);

    int64_t next = AddExp(old, amount);
    const int64_t gate = KVD_GetExpByLevel(MISSION_EXP_GATE_LEVEL);
    if (!IsMissionComplete(this, LEVEL_GATE_MISSION) && next > gate) next = gate;
    SetExp(next, levelUp, force);
    return m_n64Exp - old;
}

void CKVPerson::CaltExpFromNationBattle()
{
    if (GetInt(PA_SCENE_ID) != kNationBattleScene) return;
    const KVHitPersonHPList records = m_HitPersonHPList;
    for (const SHitPersonHPData& record : records)
    {
        if (record.byKind != SHitPersonHPData::KIND_PLAYER) continue;
        CKVPlayer* player = CKVOperatorMng::GetPlayerByGlobalID(static_cast<int>(record.dwID));
        if (!player || player->GetType() != KV_TYPE_PLAYER || player->IsHaveKill()) continue;
        const float factor = GetFloat(PA_EXP_FACTOR);
        const float damage = GetHitPersonHPData(record);
        const float max = GetFloat(PA_HP_MAX) + GetFloat(PA_ADD_HP_MAX);
        if (max <= 0.0f) return;

        int64_t exp = KVF_Fight_Calc_Exp(player->GetInt(PA_LEVEL), GetInt(PA_LEVEL), factor, damage / max);
        float praised = static_cast<float>(exp);
        player->AddPraiseExp(GetInt(PA_TEMPLATE_ID), praised);
        exp = TruncToInt64(praised);
        float multiple = player->GetEffectExpMultiple();
        if (multiple < 0.0f) multiple = 1.0f;
        exp = TruncToInt64((static_cast<double>(exp) + player->GetEffectExpAddition()) * multiple + 0.5);
        if (exp > 0) static_cast<CKVPerson*>(player)->DecreaseDebtExp(exp);

        StructDoGetExpPara para;
        para.fFactor = 1.0f;
        para.nReserved = 0;
        if (GetType() == KV_TYPE_PLAYER)
        {
            para.nSourceID = static_cast<CKVPlayer*>(this)->IDGlobal();
            player->DoGetExp(exp, PERSON_GET_EXP_NATION_BATTLE, para, 1, 0);
        }
        else
        {
            para.nSourceID = GetActorCRID();
            player->DoGetExp(exp, PERSON_GET_EXP_KILL, para, 1, 0);
        }
        SendPropChangeMsg(PN_EXP, player->GetActorCRID());
    }
}

int CKVPerson::TeamExpListAddNum(DWORD id, int number)
{
    if (id == 0xFFFFFFFFu) return 0;
    m_TeamExpList.push_back(STeamExpInfo{id, number});
    const int count = static_cast<int>(m_TeamExpList.size());
    if (count > MAX_TEAM_EXP_ENTRIES)
        OutputError(kPersonExpErr, kPersonExpSource, __LINE__, "m_ExpList连表超常<%d>", count);
    return 1;
}
