#include "client/console/ConsoleArgs.h"
#include "client/console/ConsoleCommands.h"
#include "client/data/GlbData.h"
#include "system/config/SystemConfig.h"
#include "system/core/ConsoleParms.h"
#include "system/core/IConsole.h"
#include "system/core/ModuleMng.h"

namespace
{
constexpr float kGameFpsCeiling = 300.0f;
constexpr float kClearanceSCeiling = 4.0f;
}  // namespace

int32_t CGlbData::HandleGameCmd(uint32_t id, CConsoleParms* parms)
{
    if (!parms) return 0;
    SConfigGame& game = g_CfgMirvane.m_Game;
    // A word that is not a number stores nothing; the value held is printed all the same.
    float value = 0.0f;
    const bool hasArg = parms->NumTokens(u' ') >= 2 && ConsoleFloatArg(parms, 1, &value);
    switch (id)
    {
        case CCMD_G_LOGICFPSLIMIT:
            if (hasArg) game.g_LogicFpsLimited = value;
            ComPrintf(u"g_LogicfpsLimit = %f", static_cast<double>(game.g_LogicFpsLimited));
            break;
        case CCMD_G_FPSLIMIT:
            if (hasArg)
            {
                game.g_DisplayFpsLimited = value;
                if (game.g_DisplayFpsLimited == 0.0f || game.g_DisplayFpsLimited > kGameFpsCeiling)
                    game.g_DisplayFpsLimited = kGameFpsCeiling;
            }
            ComPrintf(u"r_FpsLimit = %f", static_cast<double>(game.g_DisplayFpsLimited));
            break;
        case CCMD_G_NETFPSLIMIT:
            if (hasArg) game.g_NetFpsLimited = value;
            ComPrintf(u"r_NetFpsLimit = %f", static_cast<double>(game.g_NetFpsLimited));
            break;
        case CCMD_G_CLEARANCEC:
            if (hasArg)
            {
                if (value > 0.0f)
                    game.g_ClearanceRefC = value;
                else
                    ComPrintf(u"g_ClearanceRefC must greater than 0.0f");
            }
            ComPrintf(u"g_ClearanceRefC = %.2f", static_cast<double>(game.g_ClearanceRefC));
            break;
        case CCMD_G_CLEARANCES:
            if (hasArg)
            {
                if (value > 0.0f && value <= kClearanceSCeiling)
                    game.g_ClearanceRefS = value;
                else
                    ComPrintf(u"g_ClearanceRefS must greater than 0.0f");
            }
            ComPrintf(u"g_ClearanceRefS = %.2f", static_cast<double>(game.g_ClearanceRefS));
            break;
        case CCMD_G_QUIT:
        case CCMD_G_EXIT:
            if (CModuleMng* mng = CModuleMng::GetModuleMng()) mng->SetModuleState(MODULE_QUIT);
            break;
        default:
            break;
    }
    return 0;
}
