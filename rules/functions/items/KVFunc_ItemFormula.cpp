#include "rules/functions/items/KVFunc_ItemFormula.h"

#include <cstdint>

#include "base/math/TruncToInt.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/records/RuleHelpers.h"

namespace
{
void WriteFour(const formula_sections::SFloatC4& s, float* c1, float* c2, float* c3, float* c4)
{
    *c1 = s.C1;
    *c2 = s.C2;
    *c3 = s.C3;
    *c4 = s.C4;
}
}  // namespace

int KVF_Attrib_Calc_ItemOptimizeCondition(int n)
{
    const formula_sections::SFloatC3& s = gFormulaParaSet.KVF_Attrib_Calc_ItemOptimizeCondition;
    return TruncToInt32((s.C1 - s.C2 / (static_cast<double>(n) + s.C3)) * n + 0.5);
}

int KVF_Attrib_Calc_ItemOptimizeAddition(float x)
{
    const formula_sections::SFloatC2& s = gFormulaParaSet.KVF_Attrib_Calc_ItemOptimizeAddition;
    const double r = static_cast<double>(msvc_rand()) * (1.0 / 32767) * x + s.C2;
    return TruncToInt32(s.C1 > r ? s.C1 : r);
}

int KVF_Attrib_Calc_ItemSpecailEffect(int, short)
{
    return 1;
}

int KVF_Attrib_Dice_CombineSucceed(float probability)
{
    return DiceProbability(probability);
}

float KVF_Attrib_Calc_ItemRepairIntensity(float intensity, int a, int b)
{
    if (a < 0 || b < 1) return intensity;
    return static_cast<float>(intensity - static_cast<double>(a) / b);
}

int KVF_Attrib_Calc_ItemMaxWear(float rate, float divisor, int wear)
{
    if (divisor <= 0.0f || wear <= 0) return wear;
    return TruncToInt32(static_cast<float>(wear) / divisor * rate + 0.5f);
}

int KVF_Attrib_Calc_Jew2Ghost(int n)
{
    const formula_sections::SFloatC2& s = gFormulaParaSet.KVF_Attrib_Calc_Jew2Ghost;
    return TruncToInt32(static_cast<double>(n) * s.C1 + s.C2);
}

float KVF_Item_Calc_DropItemProbWhenPlayerDie(int n)
{
    const double v = n / static_cast<double>(gFormulaParaSet.KVF_Item_Calc_DropItemProbWhenPlayerDie.C1);
    if (v > 1.0) return 1.0f;
    if (v < 0.0) return 0.0f;
    return static_cast<float>(v);
}

int KVF_Item_Is_CanDressToPos(int position, int, const int slots[18], const void*)
{
    if (position < 0) position = 0;
    if (position > 17) position = 17;
    return slots[position] == -1 ? 1 : 0;
}

void KVF_Item_GetStimulatorAttackMonster(float* c1, float* c2, float* c3, float* c4)
{
    WriteFour(gFormulaParaSet.KVF_Item_GetStimulatorAttackMonster, c1, c2, c3, c4);
}

void KVF_Item_GetStimulatorAttackPlayer(float* c1, float* c2, float* c3, float* c4)
{
    WriteFour(gFormulaParaSet.KVF_Item_GetStimulatorAttackPlayer, c1, c2, c3, c4);
}

float KVF_Item_OffLineExp(unsigned int n, int seconds)
{
    const formula_sections::SFloatC3& k = gFormulaParaSet.KVF_Fight_Calc_PKExpCoeff;
    if (static_cast<int32_t>(n) < 1) n = 1;
    const int hours = seconds / 3600;
    const double v =
        (k.C1 + k.C2 / (static_cast<double>(n) + k.C3)) * hours * sFormulaParamenter_KVF_Item_OffLineExp_C1;
    const double cap = sFormulaParamenter_KVF_Item_OffLineExp_C0;
    return static_cast<float>(v >= cap ? cap : v);
}
