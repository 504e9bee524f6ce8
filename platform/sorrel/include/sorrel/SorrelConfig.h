#pragma once
// The media library's configuration record and its play modes.
//
// The program fills the record at start-up and hands it to the library; the constructor gives
// the values the program would write, with no window, device or files.

#include <cstdint>

#include "win32/types.h"

class IDirect3DDevice8;

enum ENUM_SORREL_PLAYMODE : int32_t
{
    SORREL_PLAYMODE_ONCE = 0,
    SORREL_PLAYMODE_LOOP = 1,  // repeats until stopped
};

inline constexpr int SORREL_PATH_SIZE = 260;

struct __SORREL_CONFIG
{
    __SORREL_CONFIG();

    DWORD dwFlags;
    HWND hWnd;  // the window the output belongs to
    DWORD dwMaxChannels;
    DWORD dwMasterVolume;  // 0-100
    DWORD dwReserved;
    DWORD dwMaxStreams;
    char szLogFile[SORREL_PATH_SIZE];
    DWORD dwLogLevel;
    DWORD dwSpeakerMode;
    DWORD dwSampleRate;     // samples a second
    DWORD dwBitsPerSample;  // 8 or 16
    DWORD dwChannelsPerSample;
    DWORD dwStreamVolume;  // 0-100
    DWORD dwEffectVolume;  // 0-100, 0 while muted
    int32_t nPanRange;     // pans run from -nPanRange to nPanRange
    char szSoundLib[SORREL_PATH_SIZE];
    BOOL bUseSoundLib;
    char szStreamSoundLib[SORREL_PATH_SIZE];
    DWORD dwMaxCachedSounds;
    DWORD dwCacheBytes;
    DWORD dwMusicVolume;  // 0-100
    DWORD dwWaveVolume;   // 0-100
    int32_t nMusicPan;
    IDirect3DDevice8* pDevice;  // the device videos are drawn with
    char szSilenceFile[SORREL_PATH_SIZE];
};

// Starts the library with a copy of the record (a running library is released first): the
// stream volume becomes the record's. E_POINTER for a null record.
HRESULT Sorrel_Build(const __SORREL_CONFIG* config);
// Stops every sound and forgets the record; harmless when not built.
HRESULT Sorrel_Release();
// 1 between Sorrel_Build and Sorrel_Release.
int Sorrel_IsBuilt();
// The record of the running library; null when not built.
const __SORREL_CONFIG* Sorrel_GetCfg();
