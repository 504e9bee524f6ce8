#include "objects/world/AirObj.h"

#include <algorithm>
#include <cmath>

#include "brelix/BXArchive.h"
#include "objects/world/ParticleMng.h"
#include "system/camera/GameEye.h"
#include "system/command/CRIDTable.h"
#include "system/core/MathFunctions.h"
#include "system/scene/Scene.h"

CAirObj::CAirObj()
{
    m_nObjType = 2200;
    m_BoundSphere.vCenter = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    m_BoundSphere.fRadius = 0.0f;
}

// An object freed while still held leaves its manager first.
CAirObj::~CAirObj()
{
    if (m_dwMngCRID == 0xFFFFFFFFu) return;
    if (auto* mng = dynamic_cast<CParticleMng*>(g_CRTable.GetSafeCmdReceiver(m_dwMngCRID))) mng->Detach(this);
}

HRESULT CAirObj::Build()
{
    const HRESULT hr = CGhostObj::Build();
    if (FAILED(hr)) return hr;
    if (m_nObjType == 2200)
    {
        const HRESULT init = Init(nullptr);
        SetStopLogic(0);
        return init;
    }
    return hr;
}

HRESULT CAirObj::Init(SSceneObjInit* init)
{
    const HRESULT hr = CGhostObj::Init(init);
    if (FAILED(hr)) return hr;
    if (auto* air = dynamic_cast<SAirObjInit*>(init))
    {
        m_fAirScalingRate = air->m_fAirScalingRate;
        if (CMeshAni* ani = GetCurrentAni(); ani && !ani->IsPlaying())
            ani->Play(m_fLastLogicTime, static_cast<ENUM_ANIPLAY_MODE>(1), 1, 0.0f);
    }
    else
        m_fAirScalingRate = 1.0f;
    m_dwMngCRID = 0xFFFFFFFFu;
    return S_OK;
}

HRESULT CAirObj::FrameMove()
{
    CGhostObj::FrameMove();
    if (IsAirScaling())
    {
        const float dt = GetClockDisplayElapsedTime();
        const float scaled = (dt * (m_fAirScalingRate - 1.0f) + 1.0f) * m_fRealScaling;
        if (std::isfinite(scaled))
        {
            m_fRealScaling = scaled;
            ApplyRootMatrx();
        }
    }
    return 0;
}

void CAirObj::UpdateBoundBox()
{
    CGhostObj::UpdateBoundBox();
    UpdateBoundSphere();
}

void CAirObj::UpdateBoundSphere()
{
    m_BoundSphere.vCenter = m_vPos;
    const D3DXVECTOR3 half = (m_BoundBox.vMax - m_BoundBox.vMin) * 0.5f;
    const float r = std::max({half.x, half.y, half.z});
    m_BoundSphere.fRadius = r;
    m_fBoundRadiusSq = r > 0.0f ? r * r : 0.0f;
}

// On a client with a camera: visible while the bound sphere meets the camera's frustum (the
// fixed one when the camera holds it).
int CAirObj::DecideIsVisible()
{
    const CEye* eye = !IsServer() && m_pScene ? m_pScene->GetEye() : nullptr;
    if (!eye) return CGhostObj::DecideIsVisible();
    if (const CEye* fixed = eye->GetFixedFrustumEye()) eye = fixed;
    const int visible = eye->IntersectSphere(m_BoundSphere) >= 0 ? 1 : 0;
    SetVisibled(visible);
    return visible;
}

void CAirObj::ApplyRootMatrx()
{
    CGhostObj::ApplyRootMatrx();
    DecideIsVisible();
}

HRESULT CAirObj::Die(ENUM_UNITDEATHMODE mode, uint8_t deadLogicFrames)
{
    if (m_dwMngCRID != 0xFFFFFFFFu)
    {
        if (auto* mng = dynamic_cast<CParticleMng*>(g_CRTable.GetSafeCmdReceiver(m_dwMngCRID))) mng->Detach(this);
        OutFromMng();
    }
    return CGhostObj::Die(mode, deadLogicFrames);
}

void CAirObj::Serialize(CBXArchive& ar)
{
    CGhostObj::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion << m_dwMngCRID;
        return;
    }
    uint32_t version = 0, mng = 0;
    ar >> version >> mng;
    m_dwMngCRID = mng != 0xFFFFFFFFu && g_CRTable.GetSafeCmdReceiver(mng) ? mng : 0xFFFFFFFFu;
}
