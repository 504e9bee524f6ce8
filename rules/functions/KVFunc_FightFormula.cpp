#include "rules/functions/KVFunc_FightFormula.h"

#include "base/math/TruncToInt.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/functions/FormulaHelpers.h"
#include "win32/clock.h"

namespace
{
float DamageFormula(const formula_sections::SFloatC8& s, float attack, float defence, float x, float y)
{
    const double a = attack < 0.0f ? 0.0 : attack;
    const double d = defence < 0.0f ? 0.0 : defence;
    const double t = (a + s.C8) * s.C1 / (d + s.C2);
    const double u = static_cast<double>(s.C3) * y;
    if (t < u) return static_cast<float>(t);
    return static_cast<float>(u + (t - u) * (s.C4 + s.C5 / (static_cast<double>(s.C6) * x + s.C7)));
}

// The hit chance of the hit and block rolls, held to C3..1.
double HitChance(const formula_sections::SFloatC3& s, int a, int b)
{
    const double x = a < 0 ? 0.0 : a;
    const double y = b < 0 ? 0.0 : b;
    const double p = (x + s.C2) * s.C1 / (y + s.C2);
    const double q = p <= s.C3 ? s.C3 : p;
    return q > 1.0 ? 1.0 : q;
}

double AtLeastTiny(float y)
{
    return y < 0.00001f ? 0.00001 : y;
}

// a / b as the 32-bit machine division gives it (INT_MIN / -1 wraps to INT_MIN); 0 for a
// zero divisor. Returned unsigned, so that the sums and products after it wrap as well.
uint32_t Quotient(int a, int b)
{
    return b == 0 ? 0u : static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(a) / b));
}

double Share(float share)
{
    if (share > 1.0f) return 1.0;
    if (share <= 0.0f) return 0.0;
    return share;
}
}  // namespace

float KVF_Fight_Calc_DamageP(float attack, float defence, float x, float y)
{
    return DamageFormula(gFormulaParaSet.KVF_Fight_Calc_DamageP, attack, defence, x, y);
}

float KVF_Fight_Calc_DamageM(float attack, float defence, float x, float y)
{
    return DamageFormula(gFormulaParaSet.KVF_Fight_Calc_DamageM, attack, defence, x, y);
}

int KVF_Fight_Dice_Deathblow(int percent)
{
    return formula::PercentRoll(percent);
}

int KVF_Fight_Dice_AttackEffect(int percent)
{
    return formula::PercentRoll(percent);
}

int KVF_Fight_Dice_Hit(int a, int b)
{
    return DiceProbability(static_cast<float>(HitChance(gFormulaParaSet.KVF_Fight_Dice_Hit, a, b)));
}

int KVF_Fight_Dice_Block(int a, int b)
{
    return DiceProbability(static_cast<float>(1.0 - HitChance(gFormulaParaSet.KVF_Fight_Dice_Block, a, b)));
}

int KVF_Fight_Dice_BeatBack(int n, float x, float y)
{
    double v = n / AtLeastTiny(y) * gFormulaParaSet.KVF_Fight_Dice_BeatBack.C1 * x;
    if (v > 100.0) v = 100.0;
    return formula::PercentRoll(TruncToInt32(v));
}

int KVF_Fight_Dice_BeatDown(int n, float x, float y)
{
    const formula_sections::SBeatDown& s = gFormulaParaSet.KVF_Fight_Dice_BeatDown;
    int p = TruncToInt32(n / AtLeastTiny(y) * s.C1 * x);
    if (p > s.C2) p = s.C2;
    return formula::PercentRoll(p);
}

float KVF_Fight_Calc_Block_Damage(float damage, float reduction)
{
    const double c1 = gFormulaParaSet.KVF_Fight_Calc_Block_Damage.C1;
    const double v = static_cast<double>(damage) - reduction;
    return static_cast<float>(v <= c1 ? c1 : v);
}

float KVF_Fight_Calc_AttackEffectTime(int a, int b, int effectKind, float upper, float lower)
{
    const formula_sections::SAttackEffectTime& s = gFormulaParaSet.KVF_Fight_Calc_AttackEffectTime;
    const int k = formula::EffectKind(effectKind);
    double hi = k < 2 ? s.Max[k] : upper;
    const double lo = k < 2 ? s.Min[k] : lower;
    if (hi < lo) hi = lo;
    double t = (static_cast<double>(formula::WrappedDifference(a, b)) + s.C1[k]) * s.C2[k];
    if (t > hi) t = hi;
    return static_cast<float>(t < lo ? lo : t);
}

float KVF_Fight_Calc_AttackInterval(int n)
{
    const formula_sections::SMinMax& s = gFormulaParaSet.KVF_Fight_Calc_AttackInterval;
    if (n < 0) n = 0;
    if (n > 30) n = 30;
    // 1/30 as a 32-bit float.
    return static_cast<float>((static_cast<double>(s.Max) - s.Min) * 0.033333335f * (30 - n) + s.Min);
}

float KVF_Fight_Calc_MAttackIntervalEx(float base, float x)
{
    const formula_sections::SFloatC3& s = gFormulaParaSet.KVF_Fight_Calc_MAttackIntervalEx;
    return static_cast<float>((s.C1 + s.C2 / (static_cast<double>(s.C3) + x)) * base);
}

float KVF_Fight_Calc_Damage_Ex(int& hit, int& blocked, int& deathblow, ENUM_ATTACK_TYPE type, float attack,
                               float defence, float x, float y, int deathblowPercent, int hitA, int hitB, int blockB,
                               float blockReduction)
{
    blocked = 0;
    deathblow = 0;
    hit = KVF_Fight_Dice_Hit(hitA, hitB);
    if (!hit) return 0.0f;
    if (type == ATTACK_TYPE_MAGIC) return KVF_Fight_Calc_DamageM(attack, defence, x, y);
    if (type != ATTACK_TYPE_PHYSICAL) return 0.0f;
    float damage = KVF_Fight_Calc_DamageP(attack, defence, x, y);
    deathblow = KVF_Fight_Dice_Deathblow(deathblowPercent);
    if (deathblow == 1) damage *= 2.0f;
    blocked = KVF_Fight_Dice_Block(hitA, blockB);
    if (blocked == 1) damage = KVF_Fight_Calc_Block_Damage(damage, blockReduction);
    return damage;
}

int64_t KVF_Fight_Calc_Exp(int a, int b, float base, float share)
{
    const formula_sections::SFloatC2& s = gFormulaParaSet.KVF_Fight_Calc_Exp;
    double f = 1.0;
    if (a > b) f = s.C1 + (1.0 - s.C1) / (static_cast<double>(formula::WrappedDifference(a, b)) * s.C2 + 1.0);
    return TruncToInt64(f * base * Share(share) + 0.5);
}

int64_t KVF_Fight_Calc_Exploit(int, int, float base, float share)
{
    return TruncToInt64(static_cast<double>(base) * Share(share) + 0.5);
}

float KVF_Fight_Calc_PKExpCoeff(int n)
{
    const formula_sections::SFloatC3& s = gFormulaParaSet.KVF_Fight_Calc_PKExpCoeff;
    if (n < 1) n = 1;
    return static_cast<float>(s.C1 + s.C2 / (static_cast<double>(n) + s.C3));
}

float KVF_Fight_Calc_TeammateExpCoeff(int flagA, float base, int count, int flagB)
{
    const formula_sections::SFloatC2& s = gFormulaParaSet.KVF_Fight_Calc_TeammateExpCoeff;
    if (count < 1) count = 1;
    if (flagB) return static_cast<float>(static_cast<double>(s.C2) * base);
    double v = static_cast<double>(base) / count + static_cast<double>(s.C2) * base;
    if (flagA) v += static_cast<double>(s.C1) * base;
    return static_cast<float>(v);
}

void KVF_NPC_Calc_ReturnFireProbability(int& first, int& second)
{
    const formula_sections::SReturnFireProbability& s = gFormulaParaSet.KVF_NPC_Calc_ReturnFireProbability;
    first = s.C1 == s.C2 ? s.C1 : RandomInRange(s.C1, s.C2);
    second = s.C3 == s.C4 ? s.C3 : RandomInRange(s.C3, s.C4);
}

int KVF_NPC_Dice_ReturnFire(int a, int b)
{
    int d = formula::WrappedDifference(b, gFormulaParaSet.KVF_NPC_Dice_ReturnFire.C1);
    if (d < 1) d = 1;
    return formula::PercentRoll(a / d);
}

int Athletics_Team_Score(int a, int b, int c, int d)
{
    return static_cast<int>((Quotient(a, b) + static_cast<uint32_t>(c)) * static_cast<uint32_t>(d));
}

int Athletics_OnePlayer_Score(int a, int b, int c, int d, int e)
{
    return static_cast<int>(Quotient(a, b) * static_cast<uint32_t>(c) + Quotient(d, e));
}

int KV_Util_Dic_ComPercent(float probability)
{
    msvc_srand(static_cast<unsigned>(plat::Time()));
    if (probability <= 0.0f) return 0;
    if (probability >= 1.0f) return 1;
    const int r = msvc_rand() % 10;
    return r <= 10.0 * probability ? 1 : 0;
}
