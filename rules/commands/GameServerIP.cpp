#include "rules/commands/GameServerIP.h"

namespace
{
DWORD g_dwGSIP = 0;
}  // namespace

DWORD GetGSIP()
{
    return g_dwGSIP;
}

void SetInitGSIP(DWORD ip)
{
    g_dwGSIP = ip;
}
