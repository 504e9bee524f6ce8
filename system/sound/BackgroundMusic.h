#pragma once
// The background music's volume and mute switch. No music plays yet: the values are kept.

#include <cstdint>

#include "win32/types.h"

void SetMusicVolume(int volume);
void SetMusicMute(int mute);
int GetMusicVolume();
int IsMusicMute();

// Music of game moods, chosen by the game events.
enum ENUM_GAMEMUSIC_TYPE : int32_t
{
    GAMEMUSIC_NONE = 0,
};

// The wave-music channel of the game: keeps the type, the game-music flag and the start
// time (nothing on a server or while muted, nor without a current scene). No wave plays
// yet, so a new type is always taken.
void PlayMusicInGame(ENUM_GAMEMUSIC_TYPE type, int value);
ENUM_GAMEMUSIC_TYPE GetGameMusicType();
int IsGameMusicOn();
