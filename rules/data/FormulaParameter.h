#pragma once
// SFormulaParameter: the formula parameters of "FormulaParameter.cfg" in the one global
// gFormulaParaSet. Each field keeps its section and key name.

#include "win32/types.h"

struct SFormulaParameter
{
    // [GLB] IS_OPEN_WORLDSERVER: while 0 the world-server senders send nothing.
    BYTE IS_OPEN_WORLDSERVER = 0;
};

extern SFormulaParameter gFormulaParaSet;
