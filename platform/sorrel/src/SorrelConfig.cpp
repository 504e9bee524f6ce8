#include "sorrel/SorrelConfig.h"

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
