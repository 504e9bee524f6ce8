#pragma once
// The background music's volume and mute switch. No music plays yet: the values are kept.

#include "win32/types.h"

void SetMusicVolume(int volume);
void SetMusicMute(int mute);
int GetMusicVolume();
int IsMusicMute();
