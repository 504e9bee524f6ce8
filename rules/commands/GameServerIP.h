#pragma once
// This game server's IP address, as the host stores it at start-up (0 until then).

#include "win32/types.h"

DWORD GetGSIP();
void SetInitGSIP(DWORD ip);
