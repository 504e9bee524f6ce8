#include "system/core/SysGlobals.h"

#include "base/packs/ConnectPack.h"

SMirvaneSysGobals g_SysGobals;
int g_bDemo = 0;

SMirvaneSysGobals::SMirvaneSysGobals()
    : nRunMode(0),
      pTextDevice(nullptr),
      pDrawTools(nullptr),
      pRadarTexMng(nullptr),
      pEffectTexMng(nullptr),
      pPortraitTexMng(nullptr),
      pUITexMng(nullptr),
      pShellTexMng(nullptr),
      pTerrainTexMng(nullptr),
      pSceneMeshMng(nullptr),
      pEffectMeshMng(nullptr),
      pSceneLib(nullptr),
      pMusicLib(nullptr),
      pLoudSpeakerLib(nullptr),
      pLoudSpeakerMng(nullptr),
      pTressEffectLib(nullptr),
      pWordFilter(nullptr)
{
    nRunMode = CODE_WORKMODE_SERVER;
}

void MirvaneSys_Init(const SMirvaneSysGobals* globals)
{
    if (!globals) return;
    g_SysGobals = *globals;
    if (g_SysGobals.nRunMode == CODE_WORKMODE_SERVER)
        AdjustServerSwitchHPackPoolLimit(0);
    else if (g_SysGobals.nRunMode == CODE_WORKMODE_CLIENT)
        AdjustClientSwitchHPackPoolLimit();
}
