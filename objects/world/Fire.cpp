#include "objects/world/Fire.h"

#include <cmath>

#include "brelix/BXArchive.h"
#include "brelix/WinIniFile.h"
#include "objects/world/ParticleEmitter.h"
#include "rules/records/RuleHelpers.h"
#include "system/actor/ActorProfile.h"
#include "system/command/ObjBuilder.h"
#include "system/core/MathFunctions.h"
#include "system/core/SysGlobals.h"
#include "system/env/RandIntBetween.h"
#include "system/scene/Scene.h"
#include "system/scene/map/GameMap.h"
#include "vantor/MeshAniData.h"
#include "vantor/MeshAniMng.h"
#include "win32/carchive.h"
#include "win32/crt.h"

namespace
{
constexpr auto kFireChildState = static_cast<ECurrentState>(2);
constexpr const char* kFireSection = "Attrib";

float FireUniform()
{
    return static_cast<float>(msvc_rand()) / 32767.0f;
}

// A sideways drift in [-0.1, 0.1].
float FireDrift()
{
    return static_cast<float>(msvc_rand()) * 6.103702e-6f - 0.1f;
}
}  // namespace

// ---------------------------------------------------------------- init record

SFireInit& SFireInit::operator=(const SFireInit& other)
{
    if (this == &other) return *this;
    m_vPos = other.m_vPos;
    m_fStartTime = other.m_fStartTime;
    m_fKeepTime = other.m_fKeepTime;
    m_fEndTime = other.m_fEndTime;
    m_fRadius = other.m_fRadius;
    m_fHeight = other.m_fHeight;
    m_bSmokeEnabled = other.m_bSmokeEnabled;
    m_fSmokeRate = other.m_fSmokeRate;
    m_fSmokeSize = other.m_fSmokeSize;
    m_bSparkEnabled = other.m_bSparkEnabled;
    m_fSparkRate = other.m_fSparkRate;
    m_fSparkSize = other.m_fSparkSize;
    m_bTrailEnabled = other.m_bTrailEnabled;
    m_fTrailRate = other.m_fTrailRate;
    m_fTrailSize = other.m_fTrailSize;
    m_nExtraA = other.m_nExtraA;
    m_dwExtraB = other.m_dwExtraB;
    m_dwExtraC = other.m_dwExtraC;
    m_bBaleful = other.m_bBaleful;
    return *this;
}

template <class Archive>
void SFireInit::SerializeValues(Archive& ar)
{
    if (ar.IsStoring())
    {
        ar << kRecordVersion << m_vPos.x << m_vPos.y << m_vPos.z << m_fStartTime << m_fKeepTime << m_fEndTime
           << m_fRadius << m_fHeight << m_bSmokeEnabled << m_fSmokeRate << m_fSmokeSize << m_bSparkEnabled
           << m_fSparkRate << m_fSparkSize << m_bTrailEnabled << m_fTrailRate << m_fTrailSize << m_nExtraA << m_dwExtraB
           << m_dwExtraC << m_bBaleful;
        return;
    }
    uint32_t version = 0;
    ar >> version;
    if (version < kRecordVersion) return;
    // Read whole before anything is taken over.
    SFireInit read;
    ar >> read.m_vPos.x >> read.m_vPos.y >> read.m_vPos.z >> read.m_fStartTime >> read.m_fKeepTime >> read.m_fEndTime >>
        read.m_fRadius >> read.m_fHeight >> read.m_bSmokeEnabled >> read.m_fSmokeRate >> read.m_fSmokeSize >>
        read.m_bSparkEnabled >> read.m_fSparkRate >> read.m_fSparkSize >> read.m_bTrailEnabled >> read.m_fTrailRate >>
        read.m_fTrailSize >> read.m_nExtraA >> read.m_dwExtraB >> read.m_dwExtraC >> read.m_bBaleful;
    *this = read;
}

void SFireInit::Serialize(CBXArchive& ar)
{
    SerializeValues(ar);
}

void SFireInit::Serialize(CArchive& ar)
{
    SerializeValues(ar);
}

// ---------------------------------------------------------------- fire

CFire::CFire()
{
    m_nObjType = kObjType;
}

CFire::~CFire() = default;

HRESULT CFire::Build()
{
    const HRESULT hr = CSurfaceObj::Build();
    if (FAILED(hr)) return hr;
    if (m_nObjType == kObjType) return Init(nullptr);
    return hr;
}

void CFire::Release()
{
    m_bBaleful = 0;
    CSceneObj::Release();
}

HRESULT CFire::Init(SSceneObjInit* init)
{
    const HRESULT hr = CSurfaceObj::Init(init);
    if (FAILED(hr)) return hr;
    if (const auto* fire = dynamic_cast<const SFireInit*>(init))
    {
        m_fStartTime = fire->m_fStartTime;
        m_fKeepTime = fire->m_fKeepTime;
        m_fEndTime = fire->m_fEndTime;
        m_fRadius = fire->m_fRadius;
        m_fHeight = fire->m_fHeight;
        m_bSmokeEnabled = fire->m_bSmokeEnabled;
        m_fSmokeRate = fire->m_fSmokeRate;
        m_fSmokeSize = fire->m_fSmokeSize;
        m_bSparkEnabled = fire->m_bSparkEnabled;
        m_fSparkRate = fire->m_fSparkRate;
        m_fSparkSize = fire->m_fSparkSize;
        m_bTrailEnabled = fire->m_bTrailEnabled;
        m_fTrailRate = fire->m_fTrailRate;
        m_fTrailSize = fire->m_fTrailSize;
        m_bBaleful = fire->m_bBaleful;
    }
    else
    {
        m_bSmokeEnabled = 1;
        m_fSmokeRate = 0.15f;
        m_fSmokeSize = 1.0f;
        m_bSparkEnabled = 1;
        m_fSparkRate = 0.1f;
        m_fSparkSize = 1.0f;
        m_bTrailEnabled = 1;
        m_fTrailRate = 32.0f;
        m_fTrailSize = 1.0f;
        m_bBaleful = 1;
    }
    InitBirthTime();
    if (m_nFireState != FIRE_IGNITING)
    {
        m_fTimer = m_fStartTime;
        SetFireScale(0.0f);
        m_nFireState = FIRE_IGNITING;
    }
    if (m_nObjType == kObjType)
        if (CMeshAni* ani = GetCurrentAni()) ani->Play(GetClockAppTime(), ANIPLAY_LOOP, 1, 0.0f);
    return hr;
}

void CFire::InitBirthTime()
{
    const float k = 1.0f / (m_fRadius * m_fRadius);
    m_fSmokeInterval = m_fSmokeCountdown = k * m_fSmokeRate;
    m_fSparkInterval = m_fSparkCountdown = k * m_fSparkRate;
    m_fTrailInterval = k * m_fTrailRate;
    m_fTrailCountdown = 0.0f;
}

void CFire::SetFireScale(float scale)
{
    m_fScale = scale;
    ApplyRealScaling(std::isfinite(scale) ? scale : m_fRadius, 1);
}

void CFire::SetFireState(int state)
{
    if (state == m_nFireState) return;
    switch (state)
    {
        case FIRE_IGNITING:
            m_fTimer = m_fStartTime;
            SetFireScale(0.0f);
            break;
        case FIRE_BURNING:
            m_fTimer = m_fKeepTime;
            SetFireScale(m_fRadius);
            break;
        case FIRE_DYING:
            m_fTimer = m_fEndTime;
            SetFireScale(m_fRadius);
            break;
        default:
            break;
    }
    m_nFireState = state;
}

HRESULT CFire::FrameMove()
{
    const HRESULT hr = CGhostObj::LogicFrame();
    if (FAILED(hr)) return hr;
    if (m_nFireState == FIRE_IGNITING)
        SetFireScale((m_fStartTime - m_fTimer) * m_fRadius / m_fStartTime);
    else if (m_nFireState == FIRE_DYING)
        SetFireScale(m_fRadius * m_fTimer / m_fEndTime);

    const float dt = GetClockDisplayElapsedTime();
    const int visible = IsVisibled();
    if (m_bSmokeEnabled && visible)
    {
        m_fSmokeCountdown -= dt;
        if (m_fSmokeCountdown < 0.0f)
        {
            m_fSmokeCountdown = m_fSmokeInterval;
            D3DXVECTOR3 p;
            g_ParticleEmitter.EmitColumnPos(p, D3DXVECTOR3(m_vPos.x, m_vPos.y + 0.6f * m_fHeight, m_vPos.z),
                                            0.3f * m_fRadius, 0.4f * m_fHeight);
            BirthOneSmoke(&p);
        }
    }
    if (m_bSparkEnabled && visible)
    {
        m_fSparkCountdown -= dt;
        if (m_fSparkCountdown < 0.0f)
        {
            m_fSparkCountdown = m_fSparkInterval;
            D3DXVECTOR3 p;
            g_ParticleEmitter.EmitColumnPos(p, D3DXVECTOR3(m_vPos.x, m_vPos.y + 1.0f, m_vPos.z), 0.5f * m_fRadius,
                                            0.3f * m_fHeight);
            BirthOneSpark(&p);
        }
    }
    if (m_bTrailEnabled)
    {
        m_fTrailCountdown -= dt;
        if (m_fTrailCountdown < 0.0f)
        {
            m_fTrailCountdown = m_fTrailInterval;
            float x = 0.0f, z = 0.0f;
            CParticleEmitter::EmitCirclePos(x, z, m_vPos.x, m_vPos.z, 0.5f * m_fRadius);
            BirthOneTrail(x, z);
        }
    }
    FrameMove_Living();
    return hr;
}

void CFire::FrameMove_Living()
{
    const float dt = GetClockDisplayElapsedTime();
    switch (m_nFireState)
    {
        case FIRE_IGNITING:
            if (m_fTimer < 0.0f)
                SetFireState(FIRE_BURNING);
            else
                m_fTimer -= dt;
            break;
        case FIRE_BURNING:
            if (m_fKeepTime < 0.0f) break;  // burns for ever
            if (m_fTimer < 0.0f)
                SetFireState(FIRE_DYING);
            else
                m_fTimer -= dt;
            break;
        case FIRE_DYING:
            if (m_fTimer < 0.0f)
                Die(static_cast<ENUM_UNITDEATHMODE>(0), 0);
            else
                m_fTimer -= dt;
            break;
        default:
            break;
    }
}

HRESULT CFire::BirthOne(SSurfaceObjInit& init)
{
    init.m_byNumMeshs = 1;
    init.m_byMeshIndex = 0;
    init.m_byAutoDieAfterMeshAni = 1;
    CObjBuilder* builder = CObjBuilder::m_pObjBuilder;
    if (!builder || !m_pScene) return E_FAIL;
    CSceneObj* obj = nullptr;
    const HRESULT created = builder->CreateObj(obj, 2000, m_pScene->GetSceneIndex());
    if (FAILED(created)) return created;
    if (!obj) return E_FAIL;
    const HRESULT hr = obj->Init(&init);
    m_pScene->AttachObj(obj->GetCRID(), kFireChildState);
    return hr;
}

HRESULT CFire::BirthOneSmoke(const D3DXVECTOR3* pos)
{
    SSurfaceObjInit init;
    init.m_vPos = *pos;
    init.m_fScalingRef = (2.0f + 2.0f * FireUniform()) * m_fSmokeSize;
    init.m_nGhostObjType = 1;
    const float d1 = FireDrift();
    const float d2 = FireDrift();
    init.m_vSpeed = D3DXVECTOR3(d1, 1.0f, d2);
    init.m_dwMeshID[0] = RandIntBetween(0, 1) == 1 ? 85u : 54u;
    return BirthOne(init);
}

HRESULT CFire::BirthOneSpark(const D3DXVECTOR3* pos)
{
    SSurfaceObjInit init;
    init.m_vPos = *pos;
    init.m_fScalingRef = (1.0f + FireUniform()) * m_fSparkSize;
    init.m_nGhostObjType = 1;
    const float d1 = FireDrift();
    const float d2 = FireDrift();
    init.m_vSpeed = D3DXVECTOR3(d1, 0.7f, d2);
    init.m_dwMeshID[0] = RandIntBetween(0, 1) == 1 ? 108u : 70u;
    return BirthOne(init);
}

HRESULT CFire::BirthOneTrail(float x, float z)
{
    SSurfaceObjInit init;
    CGameMap* map = GetGameMap();
    init.m_vPos = D3DXVECTOR3(x, map ? map->GetAltitude(x, z, 6) : m_vPos.y, z);
    init.m_fScalingRef = (2.0f + 2.0f * FireUniform()) * m_fTrailSize;
    init.m_fDir = static_cast<float>(msvc_rand()) * 0.00019175345f;
    init.m_dwMeshID[0] = 71u;
    return BirthOne(init);
}

const SBoundBox* CFire::GetBoundBox() const
{
    m_FireBox.vMin = D3DXVECTOR3(m_vPos.x - m_fRadius, m_vPos.y, m_vPos.z - m_fRadius);
    m_FireBox.vMax = D3DXVECTOR3(m_vPos.x + m_fRadius, m_vPos.y + m_fHeight, m_vPos.z + m_fRadius);
    return &m_FireBox;
}

HRESULT CFire::PutToMap(CGameMap* map, ECurrentState state)
{
    return CSceneObj::PutToMap(map, state);
}

HRESULT CFire::OutFromMap(CGameMap* map)
{
    return CSceneObj::OutFromMap(map);
}

void CFire::MoveTo(const D3DXVECTOR3* pos)
{
    CGameMap* map = GetGameMap();
    OutFromMap(map);
    SetPos(pos, 1);
    PutToMap(map, kFireChildState);
}

HRESULT CFire::RenderWhole(IDirect3DDevice8*)
{
    CMeshAniMng* mng = g_SysGobals.pSceneMeshMng;
    CMeshAniData* mesh = mng ? mng->GetMeshData(kMarkerMeshID) : nullptr;
    if (!mesh || !mesh->IsLoaded()) return 0;
    const DWORD frame = mesh->GetNumFrames() / 2;
    D3DXMATRIX world = m_matRoot;
    D3DXMATRIX turn;
    D3DXMatrixRotationY(&turn, 1.5707964f);
    HRESULT hr = 0;
    for (int i = 0; i < 4; ++i)
    {
        hr = mesh->Render(frame, &world);
        if (FAILED(hr)) return hr;
        D3DXMatrixMultiply(&world, &turn, &world);
    }
    return hr;
}

int CFire::SaveAttribs(const char* file)
{
    int r = 0;
    r |= SaveAttribFloat("StartTime", file, m_fStartTime, "烧起来后多久进入稳定阶段");
    r |= SaveAttribFloat("KeepTime", file, m_fKeepTime, "进入稳定阶段多久后开始熄灭, -1 表示永不熄灭");
    r |= SaveAttribFloat("EndTime", file, m_fEndTime, "开始熄灭多久后完全熄灭");
    r |= SaveAttribFloat("Radius", file, m_fRadius, "半径");
    r |= SaveAttribFloat("Height", file, m_fHeight, "高度");
    r |= SaveAttribInt("SmokeEnabled", file, m_bSmokeEnabled, "有烟么?");
    r |= SaveAttribFloat("SmokeRate", file, m_fSmokeRate, "烟生成速度");
    r |= SaveAttribFloat("SmokeSize", file, m_fSmokeSize, "烟粒子大小");
    r |= SaveAttribInt("SparkEnabled", file, m_bSparkEnabled, "有火么?");
    r |= SaveAttribFloat("SparkRate", file, m_fSparkRate, "火生成速度");
    r |= SaveAttribFloat("SparkSize", file, m_fSparkSize, "火粒子大小");
    r |= SaveAttribInt("TrailEnabled", file, m_bTrailEnabled, "有黑痕迹么?");
    r |= SaveAttribFloat("TrailRate", file, m_fTrailRate, "黑痕迹生成速度");
    r |= SaveAttribFloat("TrailSize", file, m_fTrailSize, "黑痕迹粒子大小");
    r |= SaveAttribInt("Baleful", file, m_bBaleful, "是否有害的会伤人的");
    return r;
}

int CFire::LoadAttribs(const char* file)
{
    m_fStartTime = LoadProfileFloat(kFireSection, "StartTime", file, 2.0f);
    m_fKeepTime = LoadProfileFloat(kFireSection, "KeepTime", file, -1.0f);
    m_fEndTime = LoadProfileFloat(kFireSection, "EndTime", file, 5.0f);
    m_fRadius = LoadProfileFloat(kFireSection, "Radius", file, 1.0f);
    m_fHeight = LoadProfileFloat(kFireSection, "Height", file, 1.0f);
    m_bSmokeEnabled = LoadProfileInt(kFireSection, "SmokeEnabled", file, 1);
    m_fSmokeRate = LoadProfileFloat(kFireSection, "SmokeRate", file, 0.15f);
    m_fSmokeSize = LoadProfileFloat(kFireSection, "SmokeSize", file, 1.0f);
    m_bSparkEnabled = LoadProfileInt(kFireSection, "SparkEnabled", file, 1);
    m_fSparkRate = LoadProfileFloat(kFireSection, "SparkRate", file, 0.1f);
    m_fSparkSize = LoadProfileFloat(kFireSection, "SparkSize", file, 1.0f);
    m_bTrailEnabled = LoadProfileInt(kFireSection, "TrailEnabled", file, 1);
    m_fTrailRate = LoadProfileFloat(kFireSection, "TrailRate", file, 32.0f);
    m_fTrailSize = LoadProfileFloat(kFireSection, "TrailSize", file, 1.0f);
    m_bBaleful = LoadProfileInt(kFireSection, "Baleful", file, 1);
    return 0;
}

void CFire::Serialize(CBXArchive& ar)
{
    CSurfaceObj::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion << m_nFireState << m_fRadius << m_fHeight << m_fStartTime << m_fKeepTime << m_fEndTime
           << m_fTimer << m_bSmokeEnabled << m_fSmokeRate << m_bSparkEnabled << m_fSparkRate << m_bTrailEnabled
           << m_fTrailRate << m_bBaleful << m_fSmokeSize << m_fSparkSize << m_fTrailSize;
        return;
    }
    uint32_t version = 0;
    ar >> version >> m_nFireState >> m_fRadius >> m_fHeight >> m_fStartTime >> m_fKeepTime >> m_fEndTime >> m_fTimer >>
        m_bSmokeEnabled >> m_fSmokeRate >> m_bSparkEnabled >> m_fSparkRate >> m_bTrailEnabled >> m_fTrailRate;
    if (version >= 2) ar >> m_bBaleful;
    if (version >= 3) ar >> m_fSmokeSize >> m_fSparkSize >> m_fTrailSize;
    InitBirthTime();
}
