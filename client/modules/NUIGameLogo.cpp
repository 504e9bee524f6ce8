#include "client/modules/NUIGameLogo.h"

#include "system/config/SystemConfig.h"
#include "vantor/VantorConfig.h"

int CNUIGameLogo::Init()
{
    if (!InitUIWindow("WndMainLogo")) return 0;
    const int width = Vantor_GetWinCxByRes(g_CfgMirvane.m_VantorCfg.eResolution);
    SetWindowPosition((width - static_cast<int>(GetWindowWidth())) / 2, 10);
    m_bInit = 1;
    return 1;
}
