#pragma once
// The default options that the option panels restore, and the default hot keys.

#include <string>
#include <vector>

#include "win32/types.h"

// A hot-key code is a virtual-key code (0-255) plus 1,000 times a modifier number; 0 is none.
inline constexpr int kHotKeyCount = 180;

struct SConfigDefaultOpt
{
    // Indexed by shortcut id; each shortcut has a first and a second slot.
    int32_t m_HotKeys[kHotKeyCount];

    float ui_VisibleRange = 120.0f;
    int32_t r_DynamicLightLevel = 2;
    int32_t r_SceneTexQualityLevel = 2;
    int32_t r_ParticleLevel = 2;
    float r_Gamma = 2.0f;
    int32_t r_ShadowLevel = 0;
    BOOL r_Footprint = 1;
    BOOL r_WeatherControl = 1;
    BOOL r_GlowEffect = 0;
    BOOL r_HighQualityText = 1;
    float r_PlayersRenderRangeSQ = 10000.0f;
    float a_MusicVolume = 100.0f;
    float a_EffectVolume = 100.0f;
    BOOL a_Mute = 0;
    float ui_TurnSpeedYaw = 3.1415927f;
    float ui_TurnSpeedYawM = 0.007f;
    int32_t r_ChaTexQualityLevel = 2;
    int32_t r_SKLShaderLevel = 0;

    int32_t ui_MouseButtonMode = 0;
    int32_t ui_InfoWndClearMode = 0;
    int32_t ui_SkillUseMode = 0;
    BOOL ui_IsEyeCustomLimitPitch = 1;
    BOOL ui_IsEyeCustomLimitYaw = 1;
    BOOL ui_IsEyeCustomLimitZoom = 1;
    BOOL ui_HideAttrHPData = 0;
    BOOL ui_HideAttrMPData = 0;
    BOOL ui_HideAttrStrData = 0;
    BOOL ui_HideExpDetailData = 0;
    BOOL ui_HidePlayerName = 0;
    BOOL ui_HideFriendCountryPlayerName = 0;
    BOOL ui_HideNatureCountryPlayerName = 0;
    BOOL ui_HideEnemyCountryPlayerName = 0;
    BOOL ui_HideMonsterName = 0;
    BOOL ui_HideRadarMark = 0;
    BOOL ui_HidePlayerRadarMark = 0;
    BOOL ui_HideMonsterRadarMark = 0;
    BOOL ui_HideNPCRadarMark = 0;
    BOOL ui_HidePushpinMark = 0;
    BOOL ui_ShowMapFuncNPC = 1;
    BOOL ui_ShowMapTaskNPC = 0;
    BOOL ui_HideChaHeadInfo_Soliloquy = 1;
    BOOL ui_HideChaHeadInfo_Speak = 1;
    BOOL ui_HideChatPic = 0;
    BOOL ui_HideInfo = 0;
    BOOL ui_HidePlayerAbnormityFlag = 0;
    BOOL ui_HideDamageNumber = 0;
    BOOL ui_HideDeadBlood = 0;
    BOOL ui_HideSysMsgChannel = 0;
    BOOL ui_HideShortcut = 0;
    // The default of the clock format ("ui_ChgHourShow" of the option file).
    BOOL ui_ChgHourTime = 1;

    // The default hot keys and options.
    SConfigDefaultOpt();
};

// One key of the hot-key section and the shortcut id it fills.
struct SDefaultHotKeyKey
{
    int id;
    std::string key;
};

// The keys of the hot-key section in reading order: each slot's key is the shortcut's name
// with its slot suffix ("MOVE_UP_1", "HELP2", "SHORTCUT_RELIVE3" for a one-slot shortcut).
const std::vector<SDefaultHotKeyKey>& DefaultHotKeyKeys();
