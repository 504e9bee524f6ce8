#include "system/sound/BackgroundMusic.h"

namespace
{
int s_musicVolume = 100;
int s_musicMute = 0;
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
