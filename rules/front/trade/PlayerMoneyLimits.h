#pragma once
// The money limits of the formula parameters as signed amounts: a value above 2147483647
// (a missing key reads 0xFFFFFFFF) counts as 2147483647, that is no limit.

#include <cstdint>

#include "rules/data/formula/FormulaParameter.h"

inline int32_t SignedMoneyLimit(DWORD limit)
{
    return limit > static_cast<DWORD>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(limit);
}
inline int32_t MoneyLimitInPlayer()
{
    return SignedMoneyLimit(gFormulaParaSet.MaxMoneyInPlayer);
}
inline int32_t MoneyLimitInTrade()
{
    return SignedMoneyLimit(gFormulaParaSet.MaxMoneyInTrade);
}
inline int32_t MoneyLimitInStorage()
{
    return SignedMoneyLimit(gFormulaParaSet.MaxMoneyInStorage);
}
