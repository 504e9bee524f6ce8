#pragma once
// The media library's video state: at most one video plays at a time.
//
// A video plays from sorrel::StartVideo until Sorrel_VIDEO_Stop ends it or, when it was given a
// duration, until that many milliseconds of the tick clock (GetTickCount64, which the test
// clock drives) have passed. The state is shared by the whole process and guarded.

#include <cstdint>

#include "win32/types.h"

// TRUE while a video plays.
BOOL Sorrel_VIDEO_IsPlaying();
// Ends the playing video at once: S_OK, or S_FALSE when none was playing.
HRESULT Sorrel_VIDEO_Stop();

namespace sorrel
{
// Starts a video that plays for `durationMs` milliseconds, or until stopped when it is 0; it
// replaces a video already playing. The video player starts its videos here; tests script the
// state with it.
void StartVideo(uint32_t durationMs);
}  // namespace sorrel
