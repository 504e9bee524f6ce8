#include "rules/functions/KVFunc_AttribFormula.h"

#include "base/math/TruncToInt.h"
#include "rules/data/LevelLookups.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/functions/FormulaHelpers.h"

namespace
{
using formula::ClassIndex;

float PointFormula(const formula_sections::SProfessionCoeff& s, int points, int classIndex, double addition)
{
    return static_cast<float>(static_cast<double>(points) * s.P1[ClassIndex(classIndex)] * s.C1 + addition);
}

float MaxPointFormula(const formula_sections::SMaxPointCoeff& s, int a, int b, int classIndex, float addition)
{
    const double divisor = static_cast<double>(b) * s.C4 + a + s.C3;
    return static_cast<float>((s.C1 - s.C2 / divisor) * s.P1[ClassIndex(classIndex)] + addition);
}

float RecoverFormula(const formula_sections::SFloatC2& s, float percent, float base, int addConstant)
{
    const double p = percent > 100.0f ? 100.0 : percent < -100.0f ? -100.0 : percent;
    double v = p * 0.01 * s.C1 * base;
    if (addConstant) v += s.C2;
    return static_cast<float>(v);
}

float SpeedFormula(const formula_sections::SSpeedLimits& s, int level)
{
    return static_cast<float>((static_cast<double>(s.CMax) - s.CMin) / s.CLevelMax * level + s.CMin);
}
}  // namespace

float KVF_Attrib_Calc_BaseAttackPointP(int points, int classIndex, float addition)
{
    return PointFormula(gFormulaParaSet.KVF_Attrib_Calc_BaseAttackPointP, points, classIndex, addition);
}

float KVF_Attrib_Calc_BaseDefencePointP(int points, int classIndex, float addition)
{
    return PointFormula(gFormulaParaSet.KVF_Attrib_Calc_BaseDefencePointP, points, classIndex, addition);
}

float KVF_Attrib_Calc_BaseAttackPointM(int points, int classIndex, float addition)
{
    return PointFormula(gFormulaParaSet.KVF_Attrib_Calc_BaseAttackPointM, points, classIndex, addition);
}

float KVF_Attrib_Calc_BaseDefencePointM(int points, int classIndex, float addition)
{
    return PointFormula(gFormulaParaSet.KVF_Attrib_Calc_BaseDefencePointM, points, classIndex, addition);
}

float KVF_Attrib_Calc_BaseHitProb(int points, int classIndex, int addition)
{
    return PointFormula(gFormulaParaSet.KVF_Attrib_Calc_BaseHitProb, points, classIndex, addition);
}

float KVF_Attrib_Calc_BaseHideProb(int points, int classIndex, int addition)
{
    return PointFormula(gFormulaParaSet.KVF_Attrib_Calc_BaseHideProb, points, classIndex, addition);
}

float KVF_Attrib_Calc_BaseGBHCushion(int points, float addition)
{
    return static_cast<float>(points + static_cast<double>(addition));
}

float KVF_Attrib_Calc_BaseMagicAbility(int points, float addition)
{
    return static_cast<float>(points + static_cast<double>(addition));
}

float KVF_Attrib_Calc_HPMax(int a, int b, int classIndex, float addition)
{
    return MaxPointFormula(gFormulaParaSet.KVF_Attrib_Calc_HPMax, a, b, classIndex, addition);
}

float KVF_Attrib_Calc_MPMax(int a, int b, int classIndex, float addition)
{
    return MaxPointFormula(gFormulaParaSet.KVF_Attrib_Calc_MPMax, a, b, classIndex, addition);
}

float KVF_Attrib_Calc_HPRecoverSpeed(float percent, float base, int addConstant)
{
    return RecoverFormula(gFormulaParaSet.KVF_Attrib_Calc_HPRecoverSpeed, percent, base, addConstant);
}

float KVF_Attrib_Calc_MPRecoverSpeed(float percent, float base, int addConstant)
{
    return RecoverFormula(gFormulaParaSet.KVF_Attrib_Calc_MPRecoverSpeed, percent, base, addConstant);
}

float KVF_Attrib_Calc_StaminaRecover(float a, float b)
{
    const double x = a < 0.0f ? 0.0 : a;
    const double y = b < 0.0f ? 0.0 : b;
    return static_cast<float>(gFormulaParaSet.KVF_Attrib_Calc_StaminaRecover.CSpeed * x * y);
}

float KVF_Attrib_Calc_StaminaExpend(float a)
{
    if (a < 0.0f) return 0.0f;
    return static_cast<float>(static_cast<double>(gFormulaParaSet.KVF_Attrib_Calc_StaminaExpend.CSpeed) * a);
}

int64_t KVF_Attrib_Calc_BaseExperienceOfLevel(int level, int classIndex)
{
    const formula_sections::SExperienceOfLevel& s = gFormulaParaSet.KVF_Attrib_Calc_BaseExperienceOfLevel;
    const int c = ClassIndex(classIndex);
    // Two's-complement wrap as the 64-bit machine arithmetic gives it: computed unsigned.
    const uint64_t l = static_cast<uint64_t>(level < 0 ? 0 : level > 250 ? 250 : level);
    const auto u = [](int64_t v) { return static_cast<uint64_t>(v); };
    const uint64_t linear = u(s.P1[c]) * u(s.C1) * l;
    const uint64_t inner = u(s.P2[c]) * u(s.C2) + u(s.C3) * l * l;
    return static_cast<int64_t>(u(s.C0) + linear + inner * l * l);
}

float KVF_Attrib_Calc_MoveSpeed(int level)
{
    const formula_sections::SSpeedLimits& s = gFormulaParaSet.KVF_Attrib_Calc_MoveSpeed;
    if (level > s.CLevelMax) level = s.CLevelMax;
    if (level < 0) level = 0;
    return SpeedFormula(s, level);
}

float KVF_Attrib_Calc_TurnSpeed(int level)
{
    const formula_sections::SSpeedLimits& s = gFormulaParaSet.KVF_Attrib_Calc_TurnSpeed;
    if (level < 0) return -1.0f;
    if (level > s.CLevelMax) level = s.CLevelMax;
    return SpeedFormula(s, level);
}

float KVF_Attrib_Calc_ReliveHP(float maximum)
{
    return static_cast<float>(maximum * gFormulaParaSet.KVF_Attrib_Calc_ReliveHP.C1);
}

float KVF_Attrib_Calc_ReliveMP(float maximum)
{
    return static_cast<float>(maximum * gFormulaParaSet.KVF_Attrib_Calc_ReliveMP.C1);
}

float KVF_Attrib_Calc_ReliveStamina(float maximum)
{
    return static_cast<float>(maximum * gFormulaParaSet.KVF_Attrib_Calc_ReliveStamina.C1);
}

int64_t KVF_Attrib_Calc_ReliveCostExp(int64_t experience)
{
    const formula_sections::SFloatC3& k = gFormulaParaSet.KVF_Fight_Calc_PKExpCoeff;
    int n = KVD_GetPersonLevel(experience);
    if (n < 1) n = 1;
    const double coeff = k.C1 + k.C2 / (static_cast<double>(n) + k.C3);
    return TruncToInt64(coeff * gFormulaParaSet.KVF_Attrib_Calc_ReliveCostExp.C1 + 0.5001);
}

int KVF_Attrib_Calc_Age(double x)
{
    const formula_sections::SAge& s = gFormulaParaSet.KVF_Attrib_Calc_Age;
    // The 64-bit value taken as its low 32 bits.
    const int v = static_cast<int>(TruncToInt64(s.C2 / (x / s.C4 + s.C3) + s.C1));
    return v >= 100 ? 100 : v;
}

float KVF_Attrib_Calc_HungerConsume(float hunger, float amount)
{
    const double v = hunger - amount / static_cast<double>(gFormulaParaSet.KVF_Attrib_Calc_HungerConsume.C1);
    return v <= 0.0 ? 0.0f : static_cast<float>(v);
}

float KVF_Attrib_Calc_HungerStaminaRecover(float x)
{
    return static_cast<float>(static_cast<double>(gFormulaParaSet.KVF_Attrib_Calc_HungerStaminaRecover.C1) * x);
}

float KVF_Attrib_Calc_HungerStaminaExpend(float x)
{
    return static_cast<float>(static_cast<double>(gFormulaParaSet.KVF_Attrib_Calc_HungerStaminaExpend.C1) * x);
}

float KVF_Attrib_Calc_HungerHPRecover(float x)
{
    return static_cast<float>(static_cast<double>(gFormulaParaSet.KVF_Attrib_Calc_HungerHPRecover.C1) * x);
}

float KVF_Attrib_Calc_HungerMPRecover(float x)
{
    return static_cast<float>(static_cast<double>(gFormulaParaSet.KVF_Attrib_Calc_HungerMPRecover.C1) * x);
}

ENUM_HUNGER_TYPE KVF_Attrib_Calc_HungerType(float hunger)
{
    const formula_sections::SFloatC3& s = gFormulaParaSet.KVF_Attrib_Calc_HungerType;
    if (hunger <= s.C1) return HUNGER_TYPE_0;
    if (hunger < s.C2) return HUNGER_TYPE_1;
    if (hunger <= s.C3) return HUNGER_TYPE_2;
    return HUNGER_TYPE_3;
}

int KVF_Attrib_GetNextStimulationTime(float x)
{
    const formula_sections::SIntC3& s = gFormulaParaSet.KVF_Attrib_GetNextStimulationTime;
    const double f = formula::StimulationFactor();
    return TruncToInt32((s.C1 + s.C2 / (s.C3 + static_cast<double>(x))) * f);
}

float KVF_Attrib_StimulationKillPersonAddTime(int, int a, int b)
{
    const formula_sections::SStimulationKillPersonAddTime& s = gFormulaParaSet.KVF_Attrib_StimulationKillPersonAddTime;
    const double v = (static_cast<double>(formula::WrappedDifference(a, b)) * s.C4 + 1.0) * s.C5;
    const double t = v <= s.C3 ? s.C3 : v;
    return static_cast<float>(t >= s.C2 ? s.C2 : t);
}

int KVF_Attrib_ReducePlayerSinValue(int sinValue, int count)
{
    const formula_sections::SReducePlayerSinValue& s = gFormulaParaSet.KVF_Attrib_ReducePlayerSinValue;
    return TruncToInt32(static_cast<double>(sinValue) * (count > 1 ? s.C1_n : s.C1_1));
}

int KVF_Attrib_PlayerSinValueReset(int value, int)
{
    const double f = formula::StimulationFactor();
    return TruncToInt32(f * gFormulaParaSet.KVF_Attrib_PlayerSinValueReset.C1_1 * value);
}

float KVF_Attrib_Calc_PrestigeByFriend(float x)
{
    const formula_sections::SFloatC3& s = gFormulaParaSet.KVF_Attrib_Calc_PrestigeByFriend;
    const double v = x <= 0.0f ? 0.0 : x;
    return static_cast<float>(s.C2 / (s.C3 + v) + s.C1);
}

float KVF_Attrib_Calc_PrestigeBySkill(int n)
{
    if (n <= 0) return 0.0f;
    return static_cast<float>(static_cast<double>(n) * gFormulaParaSet.KVF_Attrib_Calc_PrestigeBySkill.C1);
}

float KVF_Attrib_GetSortMissionGlobalPrize(int prizeIndex, const int record[4])
{
    if (prizeIndex < 0 || prizeIndex > 2 || !record) return 0.0f;
    const formula_sections::SSortMissionGlobalPrize& s = gFormulaParaSet.KVF_Attrib_GetSortMissionGlobalPrize;
    const double p = s.C_1[prizeIndex];
    const double q = s.C_2[prizeIndex];
    const double a = record[2];
    const double b = record[3];
    if (record[0] == 1) return static_cast<float>(a * (a * p - b) * q);
    return static_cast<float>(a * a * (p - 1.0) * q);
}

int KVF_Attrib_GetRewardMission_Exp(int experience, int a, int b)
{
    const formula_sections::SFloatC2& s = gFormulaParaSet.KVF_Attrib_GetRewardMission_Exp;
    double f = 1.0;
    if (a > b) f = s.C1 + (1.0 - s.C1) / (static_cast<double>(formula::WrappedDifference(a, b)) * s.C2 + 1.0);
    return TruncToInt32(experience * f);
}
