#include "sorrel/SorrelConfig.h"

#include "sorrel/SorrelSound.h"
#include "sorrel/SorrelStream.h"
#include "sorrel/SorrelVideo.h"

namespace
{
__SORREL_CONFIG g_SorrelCfg;
int g_bSorrelBuilt = 0;
}  // namespace

__SORREL_CONFIG::__SORREL_CONFIG()
    : dwFlags(0),
      hWnd(nullptr),
      dwMaxChannels(224),
      dwMasterVolume(100),
      dwReserved(0),
      dwMaxStreams(4),
      szLogFile{},
      dwLogLevel(0),
      dwSpeakerMode(2),
      dwSampleRate(22050),
      dwBitsPerSample(16),
      dwChannelsPerSample(1),
      dwStreamVolume(100),
      dwEffectVolume(100),
      nPanRange(-50),
      szSoundLib{},
      bUseSoundLib(1),
      szStreamSoundLib{},
      dwMaxCachedSounds(128),
      dwCacheBytes(1100000),
      dwMusicVolume(100),
      dwWaveVolume(100),
      nMusicPan(-50),
      pDevice(nullptr),
      szSilenceFile{}
{
}

HRESULT Sorrel_Build(const __SORREL_CONFIG* config)
{
    if (!config) return E_POINTER;
    if (g_bSorrelBuilt) Sorrel_Release();
    g_SorrelCfg = *config;
    g_SorrelCfg.szLogFile[SORREL_PATH_SIZE - 1] = '\0';
    g_SorrelCfg.szSoundLib[SORREL_PATH_SIZE - 1] = '\0';
    g_SorrelCfg.szStreamSoundLib[SORREL_PATH_SIZE - 1] = '\0';
    g_SorrelCfg.szSilenceFile[SORREL_PATH_SIZE - 1] = '\0';
    Sorrel_STREAMSND_SetVolume(static_cast<int>(config->dwStreamVolume > 100 ? 100 : config->dwStreamVolume));
    // A stream-sound library that cannot be read leaves the sounds without data: they play
    // for no time, and the rest of the media layer works.
    Sorrel_STREAMSND_Init(g_SorrelCfg.szStreamSoundLib, g_SorrelCfg.nPanRange);
    sorrel::PublishVideoCodec();
    g_bSorrelBuilt = 1;
    return S_OK;
}

HRESULT Sorrel_Release()
{
    if (!g_bSorrelBuilt) return S_OK;
    Sorrel_AF_Stop();
    Sorrel_AUDIO_Release();
    g_SorrelCfg = __SORREL_CONFIG();
    g_bSorrelBuilt = 0;
    return S_OK;
}

int Sorrel_IsBuilt()
{
    return g_bSorrelBuilt;
}

const __SORREL_CONFIG* Sorrel_GetCfg()
{
    return g_bSorrelBuilt ? &g_SorrelCfg : nullptr;
}
