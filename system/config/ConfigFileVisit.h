#pragma once
// Every key of "System.cfg", "GameOption.cfg" and "DefaultOptionConfig.cfg" in reading
// order, with the rules applied after each read. One walk serves the loaders (an Io that
// reads each key) and the key lists (an Io that records each key with the member's value).
//
// An Io offers, each giving true when the key had a value (a missing or empty key leaves
// the member):
//   bool Float(section, key, float&), bool Int(section, key, int32_t&),
//   bool Bool(section, key, BOOL&), void Text(section, key, char* buffer) (the buffer holds
//   kProfileTextSize bytes and the member's text before the call, the key's text or ""
//   after it), void Colors(section, prefix, DWORD* list, int count).

#include <cmath>
#include <cstdio>
#include <cstring>

#include "system/config/ProfileReaders.h"
#include "system/config/SystemConfig.h"
#include "system/core/ExeFolder.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysGlobals.h"
#include "win32/crt.h"

namespace cfgfile
{
// A member whose key is its name.
#define KV_CFG_FLOAT(section, rec, name) io.Float(section, #name, (rec).name)
#define KV_CFG_INT(section, rec, name) io.Int(section, #name, (rec).name)
#define KV_CFG_BOOL(section, rec, name) io.Bool(section, #name, (rec).name)
#define KV_CFG_UINT(section, rec, name) ReadUInt(io, section, #name, (rec).name)

template <class Io>
bool ReadUInt(Io& io, const char* section, const char* key, uint32_t& value)
{
    int32_t read = static_cast<int32_t>(value);
    if (!io.Int(section, key, read)) return false;
    value = static_cast<uint32_t>(read);
    return true;
}

// Three components packed with alpha 255; a missing component keeps its part of the colour.
template <class Io>
void ReadRgb(Io& io, const char* section, const char* keyR, const char* keyG, const char* keyB, DWORD& color)
{
    int32_t r = static_cast<int32_t>((color >> 16) & 0xFF);
    int32_t g = static_cast<int32_t>((color >> 8) & 0xFF);
    int32_t b = static_cast<int32_t>(color & 0xFF);
    io.Int(section, keyR, r);
    io.Int(section, keyG, g);
    io.Int(section, keyB, b);
    color = 0xFF000000u | (static_cast<DWORD>(r & 0xFF) << 16) | (static_cast<DWORD>(g & 0xFF) << 8) |
            static_cast<DWORD>(b & 0xFF);
}

// 0 and 1 stay, anything else is 2.
inline int32_t LevelOf(int32_t value)
{
    return value == 0 || value == 1 ? value : 2;
}

// Below 0 gives 0, 3 or more gives 2.
inline int32_t DynamicLightLevelOf(int32_t value)
{
    if (value < 0) return 0;
    if (value >= 3) return 2;
    return value;
}

// The degrees that read back as exactly these radians, when a float near the quotient does.
inline float DegreesOf(float radians)
{
    const float quotient = static_cast<float>(static_cast<double>(radians) / static_cast<double>(kDegreesToRadians));
    float down = quotient;
    float up = quotient;
    for (int step = 0; step < 8; ++step)
    {
        if (down * kDegreesToRadians == radians) return down;
        if (up * kDegreesToRadians == radians) return up;
        down = std::nextafter(down, -HUGE_VALF);
        up = std::nextafter(up, HUGE_VALF);
    }
    return quotient;
}

// An angle kept in radians and written in degrees.
template <class Io>
void ReadDegrees(Io& io, const char* section, const char* key, float& radians)
{
    float degrees = DegreesOf(radians);
    if (io.Float(section, key, degrees)) radians = degrees * kDegreesToRadians;
}

template <class Io>
void VisitGraphicSection(Io& io, SConfigGraphic& g)
{
    const char* s = "Graphic";
    KV_CFG_FLOAT(s, g, r_UnitMip);
    KV_CFG_FLOAT(s, g, r_TerrainMip);
    KV_CFG_FLOAT(s, g, r_EffectMip);
    KV_CFG_BOOL(s, g, r_Fog);
    KV_CFG_FLOAT(s, g, r_FogStart);
    KV_CFG_FLOAT(s, g, r_FogEnd);
    KV_CFG_INT(s, g, r_FogType);
    KV_CFG_BOOL(s, g, r_RangeFog);
    KV_CFG_INT(s, g, r_FogMode);
    KV_CFG_FLOAT(s, g, r_FogDensity);
    KV_CFG_BOOL(s, g, r_TerrianLOD);
    KV_CFG_BOOL(s, g, r_TerrianQuadtree);
    KV_CFG_BOOL(s, g, r_TerrainDetail);
    KV_CFG_BOOL(s, g, r_OutlyingEnable);
    KV_CFG_FLOAT(s, g, r_OutlyingMaxRange);
    KV_CFG_FLOAT(s, g, r_OutlyingLinkRangeRate);
    KV_CFG_INT(s, g, r_OutlyingBlockSizeRate);
    KV_CFG_BOOL(s, g, r_MsdTexIDMode);
    KV_CFG_FLOAT(s, g, r_VisibleDistFar);
    KV_CFG_FLOAT(s, g, r_VisibleDistMiddle);
    KV_CFG_FLOAT(s, g, r_VisibleDistNear);
    KV_CFG_FLOAT(s, g, r_DeadEffectColorR);
    KV_CFG_FLOAT(s, g, r_DeadEffectColorG);
    KV_CFG_FLOAT(s, g, r_DeadEffectColorB);
    KV_CFG_FLOAT(s, g, r_DeadEffectColorA);
    KV_CFG_BOOL(s, g, r_EnableAutoAdjustChaNum);
    KV_CFG_FLOAT(s, g, r_AutoAdjustMinFPS);
    if (g.r_AutoAdjustMinFPS < 3.0f) g.r_AutoAdjustMinFPS = 3.0f;
    KV_CFG_FLOAT(s, g, r_AutoAdjustMaxFPS);
    if (g.r_AutoAdjustMaxFPS < g.r_AutoAdjustMinFPS) g.r_AutoAdjustMaxFPS = g.r_AutoAdjustMinFPS + 10.0f;
    KV_CFG_FLOAT(s, g, r_AutoAdjustChaNumSpeed);
    if (g.r_AutoAdjustChaNumSpeed < 0.0f) g.r_AutoAdjustChaNumSpeed = 0.25f;
    KV_CFG_FLOAT(s, g, r_AutoAdjustChaNumMinFPS);
    if (g.r_AutoAdjustChaNumMinFPS < 3.0f) g.r_AutoAdjustChaNumMinFPS = 3.0f;
    KV_CFG_FLOAT(s, g, r_AutoAdjustChaNumMaxFPS);
    if (g.r_AutoAdjustChaNumMaxFPS < g.r_AutoAdjustChaNumMinFPS)
        g.r_AutoAdjustChaNumMaxFPS = g.r_AutoAdjustChaNumMinFPS + 10.0f;
    KV_CFG_FLOAT(s, g, r_DayStartTime);
    if (!(g.r_DayStartTime >= 900.0f && g.r_DayStartTime <= 39600.0f)) g.r_DayStartTime = 14400.0f;
    KV_CFG_FLOAT(s, g, r_TerrainDistLOD);
    KV_CFG_FLOAT(s, g, r_TerrainAltLOD);
    KV_CFG_FLOAT(s, g, r_ChaLightSoftCoeff);
    KV_CFG_BOOL(s, g, r_MTSkeletonAni);
    KV_CFG_FLOAT(s, g, r_SceneClipRange);
    KV_CFG_FLOAT(s, g, r_LoadedObjFadeInTime);
    KV_CFG_FLOAT(s, g, r_LoadedObjFadeOutTime);
    KV_CFG_BOOL(s, g, r_RenderSky);
    KV_CFG_BOOL(s, g, r_RenderTerrain);
    KV_CFG_BOOL(s, g, r_RenderWater);
    KV_CFG_BOOL(s, g, r_WaterWave);
    KV_CFG_BOOL(s, g, r_EnvMap);
    KV_CFG_BOOL(s, g, r_RenderPath);
    KV_CFG_BOOL(s, g, r_LineToWalkDest);
    KV_CFG_BOOL(s, g, r_RenderServerPos);
    KV_CFG_BOOL(s, g, r_TRESSUseVB);
    KV_CFG_BOOL(s, g, r_UnitDynamicLight);
    g.r_UnitDynamicLight = 0;
    KV_CFG_BOOL(s, g, r_BuildingTreeDynamicLight);
    KV_CFG_BOOL(s, g, r_TerrainDynamicLight);
    KV_CFG_FLOAT(s, g, r_PlayerLightRange);
    KV_CFG_FLOAT(s, g, r_PlayerLightA0);
    KV_CFG_FLOAT(s, g, r_PlayerLightA1);
    KV_CFG_FLOAT(s, g, r_PlayerLightA2);
    KV_CFG_INT(s, g, r_FakeHDRRenderLevel);
    ReadRgb(io, s, "r_ShadowDayDiffuseR", "r_ShadowDayDiffuseG", "r_ShadowDayDiffuseB", g.r_ShadowDayDiffuse);
    ReadRgb(io, s, "r_ShadowNightDiffuseR", "r_ShadowNightDiffuseG", "r_ShadowNightDiffuseB", g.r_ShadowNightDiffuse);
    KV_CFG_FLOAT(s, g, r_HeaderNameDefaultHeight);
    ReadRgb(io, s, "r_PlayerLightColorR", "r_PlayerLightColorG", "r_PlayerLightColorB", g.r_PlayerLightColor);
    KV_CFG_BOOL(s, g, r_TressMngUseTexLib);
    KV_CFG_BOOL(s, g, r_RenderUnitTypeControl);
    KV_CFG_BOOL(s, g, r_RenderUnit);
    KV_CFG_BOOL(s, g, r_RenderCha);
    KV_CFG_BOOL(s, g, r_RenderTree);
    KV_CFG_BOOL(s, g, r_RenderEffect);
    KV_CFG_BOOL(s, g, r_RenderSurface);
    KV_CFG_BOOL(s, g, r_RenderGroundSpot);
    KV_CFG_BOOL(s, g, r_RenderBuilding);
    KV_CFG_BOOL(s, g, r_RenderShatter);
    KV_CFG_BOOL(s, g, r_RenderLoudSpeaker);
    KV_CFG_BOOL(s, g, r_RenderZone);
    KV_CFG_BOOL(s, g, r_RenderMU);
    KV_CFG_BOOL(s, g, r_RenderBoundCircle);
    KV_CFG_BOOL(s, g, r_RenderBoundTree);
    KV_CFG_BOOL(s, g, r_RenderBoundBox);
    KV_CFG_BOOL(s, g, r_UnitAlphaTestAllways);
    KV_CFG_BOOL(s, g, r_UseTrueTypeFont);
    KV_CFG_INT(s, g, r_MissTextID);
    KV_CFG_INT(s, g, r_MipFilter);
    KV_CFG_INT(s, g, r_MinFilter);
    KV_CFG_INT(s, g, r_MagFilter);
    KV_CFG_BOOL(s, g, r_MouseInfoMU);
    KV_CFG_BOOL(s, g, r_MouseInfoMB);
    KV_CFG_BOOL(s, g, r_MouseInfoPos);
    KV_CFG_BOOL(s, g, r_MouseInfoZone);
    KV_CFG_BOOL(s, g, r_DynamicShadow);
    KV_CFG_BOOL(s, g, r_StaticShadow);
}

template <class Io>
void VisitGameSection(Io& io, SConfigGame& g)
{
    const char* s = "Game";
    KV_CFG_INT(s, g, g_DefaultLanguage);
    KV_CFG_BOOL(s, g, g_ForceUseDefaultLanguage);
    KV_CFG_FLOAT(s, g, g_Difficulty);
    KV_CFG_FLOAT(s, g, g_ClearanceRefC);
    KV_CFG_FLOAT(s, g, g_ClearanceRefS);
    KV_CFG_FLOAT(s, g, g_MaxSharePathDist);
    KV_CFG_INT(s, g, g_MinPathOptimizeIntveral);
    KV_CFG_INT(s, g, g_MaxPathOptimizeIntveral);
    KV_CFG_INT(s, g, g_WayPointIntveral);
    KV_CFG_FLOAT(s, g, g_MaxLoadingCenterDist);
    if (g.g_MaxLoadingCenterDist < 0.001f) g.g_MaxLoadingCenterDist = -1.0f;
    KV_CFG_FLOAT(s, g, g_LoadingCenterSpeed);
    if (g.g_LoadingCenterSpeed < 0.001f) g.g_LoadingCenterSpeed = -1.0f;
    KV_CFG_INT(s, g, g_ClipDistInBlocks);
    if (g.g_ClipDistInBlocks == 0) g.g_ClipDistInBlocks = 1;
    KV_CFG_UINT(s, g, g_MaxNumClientScenes);
    if (g.g_MaxNumClientScenes < 2) g.g_MaxNumClientScenes = 2;
    if (g.g_MaxNumClientScenes > 255) g.g_MaxNumClientScenes = 255;
    KV_CFG_UINT(s, g, g_MaxClientInactiveCha);
    KV_CFG_UINT(s, g, g_PingInterval);
    if (g.g_PingInterval < 1000) g.g_PingInterval = 10000;
    KV_CFG_BOOL(s, g, g_CrashReport);
    KV_CFG_BOOL(s, g, g_HighLight);
    KV_CFG_BOOL(s, g, g_CanCtrlAllUnit);
    KV_CFG_BOOL(s, g, g_MsgDopeOut);
    KV_CFG_FLOAT(s, g, g_PlayerPosRectifySQ);
    KV_CFG_BOOL(s, g, g_MovingAttackPushUnit);
    KV_CFG_INT(s, g, g_MaxLoadPriority);
    g.g_MaxLoadPriority = g.g_MaxLoadPriority < -1 ? -1 : (g.g_MaxLoadPriority > 1 ? 1 : g.g_MaxLoadPriority);
    KV_CFG_INT(s, g, g_MinLoadPriority);
    g.g_MinLoadPriority = g.g_MinLoadPriority < -1 ? -1 : (g.g_MinLoadPriority > 1 ? 1 : g.g_MinLoadPriority);
    KV_CFG_UINT(s, g, g_WaitforTimeLoading);
    KV_CFG_UINT(s, g, g_WaitforTimeMax);
    KV_CFG_UINT(s, g, g_WaitforTimeMin);
    KV_CFG_UINT(s, g, g_WaitforTimeDefault);
    KV_CFG_FLOAT(s, g, g_WaitforTimeHifps);
    KV_CFG_FLOAT(s, g, g_WaitforTimeLowfps);
    KV_CFG_UINT(s, g, g_WaitforTimeAdjustDelayFrames);
    KV_CFG_BOOL(s, g, g_LimitFpsInDevVer);
    KV_CFG_BOOL(s, g, g_ClientHaveTravelArea);
    KV_CFG_FLOAT(s, g, g_LogicFpsLimited);
    KV_CFG_FLOAT(s, g, g_DisplayFpsLimited);
    KV_CFG_FLOAT(s, g, g_NetFpsLimited);
    KV_CFG_FLOAT(s, g, g_InvisibleFramemoveInterval);
    KV_CFG_BOOL(s, g, MultiThreadLoadAttackPlayer);
    if (g_SysGobals.nRunMode != CODE_WORKMODE_CLIENT) g.MultiThreadLoadAttackPlayer = 0;
}

// The eleven kinds of actor a name plate names, in file order.
#define KV_CFG_NAME_PLATE_KINDS(X) \
    X(Monster) X(FuncNPC) X(Player) X(Stall) X(Friend) X(Enemy) X(Consort) X(Nature) X(Teammate) X(RedName) X(BlueName)

template <class Io>
void VisitUISection(Io& io, SConfigUI& u)
{
    const char* s = "UI";
    char text[kProfileTextSize];
    std::snprintf(text, sizeof(text), "%s", u.ui_EyeMode == 1 ? "c" : (u.ui_EyeMode == 2 ? "k" : ""));
    io.Text(s, "ui_EyeMode", text);
    _strlwr(text);
    u.ui_EyeMode = text[0] == 'c' ? 1 : (text[0] == 'k' ? 2 : 0);
    KV_CFG_BOOL(s, u, ui_LimitView);
    KV_CFG_BOOL(s, u, ui_AutoYaw);
    KV_CFG_FLOAT(s, u, ui_LeanAngle);
    KV_CFG_FLOAT(s, u, ui_TurnSpeedPitch);
    KV_CFG_FLOAT(s, u, ui_ZoomSpeed);
    KV_CFG_FLOAT(s, u, ui_ZoomSpeedM);
    KV_CFG_FLOAT(s, u, ui_ScrollSpeed);
    KV_CFG_FLOAT(s, u, ui_HighScrollSpeed);
    KV_CFG_FLOAT(s, u, ui_TurnSpeedPitchM);
    KV_CFG_FLOAT(s, u, ui_MinEyeZoom);
    KV_CFG_FLOAT(s, u, ui_MaxEyeZoom);
    KV_CFG_FLOAT(s, u, ui_VisibleRangeMax);
    KV_CFG_FLOAT(s, u, ui_VisibleRangeMin);
    KV_CFG_FLOAT(s, u, ui_LogFpsPingInterval);
    if (u.ui_LogFpsPingInterval < 1.0f) u.ui_LogFpsPingInterval = 1.0f;
    u.ui_LogFpsPing = 0;
    ReadDegrees(io, s, "ui_MaxPitch", u.ui_MaxPitch);
    ReadDegrees(io, s, "ui_MinPitch", u.ui_MinPitch);
    ReadDegrees(io, s, "ui_VisibleAngle", u.ui_VisibleAngle);
    KV_CFG_FLOAT(s, u, ui_WidenRate);
    KV_CFG_BOOL(s, u, ui_ShowDisplayFps);
    KV_CFG_BOOL(s, u, ui_ShowNetFps);
    KV_CFG_BOOL(s, u, ui_ShowLogicFps);
    KV_CFG_BOOL(s, u, ui_ShowDynamicVisibleRange);
    KV_CFG_BOOL(s, u, ui_ShowPing);
    KV_CFG_BOOL(s, u, ui_ShowEyeStatus);
    KV_CFG_BOOL(s, u, ui_ShowGeoInfo);
    KV_CFG_BOOL(s, u, ui_ShowVersion);
    KV_CFG_BOOL(s, u, ui_ShowChaFrameTimeOff);
    KV_CFG_BOOL(s, u, ui_ShowProfileInfo);
    KV_CFG_BOOL(s, u, ui_HideControlPanel);
    KV_CFG_BOOL(s, u, ui_HideChaHeadInfo_PlayerName);
    KV_CFG_BOOL(s, u, ui_HideCharFrame);
    KV_CFG_BOOL(s, u, ui_AllwaysDisplayItemInfo);
    KV_CFG_FLOAT(s, u, ui_TalkBillboardVisibleRange);
    KV_CFG_FLOAT(s, u, ui_RadarMoveDis);
    io.Colors(s, "ui_ChatColor", u.ui_ChatColor, kChatColorCount);
    io.Colors(s, "ui_ChatBkColor", u.ui_ChatBkColor, kChatColorCount);
    io.Colors(s, "ui_ChatColorDaHan", u.ui_ChatColorDaHan, kChatChannelColorCount);
    io.Colors(s, "ui_ChatColorBkDaHan", u.ui_ChatColorBkDaHan, kChatChannelColorCount);
    io.Colors(s, "ui_ChatColorScene", u.ui_ChatColorScene, kChatChannelColorCount);
    io.Colors(s, "ui_ChatColorBkScene", u.ui_ChatColorBkScene, kChatChannelColorCount);
    io.Colors(s, "ui_ChatFrameDaHan", u.ui_ChatFrameDaHan, kChatChannelColorCount);
    io.Colors(s, "ui_ChatFrameScene", u.ui_ChatFrameScene, kChatChannelColorCount);
#define KV_CFG_NAME_COLOR(kind) KV_CFG_UINT(s, u, ui_BBNameColor_##kind);
#define KV_CFG_NAME_FRAME(kind) KV_CFG_UINT(s, u, ui_BBNameFrameColor_##kind);
#define KV_CFG_NAME_BK(kind) KV_CFG_UINT(s, u, ui_BBNameBkColor_##kind);
    KV_CFG_NAME_PLATE_KINDS(KV_CFG_NAME_COLOR)
    KV_CFG_NAME_PLATE_KINDS(KV_CFG_NAME_FRAME)
    KV_CFG_NAME_PLATE_KINDS(KV_CFG_NAME_BK)
#undef KV_CFG_NAME_COLOR
#undef KV_CFG_NAME_FRAME
#undef KV_CFG_NAME_BK
    KV_CFG_UINT(s, u, ui_BBColorDesignation);
    KV_CFG_UINT(s, u, ui_BBColorDesigUser);
    KV_CFG_UINT(s, u, ui_BBColorDesFaction);
    KV_CFG_UINT(s, u, ui_BBColorStall);
    KV_CFG_UINT(s, u, ui_BBColorTeammate);
    KV_CFG_UINT(s, u, ui_BBColorNPCTalk);
    KV_CFG_UINT(s, u, ui_BBColorPlayerTalk);
    KV_CFG_UINT(s, u, ui_BBBkColorDesignation);
    KV_CFG_UINT(s, u, ui_BBBkColorDesigUser);
    KV_CFG_UINT(s, u, ui_BBBkColorDesFaction);
    KV_CFG_UINT(s, u, ui_BBBkColorStall);
    KV_CFG_UINT(s, u, ui_BBBkColorTeammate);
    KV_CFG_UINT(s, u, ui_BBBkColorNPCTalk);
    KV_CFG_UINT(s, u, ui_BBBkColorPlayerTalk);
    KV_CFG_UINT(s, u, dwBBColorCountryEnemy);
    KV_CFG_UINT(s, u, dwBBColorCountryNature);
    KV_CFG_UINT(s, u, dwBBColorCountryFriend);
    KV_CFG_UINT(s, u, dwBBBkColorCountryEnemy);
    KV_CFG_UINT(s, u, dwBBBkColorCountryNature);
    KV_CFG_UINT(s, u, dwBBBkColorCountryFriend);
    KV_CFG_UINT(s, u, dwBBFrameCountryEnemy);
    KV_CFG_UINT(s, u, dwBBFrameCountryNature);
    KV_CFG_UINT(s, u, dwBBFrameCountryFriend);
    KV_CFG_UINT(s, u, dwBBkColorOwnTeam);
    KV_CFG_BOOL(s, u, ui_HideTooltips);

    const char* fps = "UI_FPS";
    KV_CFG_INT(fps, u, ui_NetState0);
    KV_CFG_INT(fps, u, ui_NetState1);
    KV_CFG_INT(fps, u, ui_NetState2);
    KV_CFG_INT(fps, u, ui_NetState3);
    KV_CFG_INT(fps, u, ui_FPSLevel1);
    KV_CFG_INT(fps, u, ui_FPSLevel2);
    KV_CFG_INT(fps, u, ui_FPSLevel3);
    KV_CFG_INT(fps, u, ui_SenseTime);
    KV_CFG_FLOAT(fps, u, ui_SenseRateFPS);
    KV_CFG_FLOAT(fps, u, ui_SenseRateNetPing);
    KV_CFG_FLOAT(fps, u, ui_SenseRateLogicPing);

    KV_CFG_FLOAT(s, u, d_SaveScreenShotInterval);
    KV_CFG_BOOL(s, u, d_ScreenShotJpeg);
    KV_CFG_FLOAT(s, u, ui_LoadingScreenDelay);
    KV_CFG_FLOAT(s, u, ui_FirstLoadingScreenDelay);
}

// One tooltip colour: its three components carry over from the colour read before it.
template <class Io>
void ReadTooltipColor(Io& io, const char* section, const char* keyR, const char* keyG, const char* keyB,
                      int32_t (&rgb)[3], DWORD& color)
{
    io.Int(section, keyR, rgb[0]);
    io.Int(section, keyG, rgb[1]);
    io.Int(section, keyB, rgb[2]);
    color = 0xFF000000u | (static_cast<DWORD>(rgb[0] & 0xFF) << 16) | (static_cast<DWORD>(rgb[1] & 0xFF) << 8) |
            static_cast<DWORD>(rgb[2] & 0xFF);
}

// `rgb` starts at white; a key lister passes each colour's own components instead.
template <class Io>
void VisitTooltipColors(Io& io, SConfigUI& u, bool carry)
{
    int32_t rgb[3] = {255, 255, 255};
    auto own = [&rgb, carry](DWORD color)
    {
        if (carry) return;
        rgb[0] = static_cast<int32_t>((color >> 16) & 0xFF);
        rgb[1] = static_cast<int32_t>((color >> 8) & 0xFF);
        rgb[2] = static_cast<int32_t>(color & 0xFF);
    };
#define KV_CFG_TOOLTIP(section, name) \
    own(u.name);                      \
    ReadTooltipColor(io, section, #name "_R", #name "_G", #name "_B", rgb, u.name);
    const char* level = "TooptipsSonLevelColor";
    KV_CFG_TOOLTIP(level, Suit_Color)
    KV_CFG_TOOLTIP(level, Level00_Color)
    KV_CFG_TOOLTIP(level, Level01_Color)
    KV_CFG_TOOLTIP(level, Level02_Color)
    KV_CFG_TOOLTIP(level, Level03_Color)
    const char* info = "TooltipsInfoColor";
    KV_CFG_TOOLTIP(info, Normal)
    KV_CFG_TOOLTIP(info, Subordinate)
    KV_CFG_TOOLTIP(info, Useless)
    KV_CFG_TOOLTIP(info, Price)
    KV_CFG_TOOLTIP(info, Lasting)
    KV_CFG_TOOLTIP(info, EffectPlus)
    KV_CFG_TOOLTIP(info, EffectBeset)
    KV_CFG_TOOLTIP(info, EffectSuit)
    KV_CFG_TOOLTIP(info, SuitUsing)
    KV_CFG_TOOLTIP(info, SuitHold)
    KV_CFG_TOOLTIP(info, SuitLack)
    KV_CFG_TOOLTIP(info, WearMaxLessA)
    KV_CFG_TOOLTIP(info, WearMaxLessB)
    KV_CFG_TOOLTIP(info, WearMaxInvalid)
    KV_CFG_TOOLTIP(info, EffectFMS)
    KV_CFG_TOOLTIP(info, EffectEX)
    KV_CFG_TOOLTIP(info, EffectXTian)
    own(u.EffectXTian_b);
    ReadTooltipColor(io, info, "EffectXTian_Rb ", "EffectXTian_Gb  ", "EffectXTian_Bb ", rgb, u.EffectXTian_b);
    own(u.EffectXTian_E);
    ReadTooltipColor(io, info, "EffectXTian_RE ", "EffectXTian_GE ", "EffectXTian_BE", rgb, u.EffectXTian_E);
    KV_CFG_TOOLTIP(info, JianHunEffect)
#undef KV_CFG_TOOLTIP
}

template <class Io>
void VisitFonts(Io& io, SConfigUI& u)
{
    const char* s = "UI";
    char key[64];
    char text[kProfileTextSize];
    for (int i = 0; i < kUIFontCount; ++i)
    {
        std::snprintf(key, sizeof(key), "UI_FontName%d", i);
        std::snprintf(text, sizeof(text), "%s", u.UI_FontName[i].c_str());
        io.Text(s, key, text);
        u.UI_FontName[i] = _strlwr(text);
    }
    for (int i = 0; i < kUIFontCount; ++i)
    {
        std::snprintf(key, sizeof(key), "UI_FontFileName%d", i);
        std::snprintf(text, sizeof(text), "%s", u.UI_FontFileName[i].c_str());
        io.Text(s, key, text);
        u.UI_FontFileName[i] = _strlwr(text);
    }
    for (int i = 0; i < kUIFontCount; ++i)
    {
        std::snprintf(key, sizeof(key), "UI_FontHeight%d", i);
        io.Int(s, key, u.UI_FontHeight[i]);
    }
    for (int i = 0; i < kUIFontCount; ++i)
    {
        std::snprintf(key, sizeof(key), "UI_FontRenderHeight%d", i);
        io.Int(s, key, u.UI_FontRenderHeight[i]);
    }
    KV_CFG_BOOL(s, u, bHeaderSpaceNPCTalk);
}

// "System.cfg" after the 3D library's own keys, from [Gfx] on. `carryTooltips`: false only
// for a key lister, which records each colour's own components.
template <class Io>
void VisitSystemFile(Io& io, SSystemConfig& cfg, bool carryTooltips = true)
{
    int32_t level = cfg.m_VantorCfg.eLogLevel;
    if (!io.Int("Gfx", "eLogLevel", level) || level < 1 || level > 4) level = 0;
    cfg.m_VantorCfg.eLogLevel = level;
    KV_CFG_BOOL("Gfx", cfg.m_VantorCfg, bBackBufferLockable);
    KV_CFG_BOOL("Gfx", cfg.m_VantorCfg, bUseDepthBuffer);
    VisitGraphicSection(io, cfg.m_Graphic);
    VisitGameSection(io, cfg.m_Game);
    KV_CFG_BOOL("Net", cfg.m_Net, n_Log);

    char text[kProfileTextSize];
    std::snprintf(text, sizeof(text), "%s", cfg.m_Game.g_ResFolder);
    io.Text("Game", "g_ResFolder", text);
    _strlwr(text);
    JoinPathText(cfg.m_Game.g_ResFolder, sizeof(cfg.m_Game.g_ResFolder), text, "");

    VisitUISection(io, cfg.m_UI);
    VisitTooltipColors(io, cfg.m_UI, carryTooltips);
    VisitFonts(io, cfg.m_UI);
}

// A level read through a shared integer: a missing key keeps the value read before it.
template <class Io>
void ReadSharedLevel(Io& io, const char* section, const char* key, int32_t& shared, int32_t& member, bool lister)
{
    if (lister) shared = member;
    io.Int(section, key, shared);
    member = LevelOf(shared);
}

// Modes that take 1, else 0.
template <class Io>
void ReadSharedMode(Io& io, const char* section, const char* key, int32_t& shared, int32_t& member, bool lister)
{
    if (lister) shared = member;
    io.Int(section, key, shared);
    member = shared == 1 ? 1 : 0;
}

// The skill use mode: 0 and 1 are taken, anything else leaves the member.
template <class Io>
void ReadSkillUseMode(Io& io, const char* section, int32_t& shared, int32_t& member, bool lister)
{
    if (lister) shared = member;
    io.Int(section, "ui_SkillUseMode", shared);
    if (shared == 0 || shared == 1) member = shared;
}

template <class Io>
void VisitOptionFile(Io& io, SSystemConfig& cfg, bool lister = false)
{
    SConfigGraphic& g = cfg.m_Graphic;
    SConfigUI& u = cfg.m_UI;
    KV_CFG_BOOL("Gfx", cfg.m_VantorCfg, bWindowed);
    int32_t resolution = cfg.m_VantorCfg.eResolution;
    if (io.Int("Gfx", "eResolution", resolution) && resolution >= 0 && resolution <= 41)
        cfg.m_VantorCfg.eResolution = static_cast<ENUM_VANTOR_RESOLUTION>(resolution);

    int32_t light = lister ? g.r_DynamicLightLevel : 2;
    io.Int("Graphic", "r_DynamicLightLevel", light);
    g.r_DynamicLightLevel = DynamicLightLevelOf(light);

    int32_t shared = 2;
    ReadSharedLevel(io, "Graphic", "r_ChaTexQualityLevel", shared, g.r_ChaTexQualityLevel, lister);
    ReadSharedLevel(io, "Graphic", "r_SceneTexQualityLevel", shared, g.r_SceneTexQualityLevel, lister);
    ReadSharedLevel(io, "Graphic", "r_ParticleLevel", shared, g.r_ParticleLevel, lister);
    ReadSharedMode(io, "UI", "ui_MouseButtonMode", shared, u.ui_MouseButtonMode, lister);
    ReadSharedMode(io, "UI", "ui_InfoWndClearMode", shared, u.ui_InfoWndClearMode, lister);
    ReadSkillUseMode(io, "UI", shared, u.ui_SkillUseMode, lister);

    KV_CFG_INT("Graphic", g, r_SKLShaderLevel);
    KV_CFG_FLOAT("Graphic", g, r_Gamma);
    int32_t shadow = lister ? g.r_ShadowLevel : 0;
    io.Int("Graphic", "r_ShadowLevel", shadow);
    g.r_ShadowLevel = LevelOf(shadow);
    KV_CFG_BOOL("Graphic", g, r_Footprint);
    KV_CFG_BOOL("Graphic", g, r_WeatherControl);
    KV_CFG_BOOL("Graphic", g, r_GlowEffect);
    KV_CFG_BOOL("Graphic", g, r_HighQualityText);
    KV_CFG_FLOAT("Graphic", g, r_PlayersRenderRangeSQ);
    if (g.r_PlayersRenderRangeSQ < 25.0f) g.r_PlayersRenderRangeSQ = 25.0f;
    KV_CFG_FLOAT("Audio", cfg.m_Audio, a_MusicVolume);
    KV_CFG_FLOAT("Audio", cfg.m_Audio, a_EffectVolume);
    KV_CFG_BOOL("Audio", cfg.m_Audio, a_Mute);
    KV_CFG_FLOAT("UI", u, ui_TurnSpeedYaw);
    KV_CFG_FLOAT("UI", u, ui_TurnSpeedYawM);
    KV_CFG_BOOL("UI", u, ui_IsEyeCustomLimitPitch);
    KV_CFG_BOOL("UI", u, ui_IsEyeCustomLimitYaw);
    KV_CFG_BOOL("UI", u, ui_IsEyeCustomLimitZoom);
    KV_CFG_FLOAT("UI", u, ui_VisibleRange);
    if (!lister)
    {
        if (CModuleMng* mng = CModuleMng::GetModuleMng())
            mng->SetDynamicVisibleRange(g_CfgMirvane.m_UI.ui_VisibleRange);
        g.UpdateVisibleDistSq(u.ui_VisibleRange);
    }
    const char* s = "UI";
    KV_CFG_BOOL(s, u, ui_HideAttrHPData);
    KV_CFG_BOOL(s, u, ui_HideAttrMPData);
    KV_CFG_BOOL(s, u, ui_HideAttrStrData);
    KV_CFG_BOOL(s, u, ui_HideExpDetailData);
    KV_CFG_BOOL(s, u, ui_HidePlayerName);
    KV_CFG_BOOL(s, u, ui_HideFriendCountryPlayerName);
    KV_CFG_BOOL(s, u, ui_HideNatureCountryPlayerName);
    KV_CFG_BOOL(s, u, ui_HideEnemyCountryPlayerName);
    KV_CFG_BOOL(s, u, ui_HideMonsterName);
    KV_CFG_BOOL(s, u, ui_HideRadarMark);
    KV_CFG_BOOL(s, u, ui_HidePlayerRadarMark);
    KV_CFG_BOOL(s, u, ui_HideMonsterRadarMark);
    KV_CFG_BOOL(s, u, ui_HideNPCRadarMark);
    KV_CFG_BOOL(s, u, ui_HidePushpinMark);
    KV_CFG_BOOL(s, u, ui_ShowMapFuncNPC);
    KV_CFG_BOOL(s, u, ui_ShowMapTaskNPC);
    KV_CFG_BOOL(s, u, ui_HideChaHeadInfo_Soliloquy);
    KV_CFG_BOOL(s, u, ui_HideChaHeadInfo_Speak);
    KV_CFG_BOOL(s, u, ui_HideChatPic);
    KV_CFG_BOOL(s, u, ui_HideInfo);
    KV_CFG_BOOL(s, u, ui_HidePlayerAbnormityFlag);
    KV_CFG_BOOL(s, u, ui_HideDamageNumber);
    KV_CFG_BOOL(s, u, ui_ChgHourShow);
    KV_CFG_BOOL(s, u, ui_NoTimeShow);
    KV_CFG_BOOL(s, u, ui_HideDeadBlood);
    KV_CFG_BOOL(s, u, ui_HideSysMsgChannel);
    KV_CFG_BOOL(s, u, ui_HideShortcut);
}

template <class Io>
void VisitDefaultOptFile(Io& io, SConfigDefaultOpt& d, bool lister = false)
{
    for (const SDefaultHotKeyKey& key : DefaultHotKeyKeys()) io.Int("DefaultOpt", key.key.c_str(), d.m_HotKeys[key.id]);

    const char* av = "AVSet";
    KV_CFG_FLOAT(av, d, ui_VisibleRange);
    KV_CFG_FLOAT(av, d, ui_TurnSpeedYaw);
    KV_CFG_FLOAT(av, d, ui_TurnSpeedYawM);
    int32_t light = lister ? d.r_DynamicLightLevel : 2;
    io.Int(av, "r_DynamicLightLevel", light);
    d.r_DynamicLightLevel = DynamicLightLevelOf(light);
    int32_t shared = 2;
    ReadSharedLevel(io, av, "r_ChaTexQualityLevel", shared, d.r_ChaTexQualityLevel, lister);
    ReadSharedLevel(io, av, "r_SceneTexQualityLevel", shared, d.r_SceneTexQualityLevel, lister);
    ReadSharedLevel(io, av, "r_ParticleLevel", shared, d.r_ParticleLevel, lister);
    KV_CFG_INT("Graphic", d, r_SKLShaderLevel);
    KV_CFG_FLOAT(av, d, r_Gamma);
    int32_t shadow = lister ? d.r_ShadowLevel : 0;
    io.Int(av, "r_ShadowLevel", shadow);
    d.r_ShadowLevel = LevelOf(shadow);
    KV_CFG_BOOL(av, d, r_Footprint);
    KV_CFG_BOOL(av, d, r_WeatherControl);
    KV_CFG_BOOL(av, d, r_GlowEffect);
    KV_CFG_BOOL(av, d, r_HighQualityText);
    KV_CFG_FLOAT("Graphic", d, r_PlayersRenderRangeSQ);
    if (d.r_PlayersRenderRangeSQ < 25.0f) d.r_PlayersRenderRangeSQ = 25.0f;
    KV_CFG_FLOAT(av, d, a_MusicVolume);
    KV_CFG_FLOAT(av, d, a_EffectVolume);
    KV_CFG_BOOL(av, d, a_Mute);

    const char* s = "INDIV";
    int32_t mode = 0;
    ReadSharedMode(io, s, "ui_MouseButtonMode", mode, d.ui_MouseButtonMode, lister);
    ReadSharedMode(io, s, "ui_InfoWndClearMode", mode, d.ui_InfoWndClearMode, lister);
    ReadSkillUseMode(io, s, mode, d.ui_SkillUseMode, lister);
    KV_CFG_BOOL(s, d, ui_IsEyeCustomLimitPitch);
    KV_CFG_BOOL(s, d, ui_IsEyeCustomLimitYaw);
    KV_CFG_BOOL(s, d, ui_IsEyeCustomLimitZoom);
    KV_CFG_BOOL(s, d, ui_HideAttrHPData);
    KV_CFG_BOOL(s, d, ui_HideAttrMPData);
    KV_CFG_BOOL(s, d, ui_HideAttrStrData);
    KV_CFG_BOOL(s, d, ui_HideExpDetailData);
    KV_CFG_BOOL(s, d, ui_HidePlayerName);
    KV_CFG_BOOL(s, d, ui_HideFriendCountryPlayerName);
    KV_CFG_BOOL(s, d, ui_HideNatureCountryPlayerName);
    KV_CFG_BOOL(s, d, ui_HideEnemyCountryPlayerName);
    KV_CFG_BOOL(s, d, ui_HideMonsterName);
    KV_CFG_BOOL(s, d, ui_HideRadarMark);
    KV_CFG_BOOL(s, d, ui_ShowMapFuncNPC);
    KV_CFG_BOOL(s, d, ui_ShowMapTaskNPC);
    KV_CFG_BOOL(s, d, ui_HidePlayerRadarMark);
    KV_CFG_BOOL(s, d, ui_HideMonsterRadarMark);
    KV_CFG_BOOL(s, d, ui_HideNPCRadarMark);
    KV_CFG_BOOL(s, d, ui_HidePushpinMark);
    KV_CFG_BOOL(s, d, ui_HideChaHeadInfo_Soliloquy);
    KV_CFG_BOOL(s, d, ui_HideChaHeadInfo_Speak);
    KV_CFG_BOOL(s, d, ui_HideChatPic);
    KV_CFG_BOOL(s, d, ui_HideInfo);
    KV_CFG_BOOL(s, d, ui_HidePlayerAbnormityFlag);
    KV_CFG_BOOL(s, d, ui_HideDamageNumber);
    KV_CFG_BOOL(s, d, ui_ChgHourTime);
    KV_CFG_BOOL(s, d, ui_HideDeadBlood);
    KV_CFG_BOOL(s, d, ui_HideSysMsgChannel);
    KV_CFG_BOOL(s, d, ui_HideShortcut);
}

#undef KV_CFG_NAME_PLATE_KINDS
#undef KV_CFG_FLOAT
#undef KV_CFG_INT
#undef KV_CFG_BOOL
#undef KV_CFG_UINT
}  // namespace cfgfile
