#pragma once
// The client's configuration record, read member by member by every library above.

#include "sorrel/SorrelConfig.h"
#include "system/config/ConfigGame.h"
#include "system/config/ConfigGraphic.h"
#include "vantor/VantorConfig.h"

struct SSystemConfig
{
    VANTOR_CONFIG m_VantorCfg;
    __SORREL_CONFIG m_SorrelCfg;
    SConfigGraphic m_Graphic;
    SConfigGame m_Game;
    SConfigUI m_UI;
};

extern SSystemConfig g_CfgMirvane;
