#include "system/config/ConfigGame.h"

#include "system/core/SysGlobals.h"

BOOL SConfigGame::IsMultiThreadLoadAttackPlayer() const
{
    return g_SysGobals.nRunMode == CODE_WORKMODE_CLIENT && MultiThreadLoadAttackPlayer ? 1 : 0;
}
