#include "client/data/ScreenSize.h"

#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"

int GetResWinCx()
{
    return Vantor_GetWinCxByRes(Vantor_GetCfg()->eResolution);
}

int GetResWinCy()
{
    return Vantor_GetWinCyByRes(Vantor_GetCfg()->eResolution);
}
