#include "system/sound/BackgroundMusic.h"

#include <string>

#include "base/time/GameClock.h"
#include "brelix/IndexLib.h"
#include "sorrel/SorrelStream.h"
#include "system/config/SystemConfig.h"
#include "system/core/PathMng.h"
#include "system/core/SysGlobals.h"
#include "system/scene/SceneMng.h"
#include "win32/clock.h"

namespace
{
constexpr DWORD kNoMusic = 0xFFFFFFFF;
constexpr int kPathSize = 256;

struct SSceneMusic
{
    DWORD id = kNoMusic;
    int loopForever = 0;
    int repeats = 0;
    DWORD interval = 0;
    int locked = 0;
    int waiting = 1;
    DWORD lastStopTick = 0;
    CStreamBackSound* stream = nullptr;
    char path[kPathSize] = {};
};

struct SWaveMusic
{
    ENUM_GAMEMUSIC_TYPE gameType = GAMEMUSIC_NONE;
    int gameOn = 0;
    ENUM_UIMUSIC_TYPE uiType = UIMUSIC_NONE;
    float gameStart = 0.0f;
};

SSceneMusic s_scene;
SWaveMusic s_wave;
int s_musicVolume = 100;
int s_musicMute = 0;

int Muted()
{
    return g_CfgMirvane.m_Audio.a_Mute;
}

int MusicVolume()
{
    return static_cast<int>(g_CfgMirvane.m_Audio.a_MusicVolume);
}

float NowSeconds()
{
    const CGameClock* clock = CGameClock::GetClock();
    return clock ? clock->GetAppTime() : 0.0f;
}

void StopStream(int fade)
{
    if (!s_scene.stream) return;
    Sorrel_STREAMBKSND_Stop(s_scene.stream, fade);
    s_scene.stream = nullptr;
}

void Start(ENUM_SORREL_PLAYMODE mode, int a, int b, DWORD last)
{
    SConfigAudio& audio = g_CfgMirvane.m_Audio;
    audio.dwPrevMusicID = audio.dwMusicID;
    audio.dwMusicID = s_scene.id;
    s_scene.stream = Sorrel_STREAMBKSND_FadePlay(s_scene.path, 100, 0, mode, a, b, last);
}

void ForgetMusic()
{
    s_scene.id = kNoMusic;
    s_scene.loopForever = 0;
    s_scene.repeats = 0;
    s_scene.interval = 0;
    s_scene.locked = 0;
    s_scene.waiting = 1;
}

// 1 with the path of the id; 0 when it is not in the library; -1 without a library.
int FindPath(DWORD id)
{
    const CIndexLib* lib = g_SysGobals.pMusicLib;
    if (!lib) return -1;
    if (lib->GetIndexFormID(id) >= lib->GetNumItems()) return 0;
    if (FAILED(lib->GetFilePathname(id, s_scene.path, kPathSize))) s_scene.path[0] = 0;
    return 1;
}
}  // namespace

void SetPlayMusicInGame(DWORD musicID, int repeats, DWORD interval, int)
{
    if (s_scene.locked || musicID == s_scene.id) return;
    if (!s_scene.waiting && !s_scene.loopForever && repeats != 0) return;
    s_scene.id = musicID;
    s_scene.repeats = repeats;
    s_scene.interval = interval;
    s_scene.loopForever = 0;
    s_scene.waiting = 1;
    if (repeats == 0)
    {
        s_scene.loopForever = 1;
        s_scene.repeats = 0;
        s_scene.interval = 0;
    }
    StopStream(1);
    const int found = FindPath(musicID);
    if (found < 0) return;
    if (found == 0)
    {
        ForgetMusic();
        return;
    }
    if (s_scene.loopForever && !Muted())
    {
        Start(SORREL_PLAYMODE_LOOP, 1, 1, 1);
        Sorrel_STREAMBKSND_SetVolume(s_scene.stream, MusicVolume());
        s_scene.waiting = 0;
    }
}

void PlayContinue()
{
    if (s_scene.id == kNoMusic) return;
    if (s_scene.loopForever)
    {
        if (!s_scene.waiting) return;
        StopStream(0);
        if (!Muted())
        {
            Start(SORREL_PLAYMODE_LOOP, 1, 1, 2);
            Sorrel_STREAMBKSND_SetVolume(s_scene.stream, MusicVolume());
            s_scene.waiting = 0;
        }
        return;
    }
    if (s_scene.waiting)
    {
        // An unsigned difference: the tick counter's wrap changes nothing.
        if (GetTickCount() - s_scene.lastStopTick > s_scene.interval)
        {
            StopStream(0);
            if (!Muted() && s_scene.repeats != 0)
            {
                Start(SORREL_PLAYMODE_ONCE, 1, 1, 2);
                --s_scene.repeats;
                s_scene.waiting = 0;
            }
        }
        return;
    }
    if (s_scene.stream && !Sorrel_STREAMBKSND_IsPlaying(s_scene.stream))
    {
        if (s_scene.repeats != 0)
        {
            StopStream(0);
            if (!Muted()) Start(SORREL_PLAYMODE_ONCE, 1, 1, 1);
            --s_scene.repeats;
        }
        else
        {
            s_scene.lastStopTick = GetTickCount();
            s_scene.waiting = 1;
            Sorrel_STREAMBKSND_FadeOut(s_scene.stream, 1);
            s_scene.stream = nullptr;
        }
    }
}

void FadeOutSceneMusicStream()
{
    if (!s_scene.stream) return;
    Sorrel_STREAMBKSND_FadeOut(s_scene.stream, 1);
    s_scene.stream = nullptr;
}

void StopSenceMusic(int fade)
{
    ForgetMusic();
    StopStream(fade);
}

void LockSceneMusic(DWORD musicID)
{
    s_scene.locked = 1;
    s_scene.id = musicID;
    s_scene.loopForever = 1;
    s_scene.repeats = 0;
    s_scene.interval = 0;
    s_scene.waiting = 1;
    const int found = FindPath(musicID);
    if (found < 0) return;
    if (found == 0)
    {
        ForgetMusic();
        StopStream(1);
        return;
    }
    StopStream(0);
    if (!Muted())
    {
        Start(SORREL_PLAYMODE_LOOP, 0, 0, 2);
        s_scene.waiting = 0;
    }
}

void UnLockSceneMusic()
{
    s_scene.locked = 0;
    StopStream(0);
}

void SetMusicMute(int mute)
{
    s_musicMute = mute;
    if (!mute)
    {
        PlayContinue();
        return;
    }
    StopStream(1);
    s_scene.waiting = 1;
    if (!s_scene.loopForever) StopSenceMusic(1);
}

void SetMusicVolume(int volume)
{
    s_musicVolume = volume;
    if (s_scene.stream) Sorrel_STREAMBKSND_SetVolume(s_scene.stream, volume);
}

int GetMusicVolume()
{
    return s_musicVolume;
}

int IsMusicMute()
{
    return s_musicMute;
}

void PlayMusicInUI(ENUM_UIMUSIC_TYPE type, int value)
{
    if (g_SysGobals.nRunMode == CODE_WORKMODE_SERVER || Muted()) return;
    if (type == s_wave.uiType && !s_wave.gameOn && Sorrel_LWave_IsPlaying()) return;
    Sorrel_LWave_Stop();
    static constexpr const char* kFiles[] = {"UI_MainMenu.wav", "UI_Credit.wav", "UI_Report.wav",
                                             "UI_MissionComplete.wav", "UI_MissionFailed.wav"};
    const char* file = type >= 1 && type <= 5 ? kFiles[type - 1] : "";
    const std::string path = std::string(g_PathMng.GetMediaPath()) + "Music\\" + file;
    Sorrel_LWave_Play(path.c_str(), 0);
    Sorrel_LWave_SetVolume(MusicVolume(), value);
    s_wave.uiType = type;
    s_wave.gameOn = 0;
}

void PlayMusicInGame(ENUM_GAMEMUSIC_TYPE type, int)
{
    if (g_SysGobals.nRunMode == CODE_WORKMODE_SERVER || Muted()) return;
    if (s_wave.gameStart < 0.01f) s_wave.gameStart = NowSeconds();
    if (Sorrel_LWave_IsPlaying())
    {
        if (type < s_wave.gameType) return;
        if (s_wave.gameType == GAMEMUSIC_BEFOREWAR && type == GAMEMUSIC_BEFOREWAR &&
            NowSeconds() - s_wave.gameStart > 45.0f)
            type = GAMEMUSIC_INWAR;
    }
    const CSceneMng* scenes = CSceneMng::GetSceneMng();
    if (!scenes || !scenes->GetCurrentScene()) return;
    if (type == s_wave.gameType && s_wave.gameOn && Sorrel_LWave_IsPlaying()) return;
    Sorrel_LWave_Stop();
    s_wave.gameType = type;
    s_wave.gameOn = 1;
    s_wave.gameStart = NowSeconds();
}

SSceneMusicState GetSceneMusicState()
{
    return SSceneMusicState{
        s_scene.id,     s_scene.loopForever, s_scene.repeats,      s_scene.interval,
        s_scene.locked, s_scene.waiting,     s_scene.lastStopTick, s_scene.stream != nullptr ? 1 : 0};
}

ENUM_GAMEMUSIC_TYPE GetGameMusicType()
{
    return s_wave.gameType;
}

int IsGameMusicOn()
{
    return s_wave.gameOn;
}

ENUM_UIMUSIC_TYPE GetUIMusicType()
{
    return s_wave.uiType;
}

float GetGameMusicStartTime()
{
    return s_wave.gameStart;
}

void ResetBackgroundMusic()
{
    StopStream(0);
    Sorrel_LWave_Stop();
    s_scene = SSceneMusic{};
    s_wave = SWaveMusic{};
    s_musicVolume = 100;
    s_musicMute = 0;
}
