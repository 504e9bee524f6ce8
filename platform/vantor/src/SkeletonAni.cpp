#include "vantor/SkeletonAni.h"

#include "vantor/Skeleton.h"

namespace Vantor
{
CSkeletonAni::CSkeletonAni(CSkeleton* skeleton) : m_pSkeleton(skeleton)
{
    Reset();
}

HRESULT CSkeletonAni::SetCurrentAction(DWORD actionID)
{
    m_dwCurAction = actionID;
    return m_pSkeleton && m_pSkeleton->GetAction(actionID) ? S_OK : S_FALSE;
}

HRESULT CSkeletonAni::SetCurrentFrame(DWORD frame)
{
    m_dwCurFrame = frame;
    return S_OK;
}

HRESULT CSkeletonAni::Build()
{
    return m_pSkeleton && m_pSkeleton->GetNumBones() ? S_OK : E_FAIL;
}

void CSkeletonAni::Reset()
{
    m_dwCurFrame = 0;
    m_dwAniPos[0] = NONE;
    m_dwAniPos[1] = NONE;
    D3DXMatrixIdentity(&m_matWorld);
}

HRESULT CSkeletonAni::Notify(DWORD event)
{
    if (event != SKELETON_ANI_NOTIFY_POSED) return S_FALSE;
    if (!m_pSkeleton) return E_FAIL;
    m_dwAniPos[0] = m_pSkeleton->GetCurActionID();
    m_dwAniPos[1] = m_pSkeleton->GetCurFrame();
    return S_OK;
}

HRESULT CSkeletonAni::Prepare(IDirect3DDevice8* device)
{
    if (!device || !m_pSkeleton) return E_FAIL;
    if (m_pSkeleton->GetCurActionID() != m_dwCurAction || m_pSkeleton->GetCurFrame() != m_dwCurFrame)
    {
        if (SUCCEEDED(m_pSkeleton->Transform(m_dwCurAction, m_dwCurFrame, nullptr))) Notify(SKELETON_ANI_NOTIFY_POSED);
    }
    const D3DXMATRIX world = *m_pSkeleton->GetLocalTransform() * m_matWorld;
    return device->SetTransform(D3DTS_WORLD, &world);
}

HRESULT CSkeletonAni::Render(IDirect3DDevice8* device)
{
    const HRESULT hr = Prepare(device);
    return FAILED(hr) ? hr : m_pSkeleton->Render(device);
}

HRESULT CSkeletonAni::RenderRough(IDirect3DDevice8* device, int flag)
{
    const HRESULT hr = Prepare(device);
    return FAILED(hr) ? hr : m_pSkeleton->RenderRough(device, flag);
}

void CSkeletonAni::Release()
{
    m_pSkeleton = nullptr;
}
}  // namespace Vantor
