#pragma once
// The network part of the system configuration.

#include "win32/types.h"

struct SConfigNet
{
    BOOL n_Log = 0;
};
