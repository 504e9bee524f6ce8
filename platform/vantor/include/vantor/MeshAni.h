#pragma once
// CMeshAni: plays the frames of a mesh over time. Built on a mesh (not owned, no user
// counted) or on a mesh file image (read into a mesh of its own). A frame lasts
// 1 / frames-per-second seconds; the duration is the frame count over the frames per second.
//
// The position runs from 0 to the duration at the speed given (1.0 real time) as FrameMove
// reports the application time. Played once, the position stops at an end and playing
// ends; looped, it wraps. Backward modes show the frames from the last to the first.

#include <cstdint>
#include <memory>

#include "vantor/MeshAniData.h"
#include "win32/types.h"

enum ENUM_ANIPLAY_MODE : int32_t
{
    ANIPLAY_ONCE = 0,
    ANIPLAY_LOOP = 1,
    ANIPLAY_ONCE_BACKWARD = 2,
    ANIPLAY_LOOP_BACKWARD = 3,
};

class CMeshAni
{
public:
    CMeshAni();
    ~CMeshAni();
    CMeshAni(const CMeshAni&) = delete;
    CMeshAni& operator=(const CMeshAni&) = delete;

    // Builds on a loaded mesh (released first); E_FAIL for a null or unloaded mesh.
    HRESULT Build(CMeshAniData* data);
    // Builds on a mesh file image handed out by CMeshAniMng::GetItemDataBuffer (whose
    // length the manager knows); E_FAIL for any other buffer or an invalid image.
    HRESULT BuildFromFileInMemory(void* data, DWORD meshID);
    // The same for an image of a known length.
    HRESULT BuildFromFileInMemory(const void* data, DWORD size, DWORD meshID);
    // Unbuilt and stopped; an own mesh is freed.
    void Release();

    // Advances a playing animation to the application time.
    void FrameMove(float appTime);
    // Starts playing at the application time in the mode; bFromPos non-zero starts at
    // startPos seconds, 0 goes on from the current position. Nothing when not built.
    void Play(float startTime, ENUM_ANIPLAY_MODE mode, int bFromPos, float startPos);
    void Stop();
    // Back to position 0; bStop non-zero also stops.
    void Rewind(int bStop);
    void SetSpeed(float speed);
    // Moves to a position in seconds (kept within 0 and the duration).
    void SetPos(float seconds);

    float GetDuration() const;
    float GetPos() const { return m_fPos; }
    float GetSpeed() const { return m_fSpeed; }
    ENUM_ANIPLAY_MODE GetPlayMode() const { return m_eMode; }
    int IsBuilt() const { return m_pData ? 1 : 0; }
    int IsPlaying() const { return m_bPlaying; }
    DWORD GetFrameIndex() const { return m_dwFrame; }
    CMeshAniData* GetMeshData() const { return m_pData; }

private:
    void UpdateFrame();

    CMeshAniData* m_pData;
    std::unique_ptr<CMeshAniData> m_pOwnData;
    ENUM_ANIPLAY_MODE m_eMode;
    float m_fSpeed;
    float m_fPos;
    float m_fLastTime;
    int m_bPlaying;
    DWORD m_dwFrame;
};
