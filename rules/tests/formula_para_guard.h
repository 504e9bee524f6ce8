#pragma once
// Gives gFormulaParaSet back as it was when the guard ends, so a test may set parameters.

#include "rules/data/formula/FormulaParameter.h"

namespace kvtest
{
class FormulaParaGuard
{
public:
    FormulaParaGuard() : m_saved(gFormulaParaSet) {}
    ~FormulaParaGuard() { gFormulaParaSet = m_saved; }
    FormulaParaGuard(const FormulaParaGuard&) = delete;
    FormulaParaGuard& operator=(const FormulaParaGuard&) = delete;

private:
    SFormulaParameter m_saved;
};
}  // namespace kvtest
