#include "objects/world/Cadaver.h"

#include <algorithm>
#include <cmath>

#include "brelix/BXArchive.h"
#include "objects/core/ColumnObj.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/siege/GridObj.h"
#include "objects/world/ParticleEmitter.h"
#include "objects/world/SmokeEffect.h"
#include "rules/records/RuleHelpers.h"
#include "system/command/CRIDTable.h"
#include "system/command/ObjBuilder.h"
#include "system/core/MathFunctions.h"
#include "system/scene/GridObjFormLib.h"
#include "system/scene/Scene.h"
#include "vantor/MeshAniData.h"

namespace
{
constexpr ENUM_UNITDEATHMODE kCadaverGone = static_cast<ENUM_UNITDEATHMODE>(0);
constexpr auto kCadaverAttachState = static_cast<ECurrentState>(2);

float CadaverFrameTime()
{
    const float dt = GetClockDisplayElapsedTime();
    return std::isfinite(dt) ? dt : 0.0f;
}

// Lowers the root matrix by `depth` while it lives.
class CLoweredRoot
{
public:
    CLoweredRoot(D3DXMATRIX& root, float depth) : m_root(root), m_saved(root._42)
    {
        if (std::isfinite(depth)) m_root._42 -= depth;
    }
    ~CLoweredRoot() { m_root._42 = m_saved; }
    CLoweredRoot(const CLoweredRoot&) = delete;
    CLoweredRoot& operator=(const CLoweredRoot&) = delete;

private:
    D3DXMATRIX& m_root;
    float m_saved;
};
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
    const float dt = CadaverFrameTime();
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

HRESULT CCadaver::Render(IDirect3DDevice8* device)
{
    CLoweredRoot lowered(m_matRoot, m_fSunk);
    const HRESULT hr = CSurfaceObj::Render(device);
    if (hr == 1 || !device) return hr;  // this frame's pass already ran
    // Ashes still rising out of the ground: the body's last death frame stays under them.
    if (m_nCadaverKind == 0 && GetCurrentMeshIndex() == kAshesMesh && m_fSunk < m_fSinkDepth)
    {
        CMeshAniData* body = GetMeshAniData(m_byDeathMesh, static_cast<ENUM_UNIT_MESHTYPE>(0), 1);
        if (body && body->IsLoaded() && body->GetNumFrames() > 0)
        {
            const int indicate = body->GetIndicateIndex() != -1 ? 1 : 0;
            body->Render(body->GetNumFrames() - 1, &m_matRoot, 0, 0, indicate,
                         indicate ? GetIndicateColor() : 0xFFFF0000u);
        }
    }
    return hr;
}

HRESULT CCadaver::RenderEffect(IDirect3DDevice8* device)
{
    CLoweredRoot lowered(m_matRoot, m_fSunk);
    return CSurfaceObj::RenderEffect(device);
}

void CCadaver::OnAttachToScene()
{
    CSurfaceObj::OnAttachToScene();
    if (m_pGameMap && GetCurrentMU()) DecideIsVisible();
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

// ---------------------------------------------------------------- burning remains

CBurningCadaver::CBurningCadaver()
{
    m_nObjType = 2004;
}

CBurningCadaver::~CBurningCadaver() = default;

HRESULT CBurningCadaver::Build()
{
    const HRESULT hr = CCadaver::Build();
    if (FAILED(hr)) return hr;
    if (m_nObjType == 2004) return Init(nullptr);
    return hr;
}

HRESULT CBurningCadaver::Init(SSceneObjInit* init)
{
    const HRESULT hr = CCadaver::Init(init);
    if (FAILED(hr)) return hr;
    m_fSparkTimer = kSparkInterval;
    if (dynamic_cast<SBurningCadaverInit*>(init))
    {
        if (m_cBounces > 0) m_fSparkTimer = kBouncingSparkInterval;
        m_vSparkPoint.x = -1.0f;
    }
    if (m_nObjType == 2004)
        if (CMeshAni* ani = GetCurrentAni()) ani->Play(GetClockAppTime(), static_cast<ENUM_ANIPLAY_MODE>(0), 1, 0.0f);
    return hr;
}

HRESULT CBurningCadaver::FrameMove()
{
    CCadaver::FrameMove();
    if (IsDead()) return 0;
    if (GetCurrentMeshIndex() != m_byDeathMesh)
    {
        // Turned to ashes: gone a few seconds later.
        if (!IsAutoDieAfterTimeEnabled())
        {
            EnableAutoDieAfterTime(1);
            SetAutoDieTime(7.0f + static_cast<float>(msvc_rand()) * 3.0f / 32767.0f);
            return 0;
        }
    }
    m_fSparkTimer -= CadaverFrameTime();
    if (!(m_fSparkTimer < 0.0f)) return 0;
    m_fSparkTimer = m_cBounces > 0 ? kBouncingSparkInterval : kSparkInterval;
    if (!IsVisibled()) return 0;
    const SBoundSphere* sphere = GetBoundSphere();
    D3DXVECTOR3 point;
    g_ParticleEmitter.EmitColumnPos(point, *GetBottomPos(), 0.5f, sphere ? sphere->fRadius : 0.0f);
    BirthOneSpark(point);
    return 0;
}

HRESULT CBurningCadaver::BirthOneSpark(const D3DXVECTOR3& pos)
{
    SSurfaceObjInit init;
    init.m_fScalingRef = 0.6f + static_cast<float>(msvc_rand()) * 0.4f / 32767.0f;
    bool early = m_cBounces > 0;
    if (!early)
    {
        const CMeshAni* ani = GetCurrentAni();
        const float length = ani ? ani->GetDuration() : 0.0f;
        early = ani && ani->GetPos() < 0.3f * length;
    }
    if (early)
        init.m_vPos = pos;
    else
    {
        if (m_vSparkPoint.x < 0.0f)
        {
            const float angle = 1.5707964f - m_fDir;
            m_vSparkPoint = D3DXVECTOR3(pos.x + std::cos(angle), pos.y, pos.z + std::sin(angle));
        }
        init.m_vPos = m_vSparkPoint;
    }
    init.m_nGhostObjType = 1;
    init.m_vSpeed = m_vSpeed;
    init.m_vSpeed.y += 0.1f;
    init.m_fFixedAniSpeed = 1.5f;
    init.m_byNumMeshs = 1;
    init.m_dwMeshID2[0] = 0;
    init.m_byAutoDieAfterMeshAni = 1;
    CSceneObj* spark = CreateObjInScene(2000, m_pScene);
    if (!spark) return E_FAIL;
    const HRESULT hr = spark->Init(&init);
    m_pScene->AttachObj(spark->GetCRID(), kCadaverAttachState);
    return hr;
}

void CBurningCadaver::Serialize(CBXArchive& ar)
{
    CCadaver::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion << m_vSparkPoint.x << m_vSparkPoint.y << m_vSparkPoint.z;
        return;
    }
    uint32_t version = 0;
    D3DXVECTOR3 point(-1.0f, 0.0f, 0.0f);
    ar >> version >> point.x >> point.y >> point.z;
    m_vSparkPoint = point;
}

// ---------------------------------------------------------------- fallen tree

CTreeCadaver::CTreeCadaver()
{
    m_nObjType = 2006;
}

CTreeCadaver::~CTreeCadaver() = default;

HRESULT CTreeCadaver::Build()
{
    const HRESULT hr = CCadaver::Build();
    if (FAILED(hr)) return hr;
    return Init(nullptr);
}

HRESULT CTreeCadaver::Init(SSceneObjInit* init)
{
    const HRESULT hr = CSurfaceObj::Init(init);
    if (FAILED(hr)) return hr;
    if (auto* cadaver = dynamic_cast<SCadaverInit*>(init))
    {
        m_nFormEffectID = cadaver->m_byNumMeshs ? static_cast<int32_t>(cadaver->m_dwMeshID[0]) : -1;
        if (CMeshAni* ani = GetCurrentAni()) ani->Play(GetClockAppTime(), static_cast<ENUM_ANIPLAY_MODE>(0), 1, 0.0f);
    }
    else
        m_nFormEffectID = -1;
    return hr;
}

HRESULT CTreeCadaver::LogicFrame()
{
    return CGhostObj::LogicFrame();
}

HRESULT CTreeCadaver::Render(IDirect3DDevice8* device)
{
    return CSurfaceObj::Render(device);
}

HRESULT CTreeCadaver::RenderEffect(IDirect3DDevice8* device)
{
    return CSurfaceObj::RenderEffect(device);
}

void CTreeCadaver::OnMeshAniStoped()
{
    CSceneObj* grid = CreateObjInScene(0, m_pScene);
    if (!grid) return;
    // The dead grid object keeps the tree's place, heading and size, and takes the form that
    // the fallen tree's effect names when the form library has one.
    SGridObjInit init;
    init.m_vPos = m_vPos;
    init.SetDir(m_fDir);
    init.m_fScalingRef = GetScalingRef();
    CGridObjFormLib* forms = CGridObjFormLib::GetGridObjFormLib();
    if (SGridObjForm* form = forms ? forms->FindFormByTRESSID(static_cast<DWORD>(m_nFormEffectID), 0) : nullptr)
    {
        init.m_dwFormIDs[0] = form->m_dwID;
        init.m_byNumFormIDs = 1;
    }
    grid->Init(&init);
    // The scene takes no dead object, so the grid object dies once it is attached; one the
    // scene refuses is given back rather than left unowned.
    if (FAILED(m_pScene->AttachObj(grid->GetCRID(), kCadaverAttachState)))
    {
        g_CRTable.RemoveCmdReceiver(grid->GetCRID());
        if (grid->IsBuilt()) grid->Release();
        CObjBuilder::m_pObjBuilder->DeleteObj(grid);
        Die(kCadaverGone, 3);
        return;
    }
    grid->SetLiving(0);
    if (CMeshAni* ani = grid->GetCurrentAni())
    {
        ani->SetPos(ani->GetDuration());
        ani->Stop();
    }
    Die(kCadaverGone, 3);
}

void CTreeCadaver::Serialize(CBXArchive& ar)
{
    CCadaver::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion;
        return;
    }
    uint32_t version = 0;
    ar >> version;
}

// ---------------------------------------------------------------- wreck

CVehicleCadaver::CVehicleCadaver()
{
    m_nObjType = 2005;
}

CVehicleCadaver::~CVehicleCadaver() = default;

HRESULT CVehicleCadaver::Build()
{
    const HRESULT hr = CCadaver::Build();
    if (FAILED(hr)) return hr;
    if (m_nObjType == 2005) return Init(nullptr);
    return hr;
}

HRESULT CVehicleCadaver::Init(SSceneObjInit* init)
{
    const HRESULT hr = CCadaver::Init(init);
    m_nSinking = 0;
    return hr;
}

HRESULT CVehicleCadaver::PutToMap(CGameMap* map, ECurrentState state)
{
    const HRESULT hr = CCadaver::PutToMap(map, state);
    D3DXVECTOR3 bottom = *GetBottomPos();
    bottom.y -= 0.8f;
    float radius = 0.0f;
    const SBoundBox* box = GetBoundBox();
    if (box && !box->IsEmpty())
        radius = 0.25f * std::min(box->vMax.x - box->vMin.x, box->vMax.z - box->vMin.z);
    else if (const SBoundSphere* sphere = GetBoundSphere())
        radius = sphere->fRadius;
    const DWORD puffs = 3u + static_cast<DWORD>(msvc_rand() % 5);
    const D3DXVECTOR3 rise(0.0f, 0.03f, 0.0f);
    Effect_BirthSmoke(EFFECT_SMOKE_PLAIN, m_pScene, &bottom, radius, puffs, 3.0f, 1.5f, 1.0f, 1.4f, &rise);
    return hr;
}

void CVehicleCadaver::OnMeshAniStoped()
{
    m_fSinkDepth = -kSinkStep;
    m_fSunk = 0.0f;
    m_nSinking = 1;
}

HRESULT CVehicleCadaver::FrameMove()
{
    const HRESULT hr = CSurfaceObj::FrameMove();
    if (!m_nSinking || IsDead()) return hr;
    if (m_fSunk < kSinkLimit)
    {
        D3DXVECTOR3 pos = m_vPos;
        pos.y -= kSinkStep;
        SetPos(&pos, 1);
        m_fSunk += kSinkStep;
    }
    else
        Die(kCadaverGone, 3);
    return hr;
}

void CVehicleCadaver::Serialize(CBXArchive& ar)
{
    CCadaver::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion << m_nSinking;
        return;
    }
    uint32_t version = 0;
    ar >> version;
    if (version <= 1) return;
    int32_t sinking = 0;
    ar >> sinking;
    m_nSinking = sinking;
}
