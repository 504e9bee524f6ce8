#pragma once
// The counts of sound output devices, from ALSA's files.
//
// waveOutGetNumDevs counts the playback devices of /proc/asound/pcm. midiOutGetNumDevs
// counts the writable ports of the sequencer's clients (/proc/asound/seq/clients) other
// than the system client 0, else the raw MIDI devices /dev/snd/midiC*D*. Both are 0 without
// ALSA.

#include "win32/types.h"

UINT waveOutGetNumDevs();
UINT midiOutGetNumDevs();

namespace plat
{
// Test hook: the folder that stands for "/" when the counts are read (null restores it).
void SetSoundDeviceRootForTest(const char* root);
}  // namespace plat
