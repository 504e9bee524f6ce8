#pragma once
// The media library's video state: at most one video plays at a time.
//
// A video plays from sorrel::StartVideo until Sorrel_VIDEO_Stop ends it or, when it was given a
// duration, until that many milliseconds of the tick clock (GetTickCount64, which the test
// clock drives) have passed. The state is shared by the whole process and guarded.

#include <cstdint>

#include "win32/types.h"

class IDirect3DDevice8;

// The decoded video drawn as a texture over the window. This build carries no MPEG-4 part 2
// decoder: Sorrel_DT_Play refuses every file (E_FAIL, and the XviD registry key is never
// written), so the screens take their not-ready path and show their background pictures.
// Play (path, loop, 0, 0, width, height, media subtype): S_OK while a video plays.
HRESULT Sorrel_DT_Play(const char* path, int loop, int reserved1, int reserved2, int width, int height,
                       const GUID* subtype);
// Draws the current frame: E_FAIL without a playing video.
HRESULT Sorrel_DT_Render(int flag);
// Ends the video: S_OK, or S_FALSE when none was open.
HRESULT Sorrel_DT_Close();
HRESULT Sorrel_DT_RestoreDeviceObjects(IDirect3DDevice8* device);
HRESULT Sorrel_DT_InvalidateDeviceObjects();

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
