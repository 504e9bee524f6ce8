#include "rules/data/formula/FormulaKeyTable.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace
{
using T = EFormulaKeyType;
constexpr T I = T::Int;
constexpr T DW = T::DWord;
constexpr T F = T::Float;
constexpr T D = T::Double;
constexpr T I64 = T::Int64;
constexpr T BY = T::Byte;
constexpr T FL = T::Flag;
constexpr T FI = T::FloatToInt;
constexpr T STR = T::String;
constexpr T IA = T::IntArray;
constexpr T FA = T::FloatArray;

constexpr double kNone = 4294967295.0;  // 0xFFFFFFFF

constexpr const char* kProfessions[KV_FORMULA_PROFESSIONS] = {"BARBARIAN", "WARRIOR", "ARCHER",
                                                              "DARTER",    "WARLOCK", "ADVISER"};
constexpr const char* kEffects[KV_FORMULA_EFFECTS] = {"PETRIFACTION", "FREEZE", "POISON"};

// One table row: a key, a family of keys written with a format, or an array key.
struct SKeyRow
{
    const char* section;
    const char* key;
    EFormulaKeyType type;
    uint32_t offset;
    double def;
    uint16_t count = 1;    // keys of a family; elements of an array field
    uint16_t numbers = 0;  // numbers parsed from an array value (0: all)
    double step = 0;       // a family's default grows by this per index
    const char* const* names = nullptr;
    uint16_t flags = FK_NONE;
    FormulaAdjustFn adjust = nullptr;
    const char* saveKey = nullptr;
    bool hasInitial = false;
    double initial = 0;
    const char* text = nullptr;

    constexpr SKeyRow N(uint16_t n) const
    {
        SKeyRow r = *this;
        r.count = n;
        return r;
    }
    constexpr SKeyRow Step(double s) const
    {
        SKeyRow r = *this;
        r.step = s;
        return r;
    }
    constexpr SKeyRow Names(const char* const* n, uint16_t c) const
    {
        SKeyRow r = *this;
        r.names = n;
        r.count = c;
        return r;
    }
    constexpr SKeyRow Flags(uint16_t f) const
    {
        SKeyRow r = *this;
        r.flags = static_cast<uint16_t>(r.flags | f);
        return r;
    }
    constexpr SKeyRow Adjust(FormulaAdjustFn fn) const
    {
        SKeyRow r = *this;
        r.adjust = fn;
        return r;
    }
    constexpr SKeyRow SaveAs(const char* k) const
    {
        SKeyRow r = *this;
        r.saveKey = k;
        return r;
    }
    constexpr SKeyRow Init(double v) const
    {
        SKeyRow r = *this;
        r.hasInitial = true;
        r.initial = v;
        return r;
    }
    constexpr SKeyRow Read(uint16_t n) const
    {
        SKeyRow r = *this;
        r.numbers = n;
        return r;
    }
    constexpr SKeyRow Text(const char* t) const
    {
        SKeyRow r = *this;
        r.text = t;
        return r;
    }
};

constexpr SKeyRow K(const char* section, const char* key, EFormulaKeyType type, uint32_t offset, double def)
{
    return SKeyRow{section, key, type, offset, def};
}

#define OFF(member) static_cast<uint32_t>(offsetof(SFormulaParaFields, member))
// A key of "GLB" held in the member of its name.
#define G(type, name, def) K("GLB", #name, type, OFF(name), def)
// A key held in the member of its name inside the member struct of its section.
#define S(section, type, name, def) K(#section, #name, type, OFF(section.name), def)
// The per-profession factors "P1_%s" of a section.
#define P1(section) K(#section, "P1_%s", F, OFF(section.P1), 1).Names(kProfessions, KV_FORMULA_PROFESSIONS)

// Adjustments applied right after a key is read.
void ClampAttackSwitch(SFormulaParaFields& p)
{
    p.AttackSwitch = std::clamp(p.AttackSwitch, 0.0f, 1.0f);
}
void ClampAttackSwitchEx(SFormulaParaFields& p)
{
    if (p.AttackSwitchEx < p.AttackSwitch) p.AttackSwitchEx = p.AttackSwitch;
    if (p.AttackSwitchEx > 1.0f) p.AttackSwitchEx = 1.0f;
}
void BirthNPCSpeedNotZero(SFormulaParaFields& p)
{
    if (p.BirthNPCSpeed == 0) p.BirthNPCSpeed = 1;
}
void FireballSkillTimeMin(SFormulaParaFields& p)
{
    p.FireballSkillTime = std::max(p.FireballSkillTime, 50);
}
void FireballBigScanTimeMin(SFormulaParaFields& p)
{
    p.FireballBigScanTime = std::max(p.FireballBigScanTime, 1);
}
void FireballScanRadiusRateMin(SFormulaParaFields& p)
{
    p.FireballScanRadiusRate = std::max(p.FireballScanRadiusRate, 1.0f);
}
template <float SFormulaParaFields::*Member>
void ConsumeAddMin(SFormulaParaFields& p)
{
    p.*Member = std::max(p.*Member, 0.1f);
}
void MonstDropItemMultRange(SFormulaParaFields& p)
{
    if (p.MonstDropItemMult < 1 || p.MonstDropItemMult > 30) p.MonstDropItemMult = 1;
}
void UpdateChaRangeLimits(SFormulaParaFields& p)
{
    p.UpdateChaRange = std::clamp(p.UpdateChaRange, 8.0f, 1024.0f);
}
void UpdateChaRangeMinLimits(SFormulaParaFields& p)
{
    if (p.UpdateChaRangeMin < 0.001f)
        p.UpdateChaRangeMin = -1.0f;
    else if (p.UpdateChaRangeMin > p.UpdateChaRange)
        p.UpdateChaRangeMin = p.UpdateChaRange;
}
template <float SFormulaParaFields::*Member>
void OffBelowThousandth(SFormulaParaFields& p)
{
    if (p.*Member < 0.001f) p.*Member = -1.0f;
}
void VisibleRangeLimits(SFormulaParaFields& p)
{
    if (p.UpdateChaRangeVisibleRange < 0.001f || p.UpdateChaRangeVisibleRange > 1000.0f)
        p.UpdateChaRangeVisibleRange = 120.0f;
}
void ThinkIntervalMin(SFormulaParaFields& p)
{
    p.NpcAIThinkInterval_Min = std::max(p.NpcAIThinkInterval_Min, 1.0f);
}
void ThinkIntervalMax(SFormulaParaFields& p)
{
    p.NpcAIThinkInterval_Max = std::max(p.NpcAIThinkInterval_Max, p.NpcAIThinkInterval_Min);
}
template <int32_t SFormulaParaFields::*Member>
void AtLeastOne(SFormulaParaFields& p)
{
    p.*Member = std::max(p.*Member, 1);
}
void BemusementTimeMin(SFormulaParaFields& p)
{
    p.BemusementTime_Min = std::max(p.BemusementTime_Min, 4.0f);
}
void BemusementTimeMax(SFormulaParaFields& p)
{
    p.BemusementTime_Max = std::max(p.BemusementTime_Max, p.BemusementTime_Min);
}
void ClientReportIntervalToSeconds(SFormulaParaFields& p)
{
    p.ClientReportInterval *= 60.0f;
}
void NewPointNumMax(SFormulaParaFields& p)
{
    p.POINTNUM.NewPointNum = std::min(p.POINTNUM.NewPointNum, 6);
}
void WorldTypeOneOrZero(SFormulaParaFields& p)
{
    p.WorldType = p.WorldType == 1 ? 1 : 0;
}

// The formula sections, in reading order.
constexpr SKeyRow kCoefficients[] = {
    S(KVF_Attrib_Calc_BaseAttackPointP, F, C1, 1),
    P1(KVF_Attrib_Calc_BaseAttackPointP),
    S(KVF_Attrib_Calc_BaseDefencePointP, F, C1, 10),
    P1(KVF_Attrib_Calc_BaseDefencePointP),
    S(KVF_Attrib_Calc_BaseAttackPointM, F, C1, 1),
    P1(KVF_Attrib_Calc_BaseAttackPointM),
    S(KVF_Attrib_Calc_BaseDefencePointM, F, C1, 8),
    P1(KVF_Attrib_Calc_BaseDefencePointM),
    S(KVF_Attrib_Calc_BaseHitProb, F, C1, 1),
    P1(KVF_Attrib_Calc_BaseHitProb),
    S(KVF_Attrib_Calc_BaseHideProb, F, C1, 1),
    P1(KVF_Attrib_Calc_BaseHideProb),
    S(KVF_Attrib_Calc_HPMax, F, C1, 2890),
    S(KVF_Attrib_Calc_HPMax, F, C2, 1156000),
    S(KVF_Attrib_Calc_HPMax, F, C3, 400),
    S(KVF_Attrib_Calc_HPMax, F, C4, 1),
    P1(KVF_Attrib_Calc_HPMax),
    S(KVF_Attrib_Calc_MPMax, F, C1, 2890),
    S(KVF_Attrib_Calc_MPMax, F, C2, 1156000),
    S(KVF_Attrib_Calc_MPMax, F, C3, 400),
    S(KVF_Attrib_Calc_MPMax, F, C4, 1),
    P1(KVF_Attrib_Calc_MPMax),
    S(KVF_Attrib_Calc_HPRecoverSpeed, F, C1, 0.005),
    S(KVF_Attrib_Calc_HPRecoverSpeed, F, C2, 2),
    S(KVF_Attrib_Calc_MPRecoverSpeed, F, C1, 0.005),
    S(KVF_Attrib_Calc_MPRecoverSpeed, F, C2, 2),
    S(KVF_Attrib_Calc_StaminaRecover, F, CSpeed, 0.1),
    S(KVF_Attrib_Calc_StaminaExpend, F, CSpeed, 5),
    S(KVF_Attrib_Calc_BaseExperienceOfLevel, I64, C0, 200),
    S(KVF_Attrib_Calc_BaseExperienceOfLevel, I64, C1, 800),
    S(KVF_Attrib_Calc_BaseExperienceOfLevel, I64, C2, 80),
    S(KVF_Attrib_Calc_BaseExperienceOfLevel, I64, C3, 8),
    K("KVF_Attrib_Calc_BaseExperienceOfLevel", "P1_%s", I64, OFF(KVF_Attrib_Calc_BaseExperienceOfLevel.P1), 1)
        .Names(kProfessions, KV_FORMULA_PROFESSIONS)
        .Flags(FK_WITH_NEXT),
    K("KVF_Attrib_Calc_BaseExperienceOfLevel", "P2_%s", I64, OFF(KVF_Attrib_Calc_BaseExperienceOfLevel.P2), 1)
        .Names(kProfessions, KV_FORMULA_PROFESSIONS),
    S(KVF_Attrib_Calc_MoveSpeed, F, CMin, 0),
    S(KVF_Attrib_Calc_MoveSpeed, F, CMax, 15),
    S(KVF_Attrib_Calc_MoveSpeed, I, CLevelMax, 30),
    S(KVF_Attrib_Calc_TurnSpeed, F, CMin, 0.0625).Flags(FK_TURN_SPEED),
    S(KVF_Attrib_Calc_TurnSpeed, F, CMax, 4).Flags(FK_TURN_SPEED),
    S(KVF_Attrib_Calc_TurnSpeed, I, CLevelMax, 10),
    S(KVF_Attrib_Calc_ReliveHP, D, C1, 1),
    S(KVF_Attrib_Calc_ReliveMP, D, C1, 1),
    S(KVF_Attrib_Calc_ReliveStamina, D, C1, 1),
    S(KVF_Attrib_Calc_ReliveCostExp, D, C1, 0),
    S(KVF_Attrib_Calc_Age, D, C1, 57),
    S(KVF_Attrib_Calc_Age, D, C2, 45),
    S(KVF_Attrib_Calc_Age, D, C3, 1),
    S(KVF_Attrib_Calc_Age, D, C4, 60000),
    S(KVF_Attrib_Calc_HungerConsume, F, C1, 60),
    S(KVF_Attrib_Calc_HungerStaminaRecover, F, C1, 0.5),
    S(KVF_Attrib_Calc_HungerStaminaExpend, F, C1, 2),
    S(KVF_Attrib_Calc_HungerHPRecover, F, C1, 0.5),
    S(KVF_Attrib_Calc_HungerMPRecover, F, C1, 0.5),
    S(KVF_Attrib_Calc_HungerType, F, C1, 0),
    S(KVF_Attrib_Calc_HungerType, F, C2, 5),
    S(KVF_Attrib_Calc_HungerType, F, C3, 10),
    S(KVF_Attrib_Calc_ItemOptimizeCondition, F, C1, 96),
    S(KVF_Attrib_Calc_ItemOptimizeCondition, F, C2, 6000),
    S(KVF_Attrib_Calc_ItemOptimizeCondition, F, C3, 65),
    S(KVF_Attrib_Calc_ItemOptimizeAddition, F, C1, 1),
    S(KVF_Attrib_Calc_ItemOptimizeAddition, F, C2, -10),
    S(KVF_Attrib_Calc_Jew2Ghost, F, C1, 0.7),
    S(KVF_Attrib_Calc_Jew2Ghost, F, C2, 0.5),
    S(KVF_Attrib_Calc_PrestigeByFriend, F, C1, 100),
    S(KVF_Attrib_Calc_PrestigeByFriend, F, C2, -850000),
    S(KVF_Attrib_Calc_PrestigeByFriend, F, C3, 10000),
    S(KVF_Attrib_Calc_PrestigeBySkill, F, C1, 1),
    K("KVF_Attrib_GetSortMissionGlobalPrize", "C%d_1", F, OFF(KVF_Attrib_GetSortMissionGlobalPrize.C_1), 2)
        .N(3)
        .Flags(FK_WITH_NEXT),
    K("KVF_Attrib_GetSortMissionGlobalPrize", "C%d_2", F, OFF(KVF_Attrib_GetSortMissionGlobalPrize.C_2), 0.08).N(3),
    S(KVF_Attrib_GetRewardMission_Exp, F, C1, 0.2),
    S(KVF_Attrib_GetRewardMission_Exp, F, C2, 0.45),
    S(KVF_Attrib_Stimulation, I, StimulationBeginTime, 4),
    S(KVF_Attrib_Stimulation, I, StimulationMaxEndureTime, 20),
    S(KVF_Attrib_Stimulation, F, StimulationKillPersonAddTime, 1.5),
    S(KVF_Attrib_StimulationKillPersonAddTime, F, C1_0, 0.7),
    S(KVF_Attrib_StimulationKillPersonAddTime, F, C1_1, 1.15),
    S(KVF_Attrib_StimulationKillPersonAddTime, F, C1_2, 0.8),
    S(KVF_Attrib_StimulationKillPersonAddTime, F, C1_3, 0.6),
    S(KVF_Attrib_StimulationKillPersonAddTime, F, C2, 5.5),
    S(KVF_Attrib_StimulationKillPersonAddTime, F, C3, 1),
    S(KVF_Attrib_StimulationKillPersonAddTime, F, C4, 0.03),
    S(KVF_Attrib_StimulationKillPersonAddTime, F, C5, 3),
    S(KVF_Attrib_Stimulation, I, StimulationSkill_0, -1),
    S(KVF_Attrib_Stimulation, I, StimulationSkill_1, -1),
    S(KVF_Attrib_Stimulation, I, StimulationSkill_2, -1),
    S(KVF_Attrib_Stimulation, I, StimulationSkill_3, -1),
    S(KVF_Attrib_GetNextStimulationTime, I, C1, 400),
    S(KVF_Attrib_GetNextStimulationTime, I, C2, 14000),
    S(KVF_Attrib_GetNextStimulationTime, I, C3, -89),
    S(KVF_Attrib_ReducePlayerSinValue, F, C1_1, 1),
    S(KVF_Attrib_ReducePlayerSinValue, F, C1_n, 0.7),
    S(KVF_Attrib_PlayerSinValueReset, I, C1_1, 500),
    S(KVF_Attrib_PlayerSinValueReset, I, C1_n, 1000),

    S(KVF_Fight_Calc_DamageP, F, C1, 1),
    S(KVF_Fight_Calc_DamageP, F, C2, 1),
    S(KVF_Fight_Calc_DamageP, F, C3, 1),
    S(KVF_Fight_Calc_DamageP, F, C4, 1),
    S(KVF_Fight_Calc_DamageP, F, C5, 1),
    S(KVF_Fight_Calc_DamageP, F, C6, 1),
    S(KVF_Fight_Calc_DamageP, F, C7, 1),
    S(KVF_Fight_Calc_DamageP, F, C8, 1),
    S(KVF_Fight_Calc_DamageM, F, C1, 1),
    S(KVF_Fight_Calc_DamageM, F, C2, 1),
    S(KVF_Fight_Calc_DamageM, F, C3, 1),
    S(KVF_Fight_Calc_DamageM, F, C4, 1),
    S(KVF_Fight_Calc_DamageM, F, C5, 1),
    S(KVF_Fight_Calc_DamageM, F, C6, 1),
    S(KVF_Fight_Calc_DamageM, F, C7, 1),
    S(KVF_Fight_Calc_DamageM, F, C8, 1),
    S(KVF_Fight_Dice_Hit, F, C1, 0.7),
    S(KVF_Fight_Dice_Hit, F, C2, 287),
    S(KVF_Fight_Dice_Hit, F, C3, 0.1),
    S(KVF_Fight_Dice_BeatBack, F, C1, 0.67),
    S(KVF_Fight_Dice_BeatDown, F, C1, 0.67),
    S(KVF_Fight_Dice_BeatDown, I, C2, 80).Flags(FK_NO_SAVE),
    S(KVF_Fight_Dice_Block, F, C1, 0.7),
    S(KVF_Fight_Dice_Block, F, C2, 150),
    S(KVF_Fight_Dice_Block, F, C3, 0.1),
    S(KVF_Fight_Calc_Block_Damage, F, C1, 1),
    K("KVF_Fight_Calc_AttackEffectTime", "C1_%s", F, OFF(KVF_Fight_Calc_AttackEffectTime.C1), 30)
        .Names(kEffects, KV_FORMULA_EFFECTS)
        .Flags(FK_WITH_NEXT),
    K("KVF_Fight_Calc_AttackEffectTime", "C2_%s", F, OFF(KVF_Fight_Calc_AttackEffectTime.C2), 0.1)
        .Names(kEffects, KV_FORMULA_EFFECTS)
        .Flags(FK_WITH_NEXT),
    K("KVF_Fight_Calc_AttackEffectTime", "Min_%s", F, OFF(KVF_Fight_Calc_AttackEffectTime.Min), 2)
        .Names(kEffects, 2)
        .Flags(FK_WITH_NEXT),
    K("KVF_Fight_Calc_AttackEffectTime", "Max_%s", F, OFF(KVF_Fight_Calc_AttackEffectTime.Max), 10).Names(kEffects, 2),
    S(KVF_Fight_Calc_AttackInterval, F, Min, 0.5),
    S(KVF_Fight_Calc_AttackInterval, F, Max, 2),
    S(KVF_Fight_Calc_MAttackIntervalEx, F, C1, 0.6),
    S(KVF_Fight_Calc_MAttackIntervalEx, F, C2, 144),
    S(KVF_Fight_Calc_MAttackIntervalEx, F, C3, 280),
    S(KVF_Fight_Calc_Exp, F, C1, 0.3),
    S(KVF_Fight_Calc_Exp, F, C2, 0.1),
    S(KVF_Fight_Calc_PKExpCoeff, F, C1, -200),
    S(KVF_Fight_Calc_PKExpCoeff, F, C2, -80181),
    S(KVF_Fight_Calc_PKExpCoeff, F, C3, -400),
    S(KVF_Fight_Calc_TeammateExpCoeff, F, C1, 0.3),
    S(KVF_Fight_Calc_TeammateExpCoeff, F, C2, 0.05),
    S(KVF_Item_Calc_DropItemProbWhenPlayerDie, F, C1, 15),
    S(KVF_Item_GetStimulatorAttackMonster, F, C1, 4),
    S(KVF_Item_GetStimulatorAttackMonster, F, C2, 2),
    S(KVF_Item_GetStimulatorAttackMonster, F, C3, 1),
    S(KVF_Item_GetStimulatorAttackMonster, F, C4, 4),
    S(KVF_Item_GetStimulatorAttackPlayer, F, C1, 1.5),
    S(KVF_Item_GetStimulatorAttackPlayer, F, C2, 2),
    S(KVF_Item_GetStimulatorAttackPlayer, F, C3, 1),
    S(KVF_Item_GetStimulatorAttackPlayer, F, C4, 1.5),
    S(KVF_NPC_Calc_ReturnFireProbability, I, C1, 0),
    S(KVF_NPC_Calc_ReturnFireProbability, I, C2, 7),
    S(KVF_NPC_Calc_ReturnFireProbability, I, C3, 10),
    S(KVF_NPC_Calc_ReturnFireProbability, I, C4, 30),
    S(KVF_NPC_Calc_ReturnFireProbability, I, ChangeTargetHitMissCount, 5),
    S(KVF_NPC_Dice_ReturnFire, I, C1, 1),
};

// Section "GLB", required keys up to "GuoQing".
constexpr SKeyRow kGlobalRequired[] = {
    G(I, DefaultSinValue, 1000),
    G(I, PersonMaxSinValue, 10000),
    G(I, ResentfulSpiritMaxTime, 900),
    G(I, CanGetTeamRewardTaskMaxNumberDuringOneDay, -1),
    G(I, CanGetPrivateRewardTaskMaxNumberDuringOneDay, -1),
    G(I, MiningCycleTime, 12),
    G(F, PreciousItemCoefficient, 0).SaveAs("PriciousItemCoefficient"),
    G(I, DepotPWDErrorSaveTime, 300),
    G(I, DepotPWDErrorMaxCount, 7),
    G(F, BeatDownTime, 2),
    G(F, BeatBackDist, 0.5),
    G(F, BeatBackFreezeTime, 3),
    K("GLB", "BeatBackDistModify%u", F, OFF(BeatBackDistModify), 0).N(10),
    G(DW, ItemLost, 30000),
    G(F, ExitGameCountdown, 15).Flags(FK_NO_SAVE),
    G(F, AttackSwitch, 0.5).Adjust(ClampAttackSwitch),
    G(F, AttackSwitchEx, 0.8).Adjust(ClampAttackSwitchEx),
    G(F, PlayerSitDownTime, 2),
    G(F, PlayerStandUpTime, 2),
    G(F, PlayerPrepareForFight_MinEnemyDist, 3),
    G(F, PlayerPrepareForFight_RestoreTime, 25),
    G(F, NPCPrepareForFight_MinEnemyDist, 5),
    G(F, NPCPrepareForFight_RestoreTime, 5),
    G(F, ItemEffectInfectPrice, 0.7),
    G(F, PlayerProtectedTime, 3),
    G(I, BirthAllNPCOnBuild, 0),
    G(DW, BirthNPCSpeed, 10).Adjust(BirthNPCSpeedNotZero),
    G(DW, GameTimeSpeed, 8),
    G(F, FineDayTimeMin, 1200),
    G(F, FineDayTimeMax, 2400),
    G(F, SomberDayChangeTimeMin, 1200),
    G(F, fSomberDayChangeTimeMax, 1200).SaveAs("SomberDayChangeTimeMax"),
    G(DW, MaxMoneyInPlayer, kNone),
    G(DW, MaxMoneyInStorage, kNone),
    G(DW, MaxMoneyInTrade, kNone),
    G(DW, MaxPointInTrade, 1000),
    G(F, ExtraAttackRange, 1),
    G(F, PlayerReliveTime, 4),
    G(F, MaxTeammateShareExpDist, 50),
    G(F, PlayerNoExpTimeForPK, 180),
    G(F, PlayerCriminalTimePA, 15),
    G(F, PlayerCriminalTimePK, 50),
    G(I, PKPointPerPK, 1),
    G(F, PKPointDecTime, 600),
    G(F, PlayerExpAttackInterval, 6),
    G(I, SavePlayerFileTime, 30),
    G(I, MaxNpcGroupDropItemNumber, 30),
    G(F, MaxAttackFreezeTime, 5),
    G(DW, NewPlayerSceneGoodTOBusyLine, 150),
    G(DW, NewPlayerSceneBusyToOverLine, 300),
    G(DW, NewPlayerSceneOverLine, 500),
    G(DW, GeneralSceneOverLine, 0),
    G(DW, MaxNumPlayersPerServer, 1024),
    G(I, HorseWearReduceOnHit, 10),
    G(I, AIIgnoreHighLevelEnemy, 1),
    G(F, CompoundExplodeRate, 0.1),
    G(DW, CompoundExplodeSkillID, kNone),
    G(DW, CompoundExplodeSkillLevel, 0),
    G(DW, CompoundExplodeBulletEffectID, kNone),
    G(DW, ItemHairExcelID, kNone),
    G(DW, ItemForgeExcelID, kNone),
    G(DW, ItemMoneyExcelID, kNone),
    G(DW, ItemInvalidExcelID, kNone),
    G(DW, ItemWashPointExcelID, kNone),
    G(DW, HaveHairLevel, kNone),
    G(DW, GhostKillNPCTime, 60),
    G(DW, GhostKillNPCNumber, 100),
    G(DW, GhostFreeTime, 60),
    G(DW, GhostPunishTime, 60),
    G(DW, PlayerLevelLimit, 0),
    G(DW, PlayerLevelLimit_ProLevel1, 0),
    G(DW, SummonLevelLimit, 0),
    G(I, MaxHirelingLevel, 300),
    G(I, g_CustomVersion, 0),
    G(F, ServerFastLogicFpsLimit, 30),
    G(F, ServerSlowLogicFpsLimit, 10),
    G(I, ItemLimitPickTime, 40000),
    G(I, ItemLimitDropTime, 40000),
    G(I, PreciousItemCount, 3),
    G(I, PreciousItemLimitProtectedTime, 40000),
    G(F, ItemDropRandArea, 1.5),
    G(I, FireballSkillTime, 1000).Adjust(FireballSkillTimeMin),
    G(I, FireballBigScanTime, 3).Adjust(FireballBigScanTimeMin),
    G(F, FireballScanRadiusRate, 1).Adjust(FireballScanRadiusRateMin),
    G(DW, CenterCitySceneID_Wei, kNone),
    G(DW, CenterCitySceneID_Wu, kNone),
    G(DW, CenterCitySceneID_Shu, kNone),
    G(F, MaxTradeDistance, 7),
    G(F, MaxActionDistance, 7),
    G(I, CreateFactionNeedLevel, 80),
    G(I, CreateFactionNeedMoney, 10000),
    G(I, CreateFactionNeedItemID, -1),
    G(F, NPCMinClearance, 11.9),
    G(I, SameNPCMaxNumWarning, 500),
    G(I, SameNPCMaxNumError, 1000),
    G(DW, NPCGhostSkillID, kNone),
    G(I, NPCGhostSkillTime, 0),
    G(I, HPChangeScale, 10),
    G(I, MPChangeScale, 10),
    G(I, CalcPrestigeByFriendTime, 5),
    G(F, DelFriendReducePrestige, 10),
    G(I, KillPlayerReducePrestigeLevel, 20),
    G(F, KillPlayerReducePrestigeValue, 60),
    K("GLB", "SceneCallPraisePrestigeLevel%d", I, OFF(SceneCallPraisePrestigeLevel), 0)
        .N(4)
        .Step(1)
        .Flags(FK_WITH_NEXT),
    K("GLB", "SceneCallCoolDown%d", I, OFF(SceneCallCoolDown), 300).N(4).Step(-60),
    K("GLB", "WorldCallPraisePrestigeLevel%d", I, OFF(WorldCallPraisePrestigeLevel), 4)
        .N(4)
        .Step(1)
        .Flags(FK_WITH_NEXT),
    K("GLB", "WorldCallCoolDown%d", I, OFF(WorldCallCoolDown), 300).N(4).Step(-60),
    G(I, SceneChatMinLevel, 10),
    G(I, EditPraisePrestigeLevel, 5),
    G(F, NewPlayerPrestige, 100),
    G(F, CalcItemPrice_C1, 0.02),
    G(F, CalcItemPrice_NPCSell, 1),
    G(F, CalcItemPrice_NPCBuy, 0.7),
    G(F, CalcItemPrice_Mend, 0.466667),
    G(I, CHAT_CAN_SHOUT_AGE, 30),
    G(F, CHAT_SHOUT_MP, 500),
    G(I, CHAT_CURRENTREGION_TIME, 2),
    G(I, CHAT_TEAM_TIME, 2),
    G(I, CHAT_SHOUT_TIME, 60),
    G(I, CHAT_COUNTRY_TIME, 60),
    G(I, CHAT_PRIVATE_TIME, 2),
    G(I, CHAT_LEAVEMSG_TIME, 2),
    G(I, CHAT_SCENE_TIME, 10),
    G(I, CHAT_CORPS_TIME, 2),
    G(I, CHAT_ITEM_GATE_SHOUT_TIME, 20),
    G(I, CHAT_ITEM_ZONE_SHOUT_TIME, 20),
    G(I, CHAT_ITEM_ANNOUCE_TIME, 120),
    G(I, CHAT_ANNOUCE_NUM, 15),
    G(I, CHAT_ITEM_GATE_ID, 440690),
    G(I, CHAT_ITEM_ZONE_ID, 440691),
    G(I, CHAT_ITEM_ENOUNCE_ID, 440692),
    G(BY, IS_OPEN_WORLDSERVER, 0),
    G(BY, IS_OPEN_FACTION, 1),
    G(F, RepairIntensityLessA, 0.9).Flags(FK_NO_SAVE),
    G(F, RepairIntensityLessB, 0.5),
    G(F, MinNpcRepairIntensityRate, 0.1),
    G(F, ConsumeAddFriend, 1).Adjust(ConsumeAddMin<&SFormulaParaFields::ConsumeAddFriend>),
    G(F, ConsumeAddGeneral, 1.2).Adjust(ConsumeAddMin<&SFormulaParaFields::ConsumeAddGeneral>),
    G(F, ConsumeAddEnemy, 1.4).Adjust(ConsumeAddMin<&SFormulaParaFields::ConsumeAddEnemy>),
    G(F, ConsumeAddUnknow, 1.2).Adjust(ConsumeAddMin<&SFormulaParaFields::ConsumeAddUnknow>),
    G(F, FRZ_Speed_Rate, 0.55),
    G(F, FRZ_FirghtSpeed_Rate, 0.55),
    G(I, IsOpenConsumeAdd, 1),
    G(I, StartTeamLog, 0),
    G(I, CountryRelation_Wei_Shu, 0),
    G(I, CountryRelation_Wei_Wu, 0),
    G(I, CountryRelation_Shu_Wu, 0),
    G(I, MaxServerFastLogicTime, 500),
    G(I, MaxServerSlowLogicTime, 2000),
    G(I, ServerStartTime, 5),
    G(I, EnableChatLog, 0),
    G(I, PerChatLogTime, 10800),
    G(STR, CLPrefix, 0).N(sizeof(SFormulaParaFields::CLPrefix)).Text("ChatLog"),
    G(I, TaskGuerdonMultiple_Money, 1),
    G(I, TaskGuerdonMultiple_Exp, 1),
    G(I, CycleTask_Money, 1),
    G(I, CycleTask_Exp, 1),
    G(I, StoreItemFlashTime, 19),
    G(I, MonstDropItemMult, 1).Adjust(MonstDropItemMultRange),
    G(I, WriteOperaLogToDB, 1),
    G(I, WriteOperaLogItemLimit, 100),
    G(I, WriteOperaLogMoneyLimit, 10),
    G(I, m_nAthleticsWinVelue, 0),
    G(I, m_nAthleticsDogfallVelue, -1),
    G(I, m_nAthleticsLossVelue, -2),
    G(I, m_nWorldGradeOrderTime, 60),
    G(F, UpdateChaRange, 48).Adjust(UpdateChaRangeLimits).Flags(FK_NO_SAVE),
    G(F, UpdateChaRangeMin, 24).Adjust(UpdateChaRangeMinLimits).Flags(FK_NO_SAVE),
    G(F, MaxUpdateChaCenterDist, 16)
        .Adjust(OffBelowThousandth<&SFormulaParaFields::MaxUpdateChaCenterDist>)
        .Flags(FK_NO_SAVE),
    G(F, UpdateChaCenterSpeed, 8)
        .Adjust(OffBelowThousandth<&SFormulaParaFields::UpdateChaCenterSpeed>)
        .Flags(FK_NO_SAVE),
    G(F, UpdateChaRangeVisibleRange, 120).Adjust(VisibleRangeLimits).Flags(FK_NO_SAVE),
    G(I, MaxClientBeNotifiedCount, 48).Flags(FK_NO_SAVE),
    G(DW, MaxNPCNotifyListLength, 64).Flags(FK_NO_SAVE),
    G(DW, MaxPlayerNotifyListLength, 48).Flags(FK_NO_SAVE),
    G(F, NpcAIThinkInterval_Min, 1.6).Adjust(ThinkIntervalMin).Flags(FK_NO_SAVE),
    G(F, NpcAIThinkInterval_Max, 600).Adjust(ThinkIntervalMax).Flags(FK_NO_SAVE),
    G(I, NpcTurnBackPropDefault, 20).Adjust(AtLeastOne<&SFormulaParaFields::NpcTurnBackPropDefault>).Flags(FK_NO_SAVE),
    G(I, BemusementPropDefault, 100).Adjust(AtLeastOne<&SFormulaParaFields::BemusementPropDefault>).Flags(FK_NO_SAVE),
    G(F, BemusementTime_Min, 8).Adjust(BemusementTimeMin).Flags(FK_NO_SAVE),
    G(F, BemusementTime_Max, 16).Adjust(BemusementTimeMax).Flags(FK_NO_SAVE),
    G(F, ClientReportInterval, 30).Adjust(ClientReportIntervalToSeconds).Flags(FK_NO_SAVE),
    G(I, MaxBattlePlayerLevelInBirthScene, 20)
        .Adjust(AtLeastOne<&SFormulaParaFields::MaxBattlePlayerLevelInBirthScene>)
        .Flags(FK_NO_SAVE),
    G(I, MaxWorkingAmuletNumber, 8).Flags(FK_NO_SAVE),
    G(I, FashionUpItemID, 0).Flags(FK_SAVE_FLOAT),
    G(DW, UpdateItemHatID, 0).Flags(FK_SAVE_FLOAT),
    G(DW, UpdateItemNecklaceID, 0).Flags(FK_SAVE_FLOAT),
    G(DW, UpdateItemClothID, 0).Flags(FK_SAVE_FLOAT),
    G(DW, UpdateItemArmgID, 0).Flags(FK_SAVE_FLOAT),
    G(DW, UpdateItemRingID, 0).Flags(FK_SAVE_FLOAT),
    G(DW, UpdateItemShoesID, 0).Flags(FK_SAVE_FLOAT),
    G(I, ProOne, 0).Flags(FK_SAVE_FLOAT),
    G(I, ProTwo, 0).Flags(FK_SAVE_FLOAT),
    G(I, ProThree, 0).Flags(FK_SAVE_FLOAT),
    G(I, ProFour, 0).Flags(FK_SAVE_FLOAT),
    G(I, ProFive, 0).Flags(FK_SAVE_FLOAT),
    G(BY, SwitchTradNPC, 0),
    G(I, ZhuanguojiDayLimit, 0),
    G(I, WearOpen, 0),
    G(I, LetteryWeight0, 0),
    G(I, LetteryWeight1, 0),
    G(I, LetteryWeight2, 0),
    G(I, LetteryWeight3, 0),
    G(I, LetteryWeight4, 0),
    G(I, LetteryNeedMomey, 0),
    G(I, LetteryItemID, 0),
    G(F, BaseRate, 0.5),
    G(F, BaseRateUp, 0.2),
    K("GLB", "BaseRateUpItemID ", DW, OFF(BaseRateUpItemID), 0),
    G(DW, EquipComSaveAttNeedID, 0),
    G(I, EquipComNeedPoint, 0),
    G(I, GuoQing, 0),
};

// The hireling formula sections, read inside the required part of "GLB".
constexpr SKeyRow kHireling[] = {
    S(KV_Attrib_Housecarl_Addition, F, C1, 0.1), S(KV_Attrib_Housecarl_Normal, F, C1, 1),
    S(KV_Attrib_Housecarl_PAttack, F, C1, 0.1),  S(KV_Attrib_Housecral_PDefence, F, C1, 0.1),
    S(KV_Attrib_Housecral_MAttack, F, C1, 0.1),  S(KV_Attrib_Housecral_MDefence, F, C1, 0.1),
    S(KV_Attrib_Housecral_Hit, F, C1, 0.1),      S(KV_Attrib_Housecral_Hit, F, C2, 0.1),
    S(KV_Attrib_Housecral_Hit, F, C3, 0.1),      S(KV_Attrib_Housecral_Hide_Hit, F, C1, 0.1),
    S(KV_Attrib_Housecral_Hide_Hit, F, C2, 0.1), S(KV_Attrib_Housecral_Hide_Hit, F, C3, 0.1),
    S(KV_Attrib_Housecral_HPMAX, F, C1, 0.1),    S(KV_Attrib_Housecral_HPMAX, F, C2, 0.1),
    S(KV_Attrib_Housecral_HPMAX, F, C3, 0.1),    S(KV_Attrib_Housecral_MPMAX, F, C1, 0.1),
    S(KV_Attrib_Housecral_MPMAX, F, C2, 0.1),    S(KV_Attrib_Housecral_MPMAX, F, C3, 0.1),
    S(KV_Score_Housecral_Pow, F, C1, 0.5),       S(KV_Score_Housecral_Pow, F, C2, 0.5),
    S(KV_Score_Housecral_Pow, F, C3, 0.5),       S(KV_Score_Housecral_Pow, F, C4, 0.5),
    S(KV_Score_Housecral_Atan, F, C1, 0.5),      S(KV_Score_Housecral_Atan, F, C2, 0.5),
    S(KV_Score_Housecral_Sqrt, F, C1, 0.5),      S(KV_Score_Housecral_Sqrt, F, C2, 0.5),
};

constexpr SKeyRow kGlobalRequired2[] = {
    G(F, SummonGetExpScale, 0.5),
};

constexpr SKeyRow kSwitches[] = {
    S(NATION_EDITION, DW, NationEdit, 0),
    S(HUANGJINYOUMING, DW, HuangJingYouMing, 0),
    S(HUANGJINYOUMING, DW, HuangJingYouMingHour, 0),
    S(HUANGJINYOUMING, DW, HuangJingYouMingHour1, 0),
    S(HUANGJINYOUMING, DW, HuangJingYouMingHour2, 0),
    S(HUANGJINYOUMING, DW, HuangJingYouMingHour3, 0),
    S(TESTSERVER, DW, TestServer, 0),
    S(CHANGETIME, DW, ChangeTime, 0),
    S(PLAYERSHOP, I, DoShop, 0),
    S(DROPITEM, I, DoDropItem, 0),
    S(DROPITEM, I, DropDestoryItem, 0),
};

constexpr SKeyRow kGlobalLate[] = {
    G(I, NPCReturnFireSimply, 0),
    G(I, WorldType, 0).Adjust(WorldTypeOneOrZero),
};

// Read after the checkpoint.
constexpr SKeyRow kOptional[] = {
    G(I, OpenDepotGlobalID, 0),
    K("GLB", "DepotGlobalID%u", I, OFF(DepotGlobalID), 0).N(10),
    G(FL, OpenNewCheck, 1),
    S(PLAYERCONTRLAT, I, PlayerCtrlAttr, 0).Flags(FK_SAVE),
    S(REDUCEEQUIPWEAR, I, ReduceEquipWear, 65).Flags(FK_SAVE),
    S(SCROLLSYS, DW, Begin, 443451).Flags(FK_SAVE),
    S(SCROLLSYS, DW, End, 443507).Flags(FK_SAVE),
    S(SCROLLSYS, F, C1, 1.08).Flags(FK_SAVE),
    S(SCROLLSYS, F, C2, 0.97).Flags(FK_SAVE),
    S(SCROLLSYS, F, C3, 1.5).Flags(FK_SAVE),
    S(SCROLLSYS, I, C4, 10).Flags(FK_SAVE),
    S(SCROLLSYS, F, C5, 1.5).Flags(FK_SAVE),
    S(SCROLLSYS, I, C6, 0).Flags(FK_SAVE),
    S(SCROLLSYS, I, COOLTIME, 4).Flags(FK_SAVE),
    S(SCROLLSYS, I, PointLevel, 10).Flags(FK_SAVE),
    K("SCROLLSYS", "ClearConsolidateNP%u", I, OFF(SCROLLSYS.ClearConsolidateNP), 10).N(10).Flags(FK_SAVE),
    S(CHRISTMAS, I, ChristmasOpen, 0),
    S(CHRISTMAS, I, NewYearOpen, 0),
    S(POINTNUM, I, NewPointNum, 3).Adjust(NewPointNumMax),
    S(POINTNUM, I, UnBestBOOKID, -1),
    S(POINT, I, BestNeedPoint, 10),
    S(POINT, I, UnBestNeedPoint, 10),
    S(MarrowBoatFestival, I, MarrowBoatFestival, 0),
    S(MarrowBoatFestival, I, FMD, 0),
    S(MarrowBoatFestival, I, CHECKFORTOOL, 0),
    S(PLAY, I, MyTest, 0),
    S(XUANTIAN, I, XuanTianDay, 0),
    S(XUANTIAN, I, XuanTianHour1, -1),
    S(XUANTIAN, I, XuanTianHour2, -1),
    S(XUANTIAN, I, Control, 0),
    S(XUANTIAN, I, XuanTianAwardID, -1),
    S(XUANTIAN, I, EveryDayReward, 0),
    S(XUANTIAN, I, MonsterOpen, 0),
    S(StarScene, I, StarSceneDay, 0),
    S(StarScene, I, StarSceneHour1, -1),
    S(StarScene, I, StarSceneHour2, -1),
    S(StarScene, I, StarSceneControl, 0),
    S(StarScene, I, StarSceneAward, -1),
    S(MagicSoul, I, LgcMagicSoul, 10),
    S(NewYear2020, I, NewYearMainSwitch, 0),
    S(NewYear2020, I, NewYearDropItem, 0),
    S(NewYear2020, I, NewYearSnowMan, 0),
    S(NewYear2020, I, NewYearBeast, 0),
    S(RONGCHENGZHILUAN, I, RongChengDay, 0),
    S(RONGCHENGZHILUAN, I, RongChengMonsterOpen, 0),
    S(RONGCHENGZHILUAN, I, RongChengControl, 0),
    S(RONGCHENGZHILUAN, I, RongChengHour1, -1),
    S(RONGCHENGZHILUAN, I, RongChengHour2, -1),
    S(FUWEN, I, FuWenPointMax, 200),
    K("FUWEN", "FuWenShengJi%u", I, OFF(FUWEN.FuWenShengJi), 10).N(15),
    K("FUBEN", "IsOpenFuBen ", I, OFF(FUBEN.IsOpenFuBen), 0),
    K("JEWELRYSETS", "Level_Limit_MaxUpdateLevel_JewelrySets ", I,
      OFF(JEWELRYSETS.Level_Limit_MaxUpdateLevel_JewelrySets), 4),
    K("SHOPITEMDISCOUNT", " Shop_Item_Discount", I, OFF(SHOPITEMDISCOUNT.Shop_Item_Discount), 0),
    K("SHOPPINGMIN", " Shopping_Item_Min", I, OFF(SHOPPINGMIN.Shopping_Item_Min), 0),
    G(IA, JewelrySetsIDRange1, -1).N(3).Init(-1),
    G(IA, JewelrySetsIDRange2, -1).N(3).Init(-1),
    G(IA, JewelrySetsIDRange3, -1).N(3).Init(-1),
    G(IA, JewelrySetsIDRange4, -1).N(3).Init(-1),
    G(IA, JewelrySetsIDRange5, -1).N(3).Init(-1),
    G(IA, JewelrySetsIDRange6, -1).N(3).Init(-1),
    G(IA, JewelrySetsSuiteProp1, -1).N(2).Init(-1),
    G(IA, JewelrySetsSuiteProp2, -1).N(2).Init(-1),
    G(IA, JewelrySetsSuiteProp3, -1).N(2).Init(-1),
    G(IA, JewelrySetsSuiteProp4, -1).N(2).Init(-1),
    G(IA, JewelrySetsSuiteProp5, -1).N(2).Init(-1),
    G(IA, JewelrySetsSuiteProp6, -1).N(2).Init(-1),
    K("GLB", "ShoppingInfo_Time ", IA, OFF(ShoppingInfo_Time), -1).N(2),
    G(FA, UpdateFailureZeroProbability_common, 0).N(4).Init(0),
    G(FA, UpdateFailureZeroProbability, 0).N(4).Init(0),
    G(FA, UpdateFailureVanishProbability_common, 0).N(4).Init(0),
    K("GLB", "QuHaoID ", I, OFF(QuHaoID), 0),
    K("ChiSangUpLevel", "ChiBang_UpLevel ", I, OFF(ChiSangUpLevel.ChiBang_UpLevel), 0),
    K("ZhanHunGe", "ZhanHunGeOpen ", I, OFF(ZhanHunGe.ZhanHunGeOpen), 0),
    G(IA, m_n16Team, -1).N(16).Init(-1),
    G(IA, m_n8Team, -1).N(8).Init(-1),
    G(IA, m_n4Team, -1).N(4).Init(-1),
    G(IA, m_n2Team, -1).N(2).Init(-1),
    K("ChampionTeam", "ChampionTeam ", I, OFF(ChampionTeam.ChampionTeam), 0),
    K("SuiPianZhengLi", "SuiPianZhengLi ", I, OFF(SuiPianZhengLi.SuiPianZhengLi), 0),
    K("GuoQingBaoXiang", "GuoQingBaoXiang ", I, OFF(GuoQingBaoXiang.GuoQingBaoXiang), 0),
    K("GuoQingSignin", "GuoQingSignin ", I, OFF(GuoQingSignin.GuoQingSignin), 0),
    S(JunTuanLog, I, JunTuanLog, 0),
    K("XingChenOpen", "XingChenOpen ", I, OFF(XingChenOpen.XingChenOpen), 0),
    S(VovedLoseItemLog, I, VovedLoseItemLog, 0),
    S(SaveItemInfo, I, SaveItemInfo, 0),
    S(UseItemLoseItemLog, I, UseItemLoseItemLog, 0),
    K("GLB", "ExpStarExecelId ", IA, OFF(ExpStarExecelId), -1).N(5).Init(-1),
    G(IA, XingHunCreatePro_1, 0).N(20).Read(6).Init(-1),
    G(IA, XingHunCreatePro_2, 0).N(20).Read(6).Init(-1),
    G(IA, XingHunCreatePro_3, 0).N(20).Read(6).Init(-1),
    G(IA, XingHunCreatePro_4, 0).N(20).Read(6).Init(-1),
    G(IA, XingHunCreatePro_5, 0).N(20).Read(6).Init(-1),
    G(IA, WhiteRandItem, 0).N(25),
    G(IA, BlueRandItem, 0).N(25),
    G(IA, YellowRandItem, 0).N(25),
    G(IA, PurpleRandItem, 0).N(25),
    G(IA, MaypopRandItem, 0).N(25),
    G(IA, OrangeRandItem, 0).N(25),
    G(IA, AuguryMoney, 0).N(5).Init(-1),
    G(IA, AuguryProbability, 0).N(5).Init(-1),
    G(IA, XingPanOpenLevel, 0).N(7).Init(-1),
    G(IA, XingPanPos_1, 0).N(9).Init(-1),
    G(IA, XingPanPos_2, 0).N(9).Init(-1),
    G(IA, XingPanPos_3, 0).N(9).Init(-1),
    G(IA, XingPanPos_4, 0).N(9).Init(-1),
    G(IA, XingPanPos_5, 0).N(9).Init(-1),
    G(IA, XingPanPos_6, 0).N(9).Init(-1),
    G(IA, XingPanPos_7, 0).N(9).Init(-1),
    G(I, MaxRandItem, 0),
    G(I, AuguryScore, 0),
    G(I, MaxXingHunLevel, 0),
    G(F, AuguryPoint, 0.5),
    G(FI, AuguryNumPerDay, 10),
    G(F, AuguryMoneyAddRate, 0),
    G(F, AuguryMoneyAddMaxRate, 0),
    G(IA, AuguryExp, 0).N(5).Init(-1),
    S(Optimize, FI, OptimizeSwitch, 0),
    S(Optimize, FI, FuBenSwitch, 0),
    S(Optimize, IA, AdvanceLoadMap, 0).N(20).Init(0),
    S(Optimize, FI, DelSceneSwitch, 0),
    S(Optimize, IA, ActivationMap, 0).N(40).Init(0),
    S(Optimize, F, SkillCoolingLimit, 0),
    S(Optimize, FI, ForbidHeTiSwitch, 0),
    S(Optimize, FI, ChangeGoldSwitch, 0),
    S(ZhanHun, FI, ZhanHunSwitch, 0),
    S(ZhanHun, IA, ZhanHunUpdateLevelBasePro, 0).N(10).Init(0),
    S(ZhanHun, IA, ZhanHunUpdateLevelItem, 0).N(10).Init(0),
    S(ZhanHun, IA, ZhanHunUpdateLevelItemPro, 0).N(10).Init(0),
    S(ZhanHun, IA, ZhanHunXiLianItem, 0).N(10).Init(0),
    S(ZhanHun, IA, ZhanHunXiLianItemPro, 0).N(10).Init(0),
    S(Strength, FI, OnlineTime, 0),
    S(Strength, FI, AddStrength, 0),
    S(Strength, FI, MaxStrength, 0),
    S(ActiveItem, FI, ActiveBugSwitch, 0),
    S(ImmunityDamage, F, MaxImmunityDamage, 0),
    S(ImmunityDamage, F, BaseImmunityDamage, 0),
    S(WriteEndMsg, FI, IsWriteEndMsg, 0),
    S(JiangHun, FI, JiangHunSwitch, 0),
    S(JiangHun, FI, MaxJiangHunNum, 0),
    S(JiangHun, FI, DelJiangHunNum, 0),
    S(JiangHun, FI, JiangHunMaxLevel, 0),
    K("SceneActivity", "254SceneBeginTime", IA, OFF(SceneActivity._254SceneBeginTime), 0).N(14).Init(0),
    K("SceneActivity", "284SceneBeginTime", IA, OFF(SceneActivity._284SceneBeginTime), 0).N(14).Init(0),
    S(FaHunProtect, I, FaHunProtectTime, 0),
    S(GemWear, FI, GemWearSwitch, 0),
    S(TradeUpdate, I, TradeUpdateSwitch1, 0),
    S(TradeUpdate, I, TradeUpdateSwitch2, 0),
    S(ShowLevelPic, I, ShowLevel, 0),
};

#undef OFF
#undef G
#undef S
#undef P1

uint32_t ElementSize(EFormulaKeyType type)
{
    switch (type)
    {
        case T::Double:
        case T::Int64:
            return 8;
        case T::Byte:
        case T::Flag:
        case T::String:
            return 1;
        default:
            return 4;
    }
}

bool IsArrayType(EFormulaKeyType type)
{
    return type == T::IntArray || type == T::FloatArray || type == T::String;
}

SFormulaKey Expand(const SKeyRow& row, int index)
{
    SFormulaKey k;
    k.section = row.section;
    if (IsArrayType(row.type) || row.count <= 1)
        k.key = row.key;
    else if (row.names)
    {
        const std::string format = row.key;
        const size_t at = format.find("%s");
        k.key = format.substr(0, at) + row.names[index] + format.substr(at + 2);
    }
    else
        k.key = formula_keys::Indexed(row.key, index);
    k.type = row.type;
    const bool array = IsArrayType(row.type);
    k.offset = row.offset + (array ? 0 : static_cast<uint32_t>(index) * ElementSize(row.type));
    k.length = array ? row.count : 1;
    k.numbers = array ? (row.numbers ? row.numbers : row.count) : 1;
    k.def = row.def + row.step * index;
    k.initial = row.hasInitial ? row.initial : k.def;
    k.text = row.text;
    k.flags = static_cast<uint16_t>(row.flags & ~FK_WITH_NEXT);
    k.adjust = row.adjust;
    k.saveKey = row.saveKey;
    return k;
}

// Families read together are walked index by index.
std::vector<SFormulaKey> Flatten(std::span<const SKeyRow> rows)
{
    std::vector<SFormulaKey> keys;
    for (size_t first = 0; first < rows.size();)
    {
        size_t last = first;
        while (last + 1 < rows.size() && (rows[last].flags & FK_WITH_NEXT)) ++last;
        int families = 1;
        for (size_t r = first; r <= last; ++r)
            if (!IsArrayType(rows[r].type)) families = std::max<int>(families, rows[r].count);
        for (int i = 0; i < families; ++i)
        {
            for (size_t r = first; r <= last; ++r)
            {
                const int count = IsArrayType(rows[r].type) ? 1 : rows[r].count;
                if (i < count) keys.push_back(Expand(rows[r], i));
            }
        }
        first = last + 1;
    }
    return keys;
}
}  // namespace

std::string formula_keys::Indexed(const char* format, long long index)
{
    const std::string f = format;
    size_t at = f.find("%d");
    if (at == std::string::npos) at = f.find("%u");
    if (at == std::string::npos) return f;
    return f.substr(0, at) + std::to_string(index) + f.substr(at + 2);
}

const std::vector<SFormulaKey>& GetFormulaKeys(EFormulaKeyGroup group)
{
    static const std::vector<SFormulaKey> coefficients = Flatten(kCoefficients);
    static const std::vector<SFormulaKey> globalRequired = Flatten(kGlobalRequired);
    static const std::vector<SFormulaKey> hireling = Flatten(kHireling);
    static const std::vector<SFormulaKey> globalRequired2 = Flatten(kGlobalRequired2);
    static const std::vector<SFormulaKey> switches = Flatten(kSwitches);
    static const std::vector<SFormulaKey> globalLate = Flatten(kGlobalLate);
    static const std::vector<SFormulaKey> optional = Flatten(kOptional);
    switch (group)
    {
        case EFormulaKeyGroup::Coefficients:
            return coefficients;
        case EFormulaKeyGroup::GlobalRequired:
            return globalRequired;
        case EFormulaKeyGroup::Hireling:
            return hireling;
        case EFormulaKeyGroup::GlobalRequired2:
            return globalRequired2;
        case EFormulaKeyGroup::Switches:
            return switches;
        case EFormulaKeyGroup::GlobalLate:
            return globalLate;
        case EFormulaKeyGroup::Optional:
            break;
    }
    return optional;
}
