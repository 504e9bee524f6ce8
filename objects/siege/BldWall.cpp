#include "brelix/BXArchive.h"
#include "objects/siege/SiegeBuildings.h"
#include "objects/world/SmokeEffect.h"
#include "rules/records/RuleHelpers.h"
#include "system/env/RandIntBetween.h"
#include "win32/crt.h"

namespace
{
// rand() scaled to 0 .. 0.5.
constexpr float kWallSmokeSize = 0.000015259255f;
}  // namespace

HRESULT CBldWall::Build()
{
    const HRESULT hr = CSceneObj::Build();
    if (FAILED(hr)) return hr;
    return m_nObjType == 3 ? Init(nullptr) : hr;
}

void CBldWall::UpdateGridObjState()
{
    const float ratio = GetHPRef();
    if (ratio < kDeformRatio)
    {
        if (m_nState == 1 || m_nPreState == 1) return;
        PreSetGridObjStateDeform(0.5f);
        SetGridObjState(1);
    }
    else if (m_nState != 0)
        SetGridObjState(0);
}

void CBldWall::SetGridObjState(int state)
{
    if (CMeshAni* ani = GetCurrentAni()) ani->Stop();
    m_nState = state;
    const bool ruins = m_nWallKind == 1 || m_nWallKind == 2;
    if (state == 1)
    {
        m_fDeformCountdown = -1.0f;
        SetCurrentFormIndex(IsBurnt() ? FORM_DEFORMED_BURNT : FORM_DEFORMED, 1);
    }
    else if (state == 2)
    {
        if (ruins)
            SetCurrentFormIndex(m_nDestroyDir + (IsBurnt() ? 15 : 9), 1);
        else
            SetCurrentFormIndex(IsBurnt() ? FORM_DESTROYED_BURNT : FORM_DESTROYED, 1);
        CMeshAni* fall = nullptr;
        if (ruins && GetMeshAni(18 + m_nDestroyDir))
            fall = GetMeshAni(21 + m_nDestroyDir);
        else if (!ruins && GetMeshAni(17))
            fall = GetMeshAni(20);
        if (fall) fall->Play(GetClockAppTime(), ANIPLAY_ONCE, 0, 0.0f);
    }
    else
        SetCurrentFormIndex(FORM_INTACT, 1);
    if (state == 1 || state == 2) SetNeedUpdateShadow(1);
    if (CMeshAni* ani = GetCurrentAni()) ani->Play(GetClockAppTime(), ANIPLAY_LOOP, 0, 0.0f);
}

void CBldWall::PreSetGridObjStateRelic(float seconds)
{
    if (seconds > 0.01f)
    {
        m_nPreState = 2;
        m_fDeformCountdown = seconds;
    }
    else
        SetGridObjState(2);
}

HRESULT CBldWall::Die(ENUM_UNITDEATHMODE mode, uint8_t kind)
{
    m_nPreState = m_nState;
    m_fDeformCountdown = -1.0f;
    if (kind < 2) return CSceneObj::Die(mode, kind);
    SetLiving(0);
    if (m_nState == 2) return S_OK;
    SetGridObjState(2);
    const D3DXVECTOR3 rise(0.0f, 0.1f, 0.0f);
    Effect_BirthSmoke(static_cast<ENUM_EFFECT_SMOKE_TYPE>(2), m_pScene, GetCenterPos(),
                      static_cast<float>(msvc_rand()) * kWallSmokeSize, static_cast<DWORD>(RandIntBetween(3, 6)), 4.0f,
                      3.0f, 1.1f, 0.5f, &rise);
    return S_OK;
}

int CBldWall::IsSiteMe(int state, int b, int& out) const
{
    if (state != m_nState) return 0;
    if (m_nWallKind == 0 && m_nDestroyDir == 0)
        out = -b;
    else if (m_nWallKind == 1 || (m_nWallKind == 2 && (m_nDestroyDir == 0 || b == 0)))
        out = m_nDestroyDir;
    else
        return 0;
    return 1;
}

void CBldWall::Serialize(CBXArchive& ar)
{
    CBuilding::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion << m_nDestroyDir << m_nWallKind;
        return;
    }
    uint32_t version = 0;
    int32_t dir = m_nDestroyDir, kind = m_nWallKind;
    ar >> version;
    if (version >= 2) ar >> dir >> kind;
    m_nDestroyDir = dir;
    m_nWallKind = kind;
}
