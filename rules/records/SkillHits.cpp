// The skill manager's hits: one damage row of a skill landing on a person, from its status
// flag and sub-effects through the damage, steals and rebounds to the kill and the hit
// reports; the summons of area missiles; the attacker a death credits.
#include <algorithm>
#include <bit>
#include <cstring>

#include "base/math/TruncToInt.h"
#include "rules/commands/KvCmdCentral.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_AttribFormula.h"
#include "rules/functions/KVFunc_FightFormula.h"
#include "rules/functions/KVFunc_Kill.h"
#include "rules/functions/items/KVFunc_ItemFormula.h"
#include "rules/functions/player/KVFunc_PersonValue.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/items/checks/KVCheckFunc_Relation.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"
#include "rules/records/SkillObjects.h"
#include "rules/records/SkillRows.h"

namespace
{
constexpr WORD kMsgHitReport = 1045;
constexpr WORD kMsgGhostSkill = 1076;
constexpr WORD kMsgRevive = 1018;
constexpr float kHitDeathLine = 1.01f;
constexpr int kHitKindPhysical = 1;
constexpr int kHitKindMagic = 2;
constexpr int kHitKindPlainPhysical = 3;
constexpr int kHitKindStates = 4;
constexpr int kHitKindAbsorbed = 5;
constexpr int kSkillKindRevive = 12;
constexpr int kSkillKindReportLong = 1;
constexpr float kReflectAllCap = 10.0f;

float HitMaxHP(const CKVPerson* person)
{
    return person->GetFloat(5) + person->GetFloat(70);
}

void SendHitReport(int lost, int col2, float change, int other, int died, int state, int kind, int rebound, int hp)
{
    int words[9] = {lost, col2, std::bit_cast<int>(change), other, died, state, kind, rebound, hp};
    SendHostMessage(kMsgHitReport, words, 9);
}

// Stores the HP; the notice goes out when its whole part changed (always with `force`).
void StoreHitHP(CKVPerson* person, float hp, bool force)
{
    const int before = TruncToInt32(person->GetFloat(4));
    person->SetFloat(4, hp);
    if (force || before != TruncToInt32(hp)) CKVSubEffectNewMng::SendPropChangeMsg(15, person->GetActorCRID());
}

// A shown change between -1 and 1 shows as a whole point.
float ShownRebound(float change)
{
    if (change > 0.0f && change < 1.0f) return 1.0f;
    if (change > -1.0f && change <= 0.0f) return -1.0f;
    return change;
}

float ShownLoss(float applied)
{
    if (applied >= 0.0f && applied < 1.0f) return 1.0f;
    if (applied > -1.0f && applied < 0.0f) return -1.0f;
    return applied;
}

// The leftover stimulation time a kill in the burst stage adds.
void StimulationKillBonus(CKVPlayer* killer, const CKVPerson* killed, const SKVSkillDamageData& row)
{
    const float leftover = killer->GetStimulationLeftoverTime();
    killer->AddStimulationKillPerson();
    const float add = KVF_Attrib_StimulationKillPersonAddTime(row.byCol2, killed->GetInt(3), killer->GetInt(3));
    const int kills = killer->GetStimulationKillPerson();
    const float step = gFormulaParaSet.m_StimulationKillStep.GetValueB(static_cast<DWORD>(kills));
    const float total = leftover + (1.0f + step) * add;
    killer->SetStimulationLeftoverTime(total);
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, killer->IDNet(), 13562, 3,
                                       static_cast<WORD>(TruncToInt32(total)), static_cast<WORD>(kills), nullptr, 0);
}

// Whether the PK level limit keeps two players of these levels from a hostile hit.
bool IsPKLevelLimited(const CKVPerson* attacker, const CKVPerson* target)
{
    const int level = gFormulaParaSet.KV_PKLimit_PlayerLevel.PlayerLevel;
    if (attacker->GetInt(3) >= level && target->GetInt(3) >= level) return false;
    if (gFormulaParaSet.KV_PKLimit_IsAllScene.IsAllLimit != 0) return true;
    const int count = std::clamp(gFormulaParaSet.KV_PKLimit_SceneCount.SceneCount, 0, KV_PKLIMIT_MAX_SCENES);
    const int scene = attacker->GetInt(1);
    for (int i = 0; i < count; ++i)
        if (gFormulaParaSet.KV_PKLimit_SceneID.SceneID[i] == scene) return true;
    return false;
}

// The record a hit lays for the effects of one damage row; its effect is filled per slot.
SKVPersonSubEffect HitSubEffectRecord(int casterID, DWORD skillID, const SKVSkillDamageData& row)
{
    SKVPersonSubEffect record;
    record.nSource = 3;
    record.nCasterID = casterID;
    record.nID[0] = static_cast<int32_t>(skillID);
    record.nID[1] = static_cast<int32_t>(row.dwID);
    record.byApplied = 0;
    record.nConditionMask = row.nCol19;
    record.nStatusFlag = row.nStatusID;
    if (row.fStatusTime > 0.1f)
    {
        record.nMode = 1;
        record.fRemainTime = row.fStatusTime;
        record.fDuration = row.fStatusTime;
    }
    else
    {
        record.nMode = 0;
    }
    return record;
}

void FillHitSubEffect(SKVPersonSubEffect& record, const SKVSubEffect& effect, int value)
{
    record.sEffect = effect;
    record.sEffect.nParam = value;
    record.sEffect.nCompare[0] = 1;
    record.sEffect.nCompare[1] = 0;
}

// One effect of the status report: {effect ID, value, seed}.
struct SHitStatusEffect
{
    int32_t nEffectID;
    int32_t nValue;
    int32_t nSeed;
};
static_assert(sizeof(SHitStatusEffect) == 12);

// The values one kind of damage reads: attack and defence groups, the defence-ignore
// factor and chance, the damage-taken pair and the piercing rate.
struct SHitKindValues
{
    ENUM_EFFECT_TEMP_ATT_TYPE attack;
    ENUM_EFFECT_TEMP_ATT_TYPE defence;
    int ignoreFactor;
    int ignoreChance;
    int taken;
    int piercing;
    float (*formula)(float, float, float, float);
};

constexpr SHitKindValues kPhysicalHit = {EFFECT_TEMP_ATT_PHY_ATTACK, EFFECT_TEMP_ATT_PHY_DEFENCE, 303, 307, 71, 301,
                                         &KVF_Fight_Calc_DamageP};
constexpr SHitKindValues kMagicHit = {EFFECT_TEMP_ATT_MAGIC_ATTACK, EFFECT_TEMP_ATT_MAGIC_DEFENCE, 304, 308, 72, 302,
                                      &KVF_Fight_Calc_DamageM};

// Extra damage kinds: the attacker's against non-players, players and anyone, then the
// target's taken as a non-player, as a player and from anyone (flat: add slot, rate:
// multiply slot).
constexpr int kExtraDealtNpc = 516;
constexpr int kExtraDealtPlayer = 517;
constexpr int kExtraDealtAny = 518;
constexpr int kExtraTakenNpc = 519;
constexpr int kExtraTakenPlayer = 520;
constexpr int kExtraTakenAny = 521;

// The damage-taken rate tree over the raw damage.
float HitRateTree(const CKVPerson* from, const CKVPerson* to, const SHitKindValues& v, float damage, bool ignored)
{
    float dealt = damage + from->GetEffectPairAdd(73);
    const float dealtRate = from->GetEffectPairMul(73);
    if (dealtRate > 0.001f) dealt *= dealtRate;
    const float t = to->GetEffectPairMul(v.taken);
    const float a = from->GetEffectPairMul(v.piercing);
    const float k = to->GetEffectPairAdd(v.taken);
    float x = 0.0f;
    if (a > 0.01f) x = t > 0.0f ? 1.0f - t - a : 1.0f - a;
    if (t <= 0.0f && a <= 0.01f) return 1.0f;
    if (ignored || x < 0.0f) return dealt + k;
    if (t < 1.0f && t > 0.0f && a != 0.0f) return (dealt + k) * (t + a);
    if (t > 0.0f) return (dealt + k) * t;
    if (x > 0.0f) return (dealt + k) * a;
    return 1.0f;
}
}  // namespace

int CKVSkillNewMng::HitUnit(CKVObject* attacker, CKVObject* target, CKVNewSkillDamage* damage, int unused,
                            DWORD skillID, DWORD attackID)
{
    CKVPerson* from = SkillPersonOf(attacker);
    CKVPerson* to = SkillPersonOf(target);
    if (!from || !to || !damage) return -1;
    CKVPlayer* fromPlayer = SkillPlayerOf(attacker);
    CKVPlayer* toPlayer = SkillPlayerOf(target);
    if (fromPlayer && !fromPlayer->IsClientReady())
    {
        fromPlayer->IncNotReadyHitCount();
        return 0;
    }
    if (toPlayer && !toPlayer->IsClientReady()) return 0;

    const SKVSkillDamageData& row = damage->GetData();
    if (toPlayer && row.nHostility < 0) toPlayer->EndMining(3);
    if (!toPlayer && to->GetInt(110) == 1) return -1;
    if (fromPlayer && row.nHostility < 0) fromPlayer->SetPlayerOnlyRun(0);

    if (skillID == gFormulaParaSet.NPCGhostSkillID)
    {
        if (fromPlayer && to->SetNpcGhostData(static_cast<DWORD>(fromPlayer->IDGlobal())) != 0)
        {
            int words[4] = {fromPlayer->IDGlobal(), from->GetActorCRID(), to->GetActorCRID(),
                            gFormulaParaSet.NPCGhostSkillTime};
            SendHostMessage(kMsgGhostSkill, words, 4);
        }
        return 1;
    }
    if (fromPlayer && toPlayer && row.nHostility < 0 && IsPKLevelLimited(from, to)) return 0;

    const CKVNewSkill* skill = GetSkillByExcelID(skillID);
    if (skill && skill->GetData().byKind == kSkillKindRevive)
    {
        if (!to->IsDead()) return 1;
        if (toPlayer)
        {
            int words[3] = {to->GetActorCRID(), 0, 0};
            SendHostMessage(kMsgRevive, words, 3);
            ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, toPlayer->IDNet(), 13728, 1, 0xFFFF, 0xFFFF, nullptr, 0);
        }
    }
    if (row.nHostility > 0 && fromPlayer && attacker != target && (from->GetInt(58) == 1 || to->GetInt(58) == 1))
        ChangePlayerPrestige(from, KVF_Attrib_Calc_PrestigeBySkill(row.nHostility), 0);

    // The status flag.
    int accept = 1;
    bool report = false;
    int seconds = 0;
    const int self = attacker == target ? 1 : 0;
    if (row.fStatusTime > 0.0f && row.nStatusID >= 0 && row.nStatusID < SSubeffectStatus::FLAG_COUNT)
    {
        const int status = row.nStatusID;
        if (status != gFormulaParaSet.KVF_Attrib_Stimulation.StimulationSkill_1)
        {
            if (to->GetEffectSwitchStatus(3) || (row.nHostility > 0 && to->GetEffectSwitchStatus(4)) ||
                (row.nHostility == 0 && to->GetEffectSwitchStatus(5)) ||
                (row.nHostility < 0 && to->GetEffectSwitchStatus(6)))
                accept = 0;
        }
        SSubeffectStatus& flags = to->GetSubEffectStatusInfo();
        const bool had = flags.IsHaveFlag(status) != 0;
        bool levelChanged = false;
        if (accept && had)
        {
            if (row.nStatusLevel < flags.GetFlagLv(status)) accept = 0;
            levelChanged = row.nStatusLevel != flags.GetFlagLv(status);
        }
        if (accept)
        {
            flags.SetFlag(status, 1, self, static_cast<uint8_t>(row.nStatusLevel), row.fStatusTime,
                          static_cast<int8_t>(row.nHostility), skill ? skill->GetData().byOnHorse : uint8_t{0});
            to->DelPersonSubEffectByStatusID(status);
            if (toPlayer && row.fStatusTime > 2.0f)
            {
                seconds = TruncToInt32(row.fStatusTime);
                report = true;
                if (skill && skill->GetData().byKind == kSkillKindReportLong)
                {
                    seconds = 65535;
                    report = !had || levelChanged;
                }
            }
            if (!had) CKVSubEffectNewMng::SendPropChangeMsg(117, to->ID());
        }
    }

    // The sub-effects, on the attacker or on an accepting target.
    SHitStatusEffect entries[SKVSkillDamageData::EFFECT_COUNT] = {};
    const CKVSubEffectNewMng* effects = CKVSubEffectNewMng::m_pSubEffectNewMng;
    SKVPersonSubEffect record = HitSubEffectRecord(from->ID(), skillID, row);
    for (int e = 0; e < SKVSkillDamageData::EFFECT_COUNT; ++e)
    {
        entries[e].nEffectID = -1;
        const SKVSubEffect* effect = effects ? effects->GetEffectByID(static_cast<int>(row.dwEffectID[e])) : nullptr;
        if (!effect || CKVSubEffectNewMng::IsSummonEffect(effect->nEffectType)) continue;
        FillHitSubEffect(record, *effect, row.nEffectValue[e]);
        entries[e] = {record.sEffect.nEffectID, record.sEffect.nParam, record.sEffect.cSeed};
        if (row.nEffectOnSelf[e] != 0)
            from->AddPersonSubEffect(&record);
        else if (accept)
            to->AddPersonSubEffect(&record);
    }
    from->DoPersonSubEffect(0.0f, 0.0f, 0.0f, 0);
    if (accept) to->DoPersonSubEffect(0.0f, 0.0f, 0.0f, 0);
    if (report)
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, toPlayer->IDNet(), 13391, static_cast<WORD>(row.nStatusID),
                                           static_cast<WORD>(seconds), static_cast<WORD>(self), entries,
                                           static_cast<WORD>(sizeof(entries)));

    const int attackerKey = from->ID();  // the look-up key of GetPersonByCRID
    to->OnBeHit(attacker, row.dwID);
    from->OnHit(target, row.dwID);
    const int answer = to->OnBeAttack(attacker, row.dwID, 1);
    if (answer == 1 || answer == 2)
    {
        CKVObject* a = attacker;
        CKVObject* t = target;
        AfterHitUnit(a, t, damage, unused, skillID, attackID);
    }
    if (CKVPerson* again = CKVOperatorMng::GetPersonByCRID(attackerKey)) again->CheckPersonSubEffect();
    return 1;
}

int CKVSkillNewMng::AfterHitUnit(CKVObject*& attacker, CKVObject*& target, CKVNewSkillDamage* damage, int,
                                 DWORD skillID, DWORD attackID)
{
    CKVPerson* from = SkillPersonOf(attacker);
    CKVPerson* to = SkillPersonOf(target);
    if (!from || !to || !damage) return -1;
    CKVPlayer* fromPlayer = SkillPlayerOf(attacker);
    CKVPlayer* toPlayer = SkillPlayerOf(target);
    const bool same = attacker == target;
    const SKVSkillDamageData& row = damage->GetData();
    const int kind = row.byHitKind;
    ENUM_PERSON_BEHIT_STATE state = PERSON_BEHIT_HIT;
    const float fromHPBefore = from->GetFloat(4);
    const float toHPBefore = to->GetFloat(4);
    const CKVNewSkill* skill = GetSkillByExcelID(skillID);

    if (kind == 0) return 1;
    if (kind == kHitKindStates)
    {
        if (skill && skill->GetData().nHostility <= 0)
        {
            CalcSpecialState(attacker, target);
            CalcBeatBackDown(attacker, target, state, -1, damage);
            if (state != PERSON_BEHIT_HIT)
                SendHitReport(to->GetActorCRID(), row.byCol2, 0.0f, from->GetActorCRID(), 0, state, kHitKindStates, 0,
                              0);
        }
        return 1;
    }

    float f[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (fromPlayer && fromPlayer->IsStimulationState(2))
    {
        if (toPlayer)
            KVF_Item_GetStimulatorAttackPlayer(&f[0], &f[1], &f[2], &f[3]);
        else
            KVF_Item_GetStimulatorAttackMonster(&f[0], &f[1], &f[2], &f[3]);
    }

    float dmg = 0.0f;
    float rebound = 0.0f;
    bool blocked = false;
    bool missed = false;
    if (kind == kHitKindPhysical || kind == kHitKindPlainPhysical || kind == kHitKindMagic)
    {
        const bool magic = kind == kHitKindMagic;
        const SHitKindValues& v = magic ? kMagicHit : kPhysicalHit;
        int hitValue = -1;
        if (kind == kHitKindPhysical)
        {
            const int hit = std::max(TruncToInt32(from->GetFloat(16)) + TruncToInt32(from->GetFloat(68)), 0);
            hitValue = TruncToInt32(static_cast<float>(hit) * f[2]);
            const int evade = std::max(TruncToInt32(to->GetFloat(17)) + TruncToInt32(to->GetFloat(69)), 0);
            if (KVF_Fight_Dice_Hit(hitValue, evade) == 0)
            {
                state = PERSON_BEHIT_MISS;
                missed = true;
            }
        }
        if (!missed)
        {
            CalcBeatBackDown(attacker, target, state, hitValue, damage);
            blocked = !magic && state == PERSON_BEHIT_BLOCK;
            float attack = from->GetPersonAtt(v.attack);
            float defence = to->GetPersonAtt(v.defence);
            bool ignored = false;
            if (DiceProbability(from->GetEffectPlainValue(v.ignoreChance) * 0.01f))
            {
                defence *= std::clamp(from->GetEffectPairMul(v.ignoreFactor), 0.5f, 1.0f);
                ignored = true;
            }
            attack = std::max(attack, 0.0f);
            defence = std::max(defence, 0.0f);
            const float buffer = std::max(to->GetFloat(19) + to->GetFloat(73), 0.0f);
            dmg = v.formula(attack, defence, buffer, HitMaxHP(to));
            const float reflection = to->GetEffectPlainValue(92);
            if (!IsSkillLimitReboundHarm(skillID) && row.byCol2 == 0 && reflection > 0.0f)
            {
                const float own = std::max(from->GetPersonAtt(v.defence), 0.0f);
                const float ownBuffer = std::max(from->GetFloat(19) + from->GetFloat(73), 0.0f);
                rebound = v.formula(attack * reflection * 0.01f, own, ownBuffer, HitMaxHP(from)) + 0.5f;
            }
            if (blocked) dmg = KVF_Fight_Calc_Block_Damage(dmg, to->GetFloat(53) + to->GetFloat(88));
            dmg = (magic ? f[3] : f[0]) * HitRateTree(from, to, v, dmg, ignored);
        }
    }
    if (!missed)
    {
        CalcSpecialState(attacker, target);
        CalcSkillWear(attacker, target, GetSkillAttackByExcelID(attackID), 1);
    }

    // Extra damage, also after a miss.
    const float flat = to->GetEffectPairAdd(kExtraTakenAny) + from->GetEffectPairAdd(kExtraDealtAny);
    const float rated = (to->GetEffectPairMul(kExtraTakenAny) + from->GetEffectPairMul(kExtraDealtAny)) * dmg;
    const int taken = toPlayer ? kExtraTakenPlayer : kExtraTakenNpc;
    const int dealt = toPlayer ? kExtraDealtPlayer : kExtraDealtNpc;
    dmg = to->GetEffectPairAdd(taken) + from->GetEffectPairAdd(dealt) +
          (to->GetEffectPairMul(taken) + from->GetEffectPairMul(dealt)) * dmg + rated + flat + dmg;
    dmg = std::max(dmg, 0.0f);
    rebound = std::max(rebound, 0.0f);

    // Aggression.
    if (kind >= kHitKindPhysical && kind <= kHitKindPlainPhysical && skill && skill->GetData().nHostility < 0 && !same)
    {
        const float criminal = gFormulaParaSet.PlayerCriminalTimePA;
        const int id = fromPlayer ? fromPlayer->IDGlobal() : from->ID();
        const int added = to->GetBeAttackData().AddAttacker(id, criminal, fromPlayer ? 1 : 0);
        if (toPlayer)
        {
            if (added == 1)
            {
                const int32_t data = id;
                ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, toPlayer->IDNet(), 13368, 1, fromPlayer ? 0 : 1,
                                                   0xFFFF, &data, sizeof(data));
            }
            SPKResultData result;
            EX_GetPKResult(0, 0, from->IsInSafeZone(), to->IsInSafeZone(), &result);
            if (!to->GetPKData().IsSecurityRisk() && !to->GetPKData().IsBlueName() && fromPlayer &&
                result.nAggression != 0 && !from->GetBeAttackData().IsHaveAttacker(toPlayer->IDGlobal(), 1))
            {
                fromPlayer->SetCriminalTime(std::max(fromPlayer->GetCriminalTime(), criminal));
                CKVSubEffectNewMng::SendPropChangeMsg(134, from->GetActorCRID());
            }
        }
        else if (CKVOperatorMng* operators = CKVOperatorMng::m_pKVOperatorMng)
        {
            operators->EndInquiryForAttack(to);
        }
        if (state != PERSON_BEHIT_MISS) SetExpAttacker(attacker, target);
    }

    // Damage immunity and reflection of all damage.
    const int attackerID = from->ID();
    float applied = std::min(dmg, toHPBefore);
    const float chance = std::min(to->GetEffectPlainValue(410), gFormulaParaSet.ImmunityDamage.MaxImmunityDamage);
    const bool absorbed =
        RandomHit(TruncToInt32(chance), TruncToInt32(gFormulaParaSet.ImmunityDamage.BaseImmunityDamage)) == 1;
    if (absorbed)
    {
        dmg = 0.0f;
        rebound = 0.0f;
    }
    else if (dmg > 0.0f)
    {
        rebound += std::min(to->GetEffectPlainValue(411), kReflectAllCap) * dmg;
    }
    float toHPAfter = toHPBefore - dmg;

    if (state != PERSON_BEHIT_MISS)
    {
        if (CKVOperatorMng* operators = CKVOperatorMng::m_pKVOperatorMng)
        {
            if (kind != kHitKindMagic) operators->CalculateEquipWear(from, 1, attacker);
            operators->CalculateEquipWear(to, blocked ? 3 : 2, attacker);
        }
        const float steal = from->GetEffectPlainValue(84);
        const float toMP = to->GetFloat(6);
        if (steal > 1.0f && toMP > 0.0f)
        {
            const float moved = std::min(steal, toMP);
            to->SetFloat(6, toMP - moved);
            from->SetFloat(6, std::min(from->GetFloat(6) + moved, from->GetFloat(7) + from->GetFloat(71)));
            CKVSubEffectNewMng::SendPropChangeMsg(18, to->GetActorCRID());
            CKVSubEffectNewMng::SendPropChangeMsg(18, from->GetActorCRID());
        }
    }

    float suck = 0.0f;
    if (!IsSkillLimitSuckBlood(skillID))
        suck = std::max(from->GetEffectPlainValue(76) * (toPlayer ? 0.08f : 1.0f) * applied * 0.01f, 0.0f);

    const float toMana = to->GetEffectPlainValue(77);
    if (toMana > 0.0f)
    {
        const float mp = std::min(toMana * (toPlayer ? 0.2f : 1.0f) * dmg * 0.01f, to->GetFloat(6));
        to->SetFloat(6, to->GetFloat(6) - mp);
        CKVSubEffectNewMng::SendPropChangeMsg(18, to->GetActorCRID());
        toHPAfter += mp;
        applied -= mp;
    }

    // The attacker's rebound and life steal.
    CKVPerson* killer = from;  // the attacker while it still exists
    if (rebound > 0.0f || suck > 0.0f)
    {
        float hp = fromHPBefore - rebound + suck;
        if (rebound > 0.0f) SetExpAttacker(target, attacker);
        const float shown = ShownRebound(suck - rebound);
        if (hp < kHitDeathLine)
        {
            if (!from->IsDead())
            {
                from->SetHitPersonHPData(to, fromHPBefore);
                StoreHitHP(from, 0.0f, true);
                from->SetFloat(102, 0.0f);
                SendHitReport(from->GetActorCRID(), row.byCol2, shown, to->GetActorCRID(), 1, 1, kind, 1, 1);
                if (toPlayer && toPlayer->IsStimulationState(2) && to->GetInt(1) != 298)
                    StimulationKillBonus(toPlayer, from, row);
                PersonKill(from, 1, to);
                if (!fromPlayer)
                {
                    attacker = nullptr;
                    killer = nullptr;
                    if (same)
                    {
                        target = nullptr;
                        return 1;
                    }
                }
            }
        }
        else if (!from->IsDead())
        {
            hp = std::min(hp, HitMaxHP(from));
            from->SetHitPersonHPData(to, fromHPBefore - hp);
            StoreHitHP(from, hp, false);
            if (rebound > 0.0f)
                SendHitReport(from->GetActorCRID(), row.byCol2, shown, to->GetActorCRID(), 0, 1, kind, 1, 1);
        }
    }

    float loss = state == PERSON_BEHIT_MISS ? 0.0f : ShownLoss(applied);
    if (killer && IsLuckAttack(killer, static_cast<int>(skillID))) state = PERSON_BEHIT_HIT;

    if (toPlayer && to->GetInt(98) == 3 && (toHPAfter < 1.0f || loss > to->GetFloat(5) * 0.1f))
        toPlayer->DealP2PTradeAction(8, 0, 0xFFFF, 0xFFFF);

    if (toHPAfter >= kHitDeathLine)
    {
        if (!to->IsDead())
        {
            to->SetHitPersonHPData(killer, toHPBefore - toHPAfter);
            StoreHitHP(to, toHPAfter, false);
            SendHitReport(to->ID(), row.byCol2, absorbed ? 0.0f : -loss, attackerID, 0, state,
                          absorbed ? kHitKindAbsorbed : kind, 0, 1);
        }
    }
    else if (!to->IsDead())
    {
        to->SetHitPersonHPData(killer, toHPBefore);
        StoreHitHP(to, 0.0f, true);
        to->SetFloat(102, 0.0f);
        SendHitReport(to->ID(), row.byCol2, absorbed ? 0.0f : -loss, attackerID, 1, state,
                      absorbed ? kHitKindAbsorbed : kind, 0, 1);
        if (killer && fromPlayer && fromPlayer->IsStimulationState(2)) StimulationKillBonus(fromPlayer, to, row);
        PersonKill(to, 1, killer);
        if (!toPlayer)
        {
            target = nullptr;
            if (same) attacker = nullptr;
        }
    }
    return 1;
}

void CKVSkillNewMng::OnAirBullet_HitUnitByArea(int personCRID, DWORD skillID, DWORD damageID, int, float x, float y)
{
    if (skillID != 1000089 && skillID != 1000099) return;
    const CKVNewSkillDamage* damage = GetSkillDamageByExcelID(damageID);
    CKVPerson* person = CKVOperatorMng::GetPersonByCRID(personCRID);
    const CKVSubEffectNewMng* effects = CKVSubEffectNewMng::m_pSubEffectNewMng;
    if (!damage || !person || !effects) return;
    const SKVSkillDamageData& row = damage->GetData();
    SKVPersonSubEffect record = HitSubEffectRecord(person->ID(), skillID, row);
    for (int e = 0; e < SKVSkillDamageData::EFFECT_COUNT; ++e)
    {
        const SKVSubEffect* effect = effects->GetEffectByID(static_cast<int>(row.dwEffectID[e]));
        if (!effect || !CKVSubEffectNewMng::IsSummonEffect(effect->nEffectType) || row.nEffectOnSelf[e] == 0) continue;
        FillHitSubEffect(record, *effect, row.nEffectValue[e]);
        person->AddPersonSubEffect(&record);
    }
    person->DoPersonSubEffect(0.0f, x, y, 0);
}

void CKVSkillNewMng::SetExpAttacker(CKVObject* attacker, CKVObject* target)
{
    CKVPerson* from = SkillPersonOf(attacker);
    CKVPerson* to = SkillPersonOf(target);
    if (!from || !to) return;
    const CKVPlayer* fromPlayer = SkillPlayerOf(attacker);
    SBeAttackData& record = to->GetBeAttackData();
    const float now = GetClockAppTime();
    bool credited = record.nAttackerID == from->ID();
    if (!credited)
    {
        if (record.nAttackerID == -1 || now - record.fAttackTime > gFormulaParaSet.PlayerExpAttackInterval)
        {
            record.nAttackerID = from->ID();
            record.nAttackerGroup = fromPlayer ? from->GetInt(168) : -1;
            credited = true;
        }
        else if (record.nAttackerGroup >= 0 && fromPlayer && from->GetInt(168) == record.nAttackerGroup &&
                 !fromPlayer->IsHaveSortMission(0))
        {
            record.nAttackerID = from->ID();
            credited = true;
        }
    }
    if (credited) record.fAttackTime = now;
}
