#include "sorrel/SorrelSound.h"

#include "sorrel/SorrelStream.h"

namespace
{
int s_streamVolume = 100;
DWORD s_stopCount = 0;
}  // namespace

HRESULT Sorrel_STREAMSND_SetVolume(int volume)
{
    s_streamVolume = volume < 0 ? 0 : (volume > 100 ? 100 : volume);
    return S_OK;
}

int Sorrel_STREAMSND_GetVolume()
{
    return s_streamVolume;
}

HRESULT Sorrel_AF_Stop()
{
    ++s_stopCount;
    sorrel::StopAllSounds();
    return S_OK;
}

DWORD Sorrel_AF_GetStopCount()
{
    return s_stopCount;
}
