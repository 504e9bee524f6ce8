#include "objects/world/AirChute.h"

#include "brelix/BXArchive.h"
#include "rules/records/RuleHelpers.h"
#include "system/core/MathFunctions.h"
#include "system/env/RandIntBetween.h"

namespace
{
constexpr auto kDropGone = static_cast<ENUM_UNITDEATHMODE>(0);

// The current animation from now, once and forward, at a speed (< 0: its own).
void PlayOnceFromNow(CSceneObj& obj, float speed)
{
    CMeshAni* ani = obj.GetCurrentAni();
    if (!ani) return;
    if (speed >= 0.0f) ani->SetSpeed(speed);
    ani->Play(GetClockAppTime(), ANIPLAY_ONCE, 1, 0.0f);
}
}  // namespace

// ---------------------------------------------------------------- drop

CAirChuteParticle::CAirChuteParticle()
{
    m_nObjType = 2201;
}

CAirChuteParticle::~CAirChuteParticle() = default;

HRESULT CAirChuteParticle::Build()
{
    const HRESULT hr = CAirObj::Build();
    if (FAILED(hr)) return hr;
    if (m_nObjType == 2201) return Init(nullptr);
    return hr;
}

HRESULT CAirChuteParticle::Init(SSceneObjInit* init)
{
    const HRESULT hr = CAirObj::Init(init);
    if (FAILED(hr)) return hr;
    if (const auto* drop = dynamic_cast<const SAirChuteParticleInit*>(init))
    {
        m_fAcceleration = drop->m_fAcceleration;
        m_fBottomHeight = drop->m_fBottomHeight;
    }
    else
    {
        m_fAcceleration = -10.0f;
        m_fBottomHeight = 0.0f;
    }
    if (GetNumMeshs()) SetCurrentMeshIndex(0);
    PlayOnceFromNow(*this, 0.5f);
    m_nState = DROP_FALLING;
    return hr;
}

HRESULT CAirChuteParticle::FrameMove()
{
    const HRESULT hr = CAirObj::FrameMove();
    if (m_nState == DROP_SPLASHING) return hr;
    if (m_vPos.y < m_fBottomHeight)
    {
        if (RandIntBetween(0, 3) != 0)
            Die(kDropGone, 3);
        else
            SetSpray();
        return hr;
    }
    D3DXVECTOR3 speed = m_vSpeed;
    speed.y += m_fAcceleration * GetClockDisplayElapsedTime();
    SetSpeed(speed);
    return hr;
}

void CAirChuteParticle::SetSpray()
{
    if (CMeshAni* ani = GetCurrentAni()) ani->Stop();
    SetCurrentMeshIndex(1);
    PlayOnceFromNow(*this, -1.0f);
    m_nState = DROP_SPLASHING;
    SetSpeed(0.0f, 0.0f, 0.0f);
    m_nGhostObjType = 2;
}

void CAirChuteParticle::OnMeshAniStoped()
{
    if (m_nState == DROP_SPLASHING) Die(kDropGone, 3);
}

void CAirChuteParticle::Serialize(CBXArchive& ar)
{
    CAirObj::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion << m_fAcceleration << m_fBottomHeight << m_nState << m_vSpeed.x << m_vSpeed.y
           << m_vSpeed.z;
        return;
    }
    uint32_t version = 0;
    D3DXVECTOR3 speed;
    ar >> version >> m_fAcceleration >> m_fBottomHeight >> m_nState >> speed.x >> speed.y >> speed.z;
    SetSpeed(speed);
}

// ---------------------------------------------------------------- mist

CAirChuteBrume::CAirChuteBrume()
{
    m_nObjType = 2202;
}

CAirChuteBrume::~CAirChuteBrume() = default;

HRESULT CAirChuteBrume::Build()
{
    const HRESULT hr = CAirObj::Build();
    if (FAILED(hr)) return hr;
    if (m_nObjType == 2202) return Init(nullptr);
    return hr;
}

HRESULT CAirChuteBrume::Init(SSceneObjInit* init)
{
    const HRESULT hr = CAirObj::Init(init);
    if (FAILED(hr)) return hr;
    if (GetNumMeshs()) SetCurrentMeshIndex(0);
    PlayOnceFromNow(*this, -1.0f);
    return hr;
}

void CAirChuteBrume::Serialize(CBXArchive& ar)
{
    CAirObj::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion;
        return;
    }
    uint32_t version = 0;
    ar >> version;
}
