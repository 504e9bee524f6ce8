#pragma once
// The media library's sounds: stream sounds by id, streamed background sounds by handle and
// the one long-wave channel.
//
// The layer keeps every sound's state (id or path, volume, pan, mode, playing) and answers
// from it; behind the state the sounds really play through SDL's audio output, mixed in
// software, when an output device can be opened (none: the state works the same, silently).
// - Stream sounds are named by sound id: the id picks a WAV item of the stream-sound library
//   (an index library given to Sorrel_STREAMSND_Init). One sound plays per id; playing an id
//   again restarts it.
// - Background sounds and the wave channel play WAV files by path (system paths).
// - Volumes run 0-100 (held inside), multiplied by the stream volume of SorrelSound.h for
//   stream sounds. Pans run from -range to range (the range given to Init; 0 centres every
//   sound); -range is the left speaker alone.
// - A sound played once is playing until its length has passed on the tick clock
//   (GetTickCount64, which tests drive); a looping one until it is stopped. A sound without
//   data (unknown id, missing or bad file) plays for no time.
// Every call is safe from the main thread while the output thread mixes.

#include <cstdint>

#include "sorrel/SorrelConfig.h"
#include "win32/types.h"

// Loads the stream-sound library (null or empty: none) and keeps the pan range. Replaces an
// earlier library; S_OK, or E_FAIL when the library cannot be loaded (the sounds then have no
// data).
HRESULT Sorrel_STREAMSND_Init(const char* streamSoundLib, int32_t panRange);
// Stops every sound, drops the library and closes the output.
void Sorrel_AUDIO_Release();

// Plays a stream sound at full volume and centred. `flag` is kept.
HRESULT Sorrel_STREAMSND_Play(DWORD soundID, int flag, ENUM_SORREL_PLAYMODE mode);
HRESULT Sorrel_STREAMSND_PlayEx(DWORD soundID, int flag, int volume, int pan, ENUM_SORREL_PLAYMODE mode, int reserved1,
                                int reserved2);
// Stops the sound of the id; 0xFFFFFFFF stops every stream sound. S_FALSE when none played.
HRESULT Sorrel_STREAMSND_Stop(DWORD soundID);
BOOL Sorrel_STREAMSND_IsPlaying(DWORD soundID);
// Changes a playing sound's volume and pan; `control` is kept. S_FALSE when it does not play.
HRESULT Sorrel_STREAMSND_Adjust(DWORD soundID, int volume, int pan, int control, int reserved1, int reserved2);

// A streamed background sound; valid from FadePlay until Stop or FadeOut. Calls with any other
// pointer are refused and never read it.
struct CStreamBackSound;

// Plays the WAV file; `fadeIn`, `fadeOut` and `priority` are kept. Null when nothing could be
// started (no path).
CStreamBackSound* Sorrel_STREAMBKSND_FadePlay(const char* path, int volume, int pan, ENUM_SORREL_PLAYMODE mode,
                                              int fadeIn, int fadeOut, DWORD priority);
// Both end the sound and free the handle; `fade` is kept.
HRESULT Sorrel_STREAMBKSND_Stop(CStreamBackSound* sound, int fade);
HRESULT Sorrel_STREAMBKSND_FadeOut(CStreamBackSound* sound, int fade);
BOOL Sorrel_STREAMBKSND_IsPlaying(CStreamBackSound* sound);
HRESULT Sorrel_STREAMBKSND_SetVolume(CStreamBackSound* sound, int volume);

// The wave channel: one WAV file at a time; a new play replaces the old one.
HRESULT Sorrel_LWave_Play(const char* path, int loop);
HRESULT Sorrel_LWave_Stop();
BOOL Sorrel_LWave_IsPlaying();
HRESULT Sorrel_LWave_SetVolume(int volume, int value);

namespace sorrel
{
// Ends every sound at once (Sorrel_AF_Stop); background handles are freed.
void StopAllSounds();

// What the layer keeps of a sound, for the program's checks and the tests.
struct SSoundState
{
    DWORD dwSoundID = 0xFFFFFFFF;  // stream sounds
    char szPath[SORREL_PATH_SIZE] = {};
    int nVolume = 0;
    int nPan = 0;
    ENUM_SORREL_PLAYMODE eMode = SORREL_PLAYMODE_ONCE;
    int nFlag = 0;            // Play's flag, FadePlay's priority, the wave's value
    uint32_t dwLengthMs = 0;  // of the sound's data
    BOOL bPlaying = FALSE;
    BOOL bHasData = FALSE;
};

// The state of the stream sound of an id, of a background sound or of the wave channel;
// false when there is none.
bool GetStreamSoundState(DWORD soundID, SSoundState& out);
bool GetBackSoundState(const CStreamBackSound* sound, SSoundState& out);
bool GetWaveState(SSoundState& out);
// Number of background sounds alive.
int GetBackSoundCount();
// True while an output device is open.
bool IsAudioOutputOpen();
}  // namespace sorrel
