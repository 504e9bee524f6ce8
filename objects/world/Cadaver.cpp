#include "objects/world/Cadaver.h"

#include <cmath>

#include "brelix/BXArchive.h"
#include "rules/records/RuleHelpers.h"
#include "system/core/MathFunctions.h"

namespace
{
constexpr ENUM_UNITDEATHMODE kCadaverGone = static_cast<ENUM_UNITDEATHMODE>(0);
}  // namespace

CCadaver::CCadaver()
{
    m_nObjType = 2003;
}

CCadaver::~CCadaver() = default;

HRESULT CCadaver::Build()
{
    const HRESULT hr = CSurfaceObj::Build();
    if (FAILED(hr)) return hr;
    if (m_nObjType == 2003) return Init(nullptr);
    return hr;
}

HRESULT CCadaver::Init(SSceneObjInit* init)
{
    const HRESULT hr = CSurfaceObj::Init(init);
    if (FAILED(hr)) return hr;
    if (auto* cadaver = dynamic_cast<SCadaverInit*>(init))
    {
        m_nCadaverKind = cadaver->m_nCadaverKind;
        m_fSinkSpeed = cadaver->m_fSinkSpeed;
        m_fSinkDepth = cadaver->m_fSinkDepth;
        m_fSunk = 0.0f;
        const bool bounce = m_nCadaverKind == 0 && cadaver->m_bBounce;
        m_cBounces = bounce ? 2 : 0;
        m_byDeathMesh = bounce ? 1 : 0;
        if (m_byDeathMesh < GetNumMeshs()) SetCurrentMeshIndex(m_byDeathMesh);
        EnableAutoDieAfterMeshAni(0);
    }
    else
    {
        m_fSinkSpeed = 0.5f;
        m_fSinkDepth = 2.0f;
        m_fSunk = 0.0f;
        m_cBounces = 0;
        m_byDeathMesh = 1;
    }
    if (m_nObjType == 2003)
        if (CMeshAni* ani = GetCurrentAni()) ani->Play(GetClockAppTime(), static_cast<ENUM_ANIPLAY_MODE>(0), 1, 0.0f);
    SetFlagBit(0, 3, 0);
    return S_OK;
}

float CCadaver::GroundAltitude() const
{
    return m_pGameMap ? m_pGameMap->GetAltitude(m_vPos.x, m_vPos.z, 6) : 0.0f;
}

bool CCadaver::AnimationEnded() const
{
    const CMeshAni* ani = GetCurrentAni();
    return !ani || !ani->IsPlaying();
}

void CCadaver::MakeAshes()
{
    if (GetNumMeshs() < 3)
    {
        Die(kCadaverGone, 3);
        return;
    }
    if (GetCurrentMeshIndex() == kAshesMesh) return;
    SetCurrentMeshIndex(kAshesMesh);
    if (CMeshAni* ani = GetCurrentAni())
    {
        const CMeshAniData* data = ani->GetMeshData();
        const bool frames = data && data->GetNumFrames() > 1;
        ani->Play(GetClockAppTime(), static_cast<ENUM_ANIPLAY_MODE>(0), 1,
                  frames ? static_cast<float>(msvc_rand()) / 32767.0f : 0.0f);
    }
}

HRESULT CCadaver::FrameMove()
{
    float dt = GetClockDisplayElapsedTime();
    if (!std::isfinite(dt)) dt = 0.0f;
    if (m_nCadaverKind == 0 && m_cBounces > 0)
    {
        const float ground = GroundAltitude();
        if (m_vPos.y - ground < kLandHeight)
        {
            --m_cBounces;
            if (m_cBounces > 0)
            {
                m_vSpeed.y *= kBounceFactor;
                D3DXVECTOR3 pos = m_vPos;
                pos.y = ground + kBounceLift;
                SetPos(&pos, 1);
            }
            else
            {
                SetSpeed(D3DXVECTOR3(0.0f, 0.0f, 0.0f));
                if (GetCurrentMeshIndex() == m_byDeathMesh && AnimationEnded()) MakeAshes();
            }
        }
        else
            m_vSpeed.y += dt * kGravity;
        AutoCheckHaveSpeed();
    }
    else if (m_nCadaverKind == 0)
    {
        const bool ashes = GetCurrentMeshIndex() == kAshesMesh || (GetNumMeshs() < 3 && AnimationEnded());
        if (ashes && m_fSunk < m_fSinkDepth) m_fSunk += dt * m_fSinkSpeed;
    }
    else
    {
        const int kind = static_cast<int>(GetCurrentAniType());
        if ((kind != 0 && kind != 1) || !GetCurrentAni())
        {
            Die(kCadaverGone, 3);
            return 0;
        }
        if (AnimationEnded() && !(m_fTransparentA > 0.0f) && m_fSunk < m_fSinkDepth) m_fSunk += dt * m_fSinkSpeed;
    }
    if (IsDead()) return 0;
    return CSurfaceObj::FrameMove();
}

void CCadaver::OnMeshAniStoped()
{
    if (m_nCadaverKind == 0 && !IsDead() && m_cBounces <= 0) MakeAshes();
}

HRESULT CCadaver::LogicFrame()
{
    CSurfaceObj::LogicFrame();
    if (!IsDead() && AnimationEnded()) Die(kCadaverGone, 3);
    return 0;
}

void CCadaver::Serialize(CBXArchive& ar)
{
    CSurfaceObj::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion << m_nCadaverKind << m_fSinkSpeed << m_fSinkDepth << m_fSunk << m_cBounces
           << m_byDeathMesh;
        return;
    }
    uint32_t version = 0;
    ar >> version;
    if (version <= 1) return;
    int32_t kind = 0;
    float speed = 0.0f, depth = 0.0f, sunk = 0.0f;
    int8_t bounces = 0;
    uint8_t deathMesh = 0;
    ar >> kind >> speed >> depth >> sunk >> bounces >> deathMesh;
    m_nCadaverKind = kind;
    m_fSinkSpeed = speed;
    m_fSinkDepth = depth;
    m_fSunk = sunk;
    m_cBounces = bounces;
    m_byDeathMesh = deathMesh;
}
