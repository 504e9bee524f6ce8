#include "client/console/ConsoleCommands.h"

#include "client/data/GlbData.h"
#include "objects/core/GameObjBuilder.h"
#include "system/config/SystemConfig.h"
#include "system/core/IConsole.h"

const SConsoleCommandName g_ConsoleCommands[CONSOLE_COMMAND_COUNT] = {
    {u"r_SetCloudSize", 1},
    {u"r_RenderCloud", 3},
    {u"r_SkyPlaneSize", 4},
    {u"r_SkyPlaneHeight", 5},
    {u"r_Fog", 6},
    {u"r_FogStart", 7},
    {u"r_FogEnd", 8},
    {u"r_FogColor", 9},
    {u"r_FogType", 10},
    {u"r_FogMode", 11},
    {u"r_RangeFog", 12},
    {u"r_FogDensity", 13},
    {u"r_ChaLightSoftCoeff", 14},
    {u"r_SceneClipRange", 15},
    {u"r_TerrainLod", 16},
    {u"r_TerrainQuadtree", 17},
    {u"r_WireFrame", 18},
    {u"r_Resolution", 19},
    {u"r_Windowed", 20},
    {u"r_MipFilter", 21},
    {u"r_MinFilter", 22},
    {u"r_MagFilter", 23},
    {u"r_MouseInfo", 24},
    {u"r_ChaTexQualityLevel", 26},
    {u"r_SceneTexQualityLevel", 27},
    {u"r_SKLShaderLevel", 28},
    {u"r_ShadowLevel", 29},
    {u"r_DynamicLightLevel", 30},
    {u"r_PlayerLightColor", 31},
    {u"r_renderUnit", 32},
    {u"r_UnitLightChange", 33},
    {u"r_MaxLightVerticesNumPerFrame", 34},
    {u"r_DayNightChangeSpeed", 35},
    {u"r_UpdateTime", 36},
    {u"r_ReloadSkyLightMap", 37},
    {u"r_SetSkyFogHeight", 38},
    {u"r_SetSkyFogAltitude", 39},
    {u"r_FakeHDRRenderLevel", 40},
    {u"r_RenderPlayerOnly", 41},
    {u"r_HeaderNameDefaultHeight", 42},
    {u"r_AutoAdjustChaFrameNum", 43},
    {u"r_AutoAdjustChaFrameNumMinFPS", 44},
    {u"r_AutoAdjustChaFrameNumMaxFPS", 45},
    {u"r_ChaFrameMaxTimeOff", 47},
    {u"r_VisibleDistFar", 48},
    {u"r_VisibleDistMiddle", 49},
    {u"r_VisibleDistNear", 50},
    {u"r_OutlyingEnable", 51},
    {u"r_TerrainInfo", 52},
    {u"a_MusicVolume", 54},
    {u"a_EffectVolume", 55},
    {u"a_WeiFeng", 56},
    {u"a_DaoFeng", 57},
    {u"a_HaoYu", 58},
    {u"a_Mute", 59},
    {u"a_UIList", 60},
    {u"a_SceneList", 61},
    {u"a_LookSceneMusicID", 62},
    {u"god_Rain", 64},
    {u"god_Snow", 65},
    {u"god_DayNight", 66},
    {u"g_LogicfpsLimit", 68},
    {u"g_fpsLimit", 69},
    {u"g_NetfpsLimit", 70},
    {u"g_ClearanceC", 71},
    {u"g_ClearanceS", 72},
    {u"g_GameSpeed", 73},
    {u"g_Quit", 74},
    {u"g_Exit", 75},
    {u"ui_MaxPitch", 85},
    {u"ui_MinPitch", 86},
    {u"ui_VisibleAngle", 87},
    {u"ui_VisibleRange", 88},
    {u"ui_WidenRate", 89},
    {u"ui_GeoInfo", 93},
    {u"ui_Profile", 94},
    {u"fps", 95},
    {u"ui_BBNameColor", 96},
    {u"ui_ChatColor", 97},
    {u"ui_BBColor", 98},
    {u"ui_FindBillboard", 99},
    {u"ui_ShowBillboard", 100},
    {u"ui_TestMsgBall", 101},
    {u"ui_ShowErro", 102},
    {u"stimulateinfo", 103},
    {u"d_ListMap", 105},
    {u"d_ListActor", 106},
    {u"d_OutFromBody", 107},
    {u"d_VideoMemory", 108},
    {u"d_Memory", 109},
    {u"d_TextMemory", 110},
    {u"d_MemoryTrace", 111},
    {u"d_MemoryUseInfo", 112},
    {u"d_ScreenShot", 113},
    {u"d_SetEquipmentShapeID", 114},
    {u"d_Test", 115},
    {u"d_chat", 116},
    {u"d_version", 117},
    {u"d_TerrainTexCache", 118},
    {u"d_horse", 119},
    {u"d_onlyrun", 120},
    {u"d_beset", 121},
    {u"d_GetObjInfo", 122},
    {u"d_Faction", 123},
    {u"d_FactionMember", 124},
    {u"Memory", 125},
    {u"d_NumSceneObjs", 126},
    {u"e_MoveItemTo", 128},
    {u"e_UseItem", 129},
    {u"e_SetSkillPos", 130},
    {u"e_UseSkill", 131},
    {u"@", 132},
};

int32_t CGlbData::RegisterConsoleCommands()
{
    IConsole* console = m_pGlbConsole;
    if (!console) return 0;
    g_CfgMirvane.RegisterConsole(console);
    for (const SConsoleCommandName& command : g_ConsoleCommands)
    {
        console->RegisterCommand(command.name, static_cast<int>(command.id), this);
        if (command.id == CCMD_E_MOVEITEMTO)
            console->RegisterVariable(u"d_MaxAirBulletPoolLen", CONVAR_DWORD | CONVAR_HANDLER_WRITES,
                                      &gdwMaxAirBulletPoolLen, sizeof(gdwMaxAirBulletPoolLen), 0, nullptr);
    }
    return 0;
}

int32_t CGlbData::OnConsoleCommand(uint32_t id, CConsoleParms* parms)
{
    if (id <= 52) return HandleRenderCmd(id, parms);
    if (id >= 54 && id <= 62) return HandleAudioCmd(id, parms);
    if (id >= 64 && id <= 66) return HandleGodCmd(id, parms);
    if (id >= 68 && id <= 75) return HandleGameCmd(id, parms);
    if (id >= 77 && id <= 103) return HandleUICmd(id, parms);
    if (id >= 105 && id <= 126) return HandleDebugCmd(id, parms);
    if (id >= 128 && id <= 132)
    {
        HandleEditCmd(id, parms);
        return 0;
    }
    return static_cast<int32_t>(id);
}
