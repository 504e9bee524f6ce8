#include "system/sound/BackgroundMusic.h"

#include "base/time/GameClock.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/scene/SceneMng.h"

namespace
{
int s_musicVolume = 100;
int s_musicMute = 0;

ENUM_GAMEMUSIC_TYPE s_gameMusicType = GAMEMUSIC_NONE;
int s_gameMusicOn = 0;
float s_gameMusicStart = 0.0f;

float NowSeconds()
{
    const CGameClock* clock = CGameClock::GetClock();
    return clock ? clock->GetAppTime() : 0.0f;
}
}  // namespace

void SetMusicVolume(int volume)
{
    s_musicVolume = volume;
}

void SetMusicMute(int mute)
{
    s_musicMute = mute;
}

int GetMusicVolume()
{
    return s_musicVolume;
}

int IsMusicMute()
{
    return s_musicMute;
}

void PlayMusicInGame(ENUM_GAMEMUSIC_TYPE type, int)
{
    if (g_SysGobals.nRunMode == CODE_WORKMODE_SERVER || g_CfgMirvane.m_Audio.a_Mute) return;
    if (s_gameMusicStart < 0.01f) s_gameMusicStart = NowSeconds();
    const CSceneMng* scenes = CSceneMng::GetSceneMng();
    if (!scenes || !scenes->GetCurrentScene()) return;
    s_gameMusicType = type;
    s_gameMusicOn = 1;
    s_gameMusicStart = NowSeconds();
}

ENUM_GAMEMUSIC_TYPE GetGameMusicType()
{
    return s_gameMusicType;
}

int IsGameMusicOn()
{
    return s_gameMusicOn;
}
