#include "rules/data/FormulaParameter.h"

SFormulaParameter gFormulaParaSet;
