#pragma once
// An animation over a skeleton: the action and frame to show, the world matrix to draw at and
// the playback position the owner reads (action, frame).

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "win32/types.h"

namespace Vantor
{
class CSkeleton;

// Notify event: the skeleton was posed; the playback position takes its action and frame.
inline constexpr DWORD SKELETON_ANI_NOTIFY_POSED = 0x101;

class CSkeletonAni
{
public:
    static constexpr DWORD NONE = 0xFFFFFFFF;

    explicit CSkeletonAni(CSkeleton* skeleton = nullptr);
    virtual ~CSkeletonAni() = default;
    CSkeletonAni(const CSkeletonAni&) = delete;
    CSkeletonAni& operator=(const CSkeletonAni&) = delete;

    CSkeleton* GetSkeleton() const { return m_pSkeleton; }
    void SetSkeleton(CSkeleton* skeleton) { m_pSkeleton = skeleton; }

    // Selects the action shown; S_FALSE when the skeleton lacks it (kept, posed once added).
    HRESULT SetCurrentAction(DWORD actionID);
    DWORD GetCurrentAction() const { return m_dwCurAction; }
    HRESULT SetCurrentFrame(DWORD frame);
    DWORD GetCurrentFrame() const { return m_dwCurFrame; }

    // E_FAIL without a skeleton with bones.
    HRESULT Build();
    // Frame 0, the playback position cleared, identity world.
    void Reset();
    // SKELETON_ANI_NOTIFY_POSED takes the skeleton's posed action and frame; other events
    // answer S_FALSE.
    HRESULT Notify(DWORD event);

    const D3DXMATRIX* GetWorldMatrix() const { return &m_matWorld; }
    void SetWorldMatrix(const D3DXMATRIX& world) { m_matWorld = world; }

    // Poses the skeleton on the selected action and frame when it shows another, sets the
    // device's world transform to the skeleton's local transform x the world matrix and draws
    // the skeleton.
    virtual HRESULT Render(IDirect3DDevice8* device);
    virtual HRESULT RenderRough(IDirect3DDevice8* device, int flag);
    // Forgets the skeleton.
    virtual void Release();

    D3DXMATRIX m_matWorld;
    // Playback position: the posed action, then the posed frame.
    DWORD m_dwAniPos[2];

private:
    HRESULT Prepare(IDirect3DDevice8* device);

    CSkeleton* m_pSkeleton;
    DWORD m_dwCurAction = 0;
    DWORD m_dwCurFrame = 0;
};
}  // namespace Vantor
