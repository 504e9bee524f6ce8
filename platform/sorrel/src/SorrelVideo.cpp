// The video state over the tick clock.

#include "sorrel/SorrelVideo.h"

#include <mutex>

#include "win32/clock.h"

namespace
{
struct VideoState
{
    std::mutex lock;
    bool playing = false;
    bool timed = false;
    ULONGLONG endTick = 0;
};

VideoState& Video()
{
    static VideoState state;
    return state;
}

// Ends a timed video whose time has passed; call with the lock held.
void ExpireVideo(VideoState& v)
{
    if (v.playing && v.timed && GetTickCount64() >= v.endTick) v.playing = false;
}
}  // namespace

BOOL Sorrel_VIDEO_IsPlaying()
{
    VideoState& v = Video();
    std::lock_guard<std::mutex> hold(v.lock);
    ExpireVideo(v);
    return v.playing ? TRUE : FALSE;
}

HRESULT Sorrel_VIDEO_Stop()
{
    VideoState& v = Video();
    std::lock_guard<std::mutex> hold(v.lock);
    ExpireVideo(v);
    const bool was = v.playing;
    v.playing = false;
    return was ? S_OK : S_FALSE;
}

namespace sorrel
{
void StartVideo(uint32_t durationMs)
{
    VideoState& v = Video();
    std::lock_guard<std::mutex> hold(v.lock);
    v.playing = true;
    v.timed = durationMs != 0;
    v.endTick = GetTickCount64() + durationMs;
}
}  // namespace sorrel

HRESULT Sorrel_DT_Play(const char* path, int, int, int, int width, int height, const GUID*)
{
    if (!path || !path[0] || width <= 0 || height <= 0) return E_FAIL;
    // No decoder: nothing opens.
    return E_FAIL;
}

HRESULT Sorrel_DT_Render(int)
{
    return E_FAIL;
}

HRESULT Sorrel_DT_Close()
{
    return S_FALSE;
}

HRESULT Sorrel_DT_RestoreDeviceObjects(IDirect3DDevice8*)
{
    return S_OK;
}

HRESULT Sorrel_DT_InvalidateDeviceObjects()
{
    return S_OK;
}
