#include "rules/functions/KVFunc_ScoreArithmetic.h"

#include <cmath>

#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/data/formula/FormulaParameter.h"

float KV_Score_ArithmeticSqrt(float base, int n)
{
    const auto& c = gFormulaParaSet.KV_Score_Housecral_Sqrt;
    return static_cast<float>(std::sqrt((static_cast<double>(n) - c.C2) * c.C1) + base);
}

float KV_Score_ArithmeticAtan(float base, int n)
{
    const auto& c = gFormulaParaSet.KV_Score_Housecral_Atan;
    return static_cast<float>(std::atan(static_cast<double>(n) * c.C1) * c.C2 + base);
}

float KV_Score_ArithmeticPow(float base, int n)
{
    const auto& c = gFormulaParaSet.KV_Score_Housecral_Pow;
    if (n >= sFormulaParamenter_Score_Primary)
        return static_cast<float>(std::atan(static_cast<double>(n) * c.C3) * c.C4 + base);
    return static_cast<float>(std::sqrt((static_cast<double>(n) - c.C2) * c.C1) + base);
}

float KV_Score_ArithmeticChose(float base, int n, int kind)
{
    switch (kind)
    {
        case 44:
        case 45:
        case 46:
        case 47:
        case 50:
        case 51:
            return KV_Score_ArithmeticSqrt(base, n);
        case 48:
        case 49:
        case 52:
            return KV_Score_ArithmeticPow(base, n);
        case 73:
        case 76:
        case 92:
            return KV_Score_ArithmeticAtan(base, n);
        default:
            return 0.0f;
    }
}
