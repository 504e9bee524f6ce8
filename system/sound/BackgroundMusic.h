#pragma once
// Background music: the scene music (a streamed sound of the music library, looped or
// repeated after an interval, lockable by dialogs) and the two wave-music channels of the
// interface and of battle moods. Main thread only.

#include <cstdint>

#include "win32/types.h"

// Interface music, files under the media folder's "Music\".
enum ENUM_UIMUSIC_TYPE : int32_t
{
    UIMUSIC_NONE = 0,
    UIMUSIC_MAINMENU = 1,
    UIMUSIC_CREDIT = 2,
    UIMUSIC_REPORT = 3,
    UIMUSIC_MISSIONCOMPLETE = 4,
    UIMUSIC_MISSIONFAILED = 5,
};

// Music of game moods, chosen by the game events.
enum ENUM_GAMEMUSIC_TYPE : int32_t
{
    GAMEMUSIC_NONE = 0,
    GAMEMUSIC_BACK = 1,
    GAMEMUSIC_FOUNDENEMY_SHORT = 2,
    GAMEMUSIC_FOUNDENEMY_LONG = 3,
    GAMEMUSIC_BEFOREWAR = 4,
    GAMEMUSIC_INWAR = 5,
};

// Asks for a scene music by music id: `repeats` plays (0: loop for ever), each repeated play
// no sooner than `interval` ms after the previous repeated music ended. The last argument
// has no effect.
void SetPlayMusicInGame(DWORD musicID, int repeats, DWORD interval, int unused);
// Advances the scene music; called every frame.
void PlayContinue();
// Stops the scene music; `fade` goes to the media library's stop.
void StopSenceMusic(int fade);
// Fades out the held background stream (the media library's fade-out with 1) and drops it;
// the music id stays, so the same id is not started again. The loading screen calls it as
// its time runs out.
void FadeOutSceneMusicStream();
// Plays a music in a loop and refuses scene-music requests until unlocked.
void LockSceneMusic(DWORD musicID);
void UnLockSceneMusic();
// 0 resumes the scene music; otherwise it stops (and a repeated music is dropped).
void SetMusicMute(int mute);
// The volume of the playing stream.
void SetMusicVolume(int volume);
void PlayMusicInUI(ENUM_UIMUSIC_TYPE type, int value);
void PlayMusicInGame(ENUM_GAMEMUSIC_TYPE type, int value);

// The last values given to SetMusicVolume and SetMusicMute.
int GetMusicVolume();
int IsMusicMute();

// The scene-music state, for the program's checks.
struct SSceneMusicState
{
    DWORD dwMusicID;
    int bLoopForever;
    int nRepeatsLeft;
    DWORD dwInterval;
    int bLocked;
    int bWaiting;
    DWORD dwLastStopTick;
    int bStreamHeld;
};
SSceneMusicState GetSceneMusicState();
// The wave-music state.
ENUM_GAMEMUSIC_TYPE GetGameMusicType();
int IsGameMusicOn();
ENUM_UIMUSIC_TYPE GetUIMusicType();
float GetGameMusicStartTime();
// Back to the state of a new process (stops what plays).
void ResetBackgroundMusic();
