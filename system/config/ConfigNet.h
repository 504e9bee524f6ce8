#pragma once
// The network part of the system configuration.

#include "win32/types.h"

class IConsole;

struct SConfigNet
{
    BOOL n_Log = 0;

    // Publishes the members on the console (names and types fixed); a null console does nothing.
    void RegisterConsole(IConsole* console);
};
