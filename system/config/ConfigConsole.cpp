// The configuration's console variables: which members the console shows and sets, under
// which names and with which types.

#include <type_traits>

#include "system/config/SystemConfig.h"
#include "system/core/IConsole.h"

namespace
{
// Does nothing: the skeleton threads read the switch at their next use.
class COptMTSkeletonAni : public IConsoleHandler
{
public:
    void OnCommand(int, CConsoleParms*) override {}
    void OnVarChanged(DWORD, void*, CConsoleParms*) override {}
};
COptMTSkeletonAni g_OptMTSkeletonAni;

template <DWORD Type, class T>
void RegisterConfigVar(IConsole* console, const char16_t* name, T* member)
{
    static_assert(sizeof(T) == 4);
    static_assert(Type != CONVAR_FLOAT || std::is_same_v<T, float>, "a float member");
    static_assert(Type == CONVAR_FLOAT || std::is_integral_v<T>, "an integer member");
    console->RegisterVariable(name, Type | CONVAR_HANDLER_WRITES, member, 0, 0, nullptr);
}
}  // namespace

#define KV_CON_BOOL(c, cfg, m) RegisterConfigVar<CONVAR_BOOL>(c, u"" #m, &(cfg).m)
#define KV_CON_FLOAT(c, cfg, m) RegisterConfigVar<CONVAR_FLOAT>(c, u"" #m, &(cfg).m)
#define KV_CON_INT(c, cfg, m) RegisterConfigVar<CONVAR_INT>(c, u"" #m, &(cfg).m)
#define KV_CON_DWORD(c, cfg, m) RegisterConfigVar<CONVAR_DWORD>(c, u"" #m, &(cfg).m)

void SConfigGraphic::RegisterConsole(IConsole* c)
{
    if (c == nullptr) return;
    KV_CON_BOOL(c, *this, r_RenderSky);
    KV_CON_BOOL(c, *this, r_RenderTerrain);
    KV_CON_BOOL(c, *this, r_RenderWater);
    KV_CON_BOOL(c, *this, r_WaterWave);
    KV_CON_BOOL(c, *this, r_EnvMap);
    KV_CON_BOOL(c, *this, r_TerrainDetail);
    KV_CON_BOOL(c, *this, r_RenderPath);
    KV_CON_BOOL(c, *this, r_LineToWalkDest);
    KV_CON_BOOL(c, *this, r_RenderServerPos);
    KV_CON_BOOL(c, *this, r_UnitDynamicLight);
    KV_CON_BOOL(c, *this, r_BuildingTreeDynamicLight);
    KV_CON_BOOL(c, *this, r_TerrainDynamicLight);
    KV_CON_FLOAT(c, *this, r_PlayerLightRange);
    KV_CON_FLOAT(c, *this, r_PlayerLightA0);
    KV_CON_FLOAT(c, *this, r_PlayerLightA1);
    KV_CON_FLOAT(c, *this, r_PlayerLightA2);
    KV_CON_FLOAT(c, *this, r_LoadedObjFadeInTime);
    KV_CON_FLOAT(c, *this, r_LoadedObjFadeOutTime);
    KV_CON_FLOAT(c, *this, r_TerrainDistLOD);
    KV_CON_FLOAT(c, *this, r_TerrainAltLOD);
    KV_CON_FLOAT(c, *this, r_OutlyingMaxRange);
    KV_CON_FLOAT(c, *this, r_OutlyingLinkRangeRate);
    KV_CON_BOOL(c, *this, r_MsdTexIDMode);
    KV_CON_BOOL(c, *this, r_RenderUnitTypeControl);
    KV_CON_BOOL(c, *this, r_RenderZone);
    KV_CON_BOOL(c, *this, r_RenderMU);
    KV_CON_BOOL(c, *this, r_RenderBoundCircle);
    KV_CON_BOOL(c, *this, r_RenderBoundTree);
    KV_CON_BOOL(c, *this, r_RenderBoundBox);
    KV_CON_BOOL(c, *this, r_UnitAlphaTestAllways);
    KV_CON_BOOL(c, *this, r_ControlFogColorBySky);
    KV_CON_BOOL(c, *this, r_DynamicShadow);
    KV_CON_BOOL(c, *this, r_StaticShadow);
    KV_CON_BOOL(c, *this, r_Footprint);
    KV_CON_BOOL(c, *this, r_WeatherControl);
    KV_CON_BOOL(c, *this, r_EffectSort);
    KV_CON_INT(c, *this, r_ParticleLevel);
    KV_CON_BOOL(c, *this, r_HighQualityText);
    static_assert(sizeof(r_MTSkeletonAni) == 4);
    c->RegisterVariable(u"r_bMTSkeletonAni", CONVAR_BOOL | CONVAR_HANDLER_WRITES, &r_MTSkeletonAni, 4, 0,
                        &g_OptMTSkeletonAni);
}

void SConfigGame::RegisterConsole(IConsole* c)
{
    if (c == nullptr) return;
    KV_CON_FLOAT(c, *this, g_MaxSharePathDist);
    KV_CON_INT(c, *this, g_MinPathOptimizeIntveral);
    KV_CON_INT(c, *this, g_MaxPathOptimizeIntveral);
    KV_CON_INT(c, *this, g_WayPointIntveral);
    KV_CON_BOOL(c, *this, g_HighLight);
    KV_CON_BOOL(c, *this, g_CanCtrlAllUnit);
    KV_CON_BOOL(c, *this, g_MsgDopeOut);
    KV_CON_FLOAT(c, *this, g_PlayerPosRectifySQ);
    KV_CON_BOOL(c, *this, g_MovingAttackPushUnit);
    KV_CON_INT(c, *this, g_MaxLoadPriority);
    KV_CON_INT(c, *this, g_MinLoadPriority);
    KV_CON_DWORD(c, *this, g_WaitforTimeLoading);
    KV_CON_DWORD(c, *this, g_WaitforTimeMax);
    KV_CON_DWORD(c, *this, g_WaitforTimeMin);
    KV_CON_DWORD(c, *this, g_WaitforTimeDefault);
    KV_CON_FLOAT(c, *this, g_WaitforTimeHifps);
    KV_CON_FLOAT(c, *this, g_WaitforTimeLowfps);
    KV_CON_DWORD(c, *this, g_WaitforTimeAdjustDelayFrames);
    KV_CON_BOOL(c, *this, g_LimitFpsInDevVer);
    KV_CON_DWORD(c, *this, g_MaxClientInactiveCha);
    KV_CON_DWORD(c, *this, g_ClipDistInBlocks);
    KV_CON_FLOAT(c, *this, g_LogicFpsLimited);
    KV_CON_FLOAT(c, *this, g_InvisibleFramemoveInterval);
    KV_CON_DWORD(c, *this, g_PingInterval);
    KV_CON_FLOAT(c, *this, g_MaxLoadingCenterDist);
    KV_CON_FLOAT(c, *this, g_LoadingCenterSpeed);
    KV_CON_BOOL(c, *this, g_LoadCharacterFromServer);
    KV_CON_FLOAT(c, *this, g_HiLowFps);
    KV_CON_DWORD(c, *this, g_MaxDealWithTime_HiFps);
    KV_CON_DWORD(c, *this, g_MaxDealWithTime_LowFps);
}

void SConfigNet::RegisterConsole(IConsole* c)
{
    if (c == nullptr) return;
    KV_CON_BOOL(c, *this, n_Log);
}

void SConfigUI::RegisterConsole(IConsole* c)
{
    if (c == nullptr) return;
    KV_CON_INT(c, *this, ui_EyeMode);
    KV_CON_BOOL(c, *this, ui_LimitView);
    KV_CON_BOOL(c, *this, ui_AutoYaw);
    KV_CON_FLOAT(c, *this, ui_LeanAngle);
    KV_CON_FLOAT(c, *this, ui_ScrollSpeed);
    KV_CON_FLOAT(c, *this, ui_HighScrollSpeed);
    KV_CON_FLOAT(c, *this, ui_TurnSpeedYaw);
    KV_CON_FLOAT(c, *this, ui_TurnSpeedPitch);
    KV_CON_FLOAT(c, *this, ui_ZoomSpeed);
    KV_CON_FLOAT(c, *this, ui_ZoomSpeedM);
    KV_CON_FLOAT(c, *this, ui_TurnSpeedPitchM);
    KV_CON_FLOAT(c, *this, ui_TurnSpeedYawM);
    KV_CON_FLOAT(c, *this, ui_MaxEyeZoom);
    KV_CON_FLOAT(c, *this, ui_MinEyeZoom);
    KV_CON_FLOAT(c, *this, ui_MaxPitch);
    KV_CON_FLOAT(c, *this, ui_MinPitch);
    KV_CON_INT(c, *this, ui_EyeType);
    KV_CON_FLOAT(c, *this, ui_EyeFixPitch);
    KV_CON_FLOAT(c, *this, ui_EyeFixYaw);
    KV_CON_FLOAT(c, *this, ui_EyeFixZoom);
    KV_CON_FLOAT(c, *this, ui_EyeCustomPitch);
    KV_CON_FLOAT(c, *this, ui_EyeCustomYaw);
    KV_CON_FLOAT(c, *this, ui_EyeCustomZoom);
    KV_CON_BOOL(c, *this, ui_IsEyeCustomLimitPitch);
    KV_CON_BOOL(c, *this, ui_IsEyeCustomLimitYaw);
    KV_CON_BOOL(c, *this, ui_IsEyeCustomLimitZoom);
    KV_CON_BOOL(c, *this, ui_ShowDisplayFps);
    KV_CON_BOOL(c, *this, ui_ShowNetFps);
    KV_CON_BOOL(c, *this, ui_ShowLogicFps);
    KV_CON_BOOL(c, *this, ui_ShowDynamicVisibleRange);
    KV_CON_FLOAT(c, *this, ui_LogFpsPingInterval);
    KV_CON_BOOL(c, *this, ui_LogFpsPing);
    KV_CON_BOOL(c, *this, ui_ShowVersion);
    KV_CON_BOOL(c, *this, ui_ShowPing);
    KV_CON_BOOL(c, *this, ui_ShowChaFrameTimeOff);
    KV_CON_BOOL(c, *this, ui_ShowProfileInfo);
    KV_CON_BOOL(c, *this, ui_ShowEyeStatus);
    KV_CON_BOOL(c, *this, ui_HideControlPanel);
    KV_CON_BOOL(c, *this, d_AutoScreenShot);
    KV_CON_FLOAT(c, *this, d_SaveScreenShotInterval);
    KV_CON_BOOL(c, *this, d_ScreenShotJpeg);
    KV_CON_FLOAT(c, *this, ui_LoadingScreenDelay);
    KV_CON_FLOAT(c, *this, ui_FirstLoadingScreenDelay);
    KV_CON_BOOL(c, *this, ui_HideAttrHPData);
    KV_CON_BOOL(c, *this, ui_HideAttrMPData);
    KV_CON_BOOL(c, *this, ui_HideAttrStrData);
    KV_CON_BOOL(c, *this, ui_HideExpDetailData);
    KV_CON_BOOL(c, *this, ui_HideBBInfoAll);
    KV_CON_BOOL(c, *this, ui_HidePlayerName);
    KV_CON_BOOL(c, *this, ui_HideMonsterName);
    KV_CON_BOOL(c, *this, ui_HideRadarMark);
    KV_CON_BOOL(c, *this, ui_HidePlayerRadarMark);
    KV_CON_BOOL(c, *this, ui_HideMonsterRadarMark);
    KV_CON_BOOL(c, *this, ui_HideNPCRadarMark);
    KV_CON_BOOL(c, *this, ui_HidePushpinMark);
    KV_CON_BOOL(c, *this, ui_ShowMapFuncNPC);
    KV_CON_BOOL(c, *this, ui_ShowMapTaskNPC);
    KV_CON_BOOL(c, *this, ui_HideChaHeadInfo_PlayerName);
    KV_CON_BOOL(c, *this, ui_HideChaHeadInfo_Soliloquy);
    KV_CON_BOOL(c, *this, ui_HideChaHeadInfo_Speak);
    KV_CON_BOOL(c, *this, ui_HideChatPic);
    KV_CON_BOOL(c, *this, ui_HideCharFrame);
    KV_CON_BOOL(c, *this, ui_AllwaysDisplayItemInfo);
    KV_CON_FLOAT(c, *this, ui_TalkBillboardVisibleRange);
    KV_CON_FLOAT(c, *this, ui_RadarMoveDis);
    KV_CON_BOOL(c, *this, ui_HideInfo);
    KV_CON_BOOL(c, *this, ui_HidePlayerAbnormityFlag);
    KV_CON_BOOL(c, *this, ui_HideDamageNumber);
    KV_CON_BOOL(c, *this, ui_ChgHourShow);
    KV_CON_BOOL(c, *this, ui_NoTimeShow);
    KV_CON_BOOL(c, *this, ui_HideDeadBlood);
    KV_CON_BOOL(c, *this, ui_HideSysMsgChannel);
    KV_CON_BOOL(c, *this, ui_HideShortcut);
    KV_CON_BOOL(c, *this, ui_HideTooltips);
    KV_CON_BOOL(c, *this, ui_SaveChat);
    KV_CON_INT(c, *this, ui_MouseButtonMode);
    KV_CON_INT(c, *this, ui_InfoWndClearMode);
    KV_CON_INT(c, *this, ui_SkillUseMode);
    KV_CON_BOOL(c, *this, ui_TestAltPickUpItem);
    KV_CON_INT(c, *this, ui_NetState0);
    KV_CON_INT(c, *this, ui_NetState1);
    KV_CON_INT(c, *this, ui_NetState2);
    KV_CON_INT(c, *this, ui_NetState3);
    KV_CON_INT(c, *this, ui_FPSLevel1);
    KV_CON_INT(c, *this, ui_FPSLevel2);
    KV_CON_INT(c, *this, ui_FPSLevel3);
    KV_CON_INT(c, *this, ui_SenseTime);
    KV_CON_FLOAT(c, *this, ui_SenseRateFPS);
    KV_CON_FLOAT(c, *this, ui_SenseRateNetPing);
    KV_CON_FLOAT(c, *this, ui_SenseRateLogicPing);
}

void SSystemConfig::RegisterConsole(IConsole* c)
{
    if (c == nullptr) return;
    m_Graphic.RegisterConsole(c);
    m_Game.RegisterConsole(c);
    KV_CON_BOOL(c, m_Net, n_Log);
    m_UI.RegisterConsole(c);
}
