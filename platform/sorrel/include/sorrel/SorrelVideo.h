#pragma once
// The media library's video state: at most one video plays at a time.
//
// A video plays from sorrel::StartVideo until Sorrel_VIDEO_Stop ends it or, when it was given a
// duration, until that many milliseconds of the tick clock (GetTickCount64, which the test
// clock drives) have passed. The state is shared by the whole process and guarded.

#include <cstdint>

#include "win32/types.h"

class IDirect3DDevice8;

// The decoded video drawn as a texture over the window: one MPEG-4 part 2 video at a time,
// decoded on the calling thread as the tick clock (GetTickCount64) advances.
// Play (path, loop, 0, 0, width, height, media subtype): opens the file and decodes its first
// frame; S_OK, or E_FAIL for a file that cannot be opened or holds no decodable MPEG-4 part 2
// video (nothing stays open then). A video already open is closed first. With `loop` set the
// video starts again after its last frame; without, the last frame stays.
HRESULT Sorrel_DT_Play(const char* path, int loop, int reserved1, int reserved2, int width, int height,
                       const GUID* subtype);
// Advances to the frame due now and draws it over (0, 0)-(width, height) with the device of
// Sorrel_DT_RestoreDeviceObjects (else the one of the library's configuration record); the
// render and texture-stage states it changes are put back. S_OK when drawn, S_FALSE when
// there is no device to draw with (lost or none), E_FAIL without an open video.
HRESULT Sorrel_DT_Render(int flag);
// Ends the video: S_OK, or S_FALSE when none was open.
HRESULT Sorrel_DT_Close();
// Holds the open video on its frame (the tick clock no longer moves it) and lets it go on
// from there: S_OK, or S_FALSE without an open video or when it already was so.
HRESULT Sorrel_DT_Pause();
HRESULT Sorrel_DT_Resume();
// The device to draw with; the frame is uploaded again at the next render.
HRESULT Sorrel_DT_RestoreDeviceObjects(IDirect3DDevice8* device);
// Releases the texture (a default-pool resource, so the device can be reset) and draws
// nothing until the next restore; the video keeps its place.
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

// 1 when the layer decodes MPEG-4 part 2 video.
int CanDecodeVideo();
// Writes the registry key "Software\XviD MPEG4 Codec" of the current user when the layer can
// decode and deletes it when it cannot, so the key is there exactly when videos play. The
// library's build runs it.
void PublishVideoCodec();
}  // namespace sorrel
