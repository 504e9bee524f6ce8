#pragma once
// The audio part of the system configuration: volumes, mute, ambient-sound timing and the
// sound functions' memory of the last sounds.

#include "win32/types.h"

struct SConfigAudio
{
    float a_MusicVolume = 100.0f;
    float a_EffectVolume = 100.0f;
    int32_t a_WeiFengLogicGap = 60;
    int32_t a_WeiFengPercent = 10;
    int32_t a_DaoFengLogicGap = 60;
    int32_t a_DaoFengPercent = 30;
    int32_t a_HaoYuLogicGap = 180;
    int32_t a_HaoYuPercent = 40;
    int32_t a_HaoYuCount = 3;
    DWORD dwPrevUISoundID = 0xFFFFFFFFu;
    DWORD dwUISoundID = 0xFFFFFFFFu;
    DWORD dwPrevMusicID = 0xFFFFFFFFu;
    DWORD dwMusicID = 0xFFFFFFFFu;
    BOOL a_Mute = 0;
};
