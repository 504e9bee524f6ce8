#pragma once
// Severity of a 32-bit message code: its top two bits plus one (1 to 4).

#include "win32/types.h"

int GetErrorLevel(DWORD code);
