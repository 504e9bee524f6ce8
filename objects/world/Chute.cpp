#include "objects/world/Chute.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "base/math/TruncToInt.h"
#include "brelix/BXArchive.h"
#include "brelix/TrigTable.h"
#include "brelix/WinIniFile.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/world/AirChute.h"
#include "objects/world/ParticleEmitter.h"
#include "rules/records/RuleHelpers.h"
#include "system/actor/ActorProfile.h"
#include "system/command/CRIDTable.h"
#include "system/command/ObjBuilder.h"
#include "system/core/MathFunctions.h"
#include "system/core/PathMng.h"
#include "system/env/RandIntBetween.h"
#include "system/scene/Scene.h"
#include "win32/crt.h"

namespace
{
constexpr auto kChuteChildState = static_cast<ECurrentState>(2);
constexpr const char* kChuteSection = "Attrib";
}  // namespace

// ---------------------------------------------------------------- settings

void SChuteAttrib::Reset()
{
    nType = 0;
    fPly = 1.0f;
    fParticleDensity = 30.0f;
    fBrumeDensity = 0.5f;
    fAcceleration = -9.8f;
    fOriSpeedV = 0.2f;
    fMaxDeflection = 0.2618f;
    fWidth = 4.0f;
    vEmitStart = D3DXVECTOR3(-2.0f, 0.0f, -0.4f);
    vEmitEnd = D3DXVECTOR3(2.0f, 0.0f, -0.4f);
}

void SChuteAttrib::InitFromProfile(const char* file)
{
    static const char* const kSections[] = {"Chute8", "Chute12", "Chute16"};
    if (nType >= 0 && nType < 3)
    {
        const char* section = kSections[nType];
        fPly = LoadProfileFloat(section, "Ply", file, 1.0f);
        fParticleDensity = LoadProfileFloat(section, "ParticleDensity", file, 30.0f);
        fBrumeDensity = LoadProfileFloat(section, "BrumeDensity", file, 0.5f);
        fAcceleration = LoadProfileFloat(section, "AccelerationOfGravity", file, -9.8f);
        fOriSpeedH = LoadProfileFloat(section, "OriSpeedH", file, 2.0f);
        fOriSpeedV = LoadProfileFloat(section, "OriSpeedV", file, 0.2f);
        fMaxDeflection = std::fabs(LoadProfileFloat(section, "MaxDeflection", file, 15.0f) * 0.017453292f);
        fWidth = LoadProfileFloat(section, "Width", file, 2.0f);
    }
    ApplyEmitPos();
}

void SChuteAttrib::ApplyEmitPos()
{
    vEmitStart = D3DXVECTOR3(-fWidth / 2.0f, 0.0f, -0.1f * fWidth);
    vEmitEnd = D3DXVECTOR3(fWidth / 2.0f, 0.0f, -0.1f * fWidth);
}

float SChuteAttrib::DeflectedAngle(float facing, float x) const
{
    const float half = fWidth / 2.0f;
    if (x >= half) return facing + fMaxDeflection;
    if (x <= -half) return facing - fMaxDeflection;
    return facing + (x / half) * fMaxDeflection;
}

void SChuteAttrib::FillOriParticleSpeed(D3DXVECTOR3& out, float facing, float x) const
{
    const float a = DeflectedAngle(facing, x);
    out = D3DXVECTOR3(g_SinTable.Query(a) * fOriSpeedH, fOriSpeedV, g_CosTable.Query(a) * fOriSpeedH);
}

void SChuteAttrib::FillOriBrumeSpeed(D3DXVECTOR3& out, float facing, float x, float height) const
{
    const float a = DeflectedAngle(facing, x);
    const float k = static_cast<float>(RandIntBetween(10, 20));
    const float s = k * (fOriSpeedH * 0.1f) * 0.05f;
    out = D3DXVECTOR3(g_SinTable.Query(2.0f * a) * s, height * 0.01f, g_CosTable.Query(2.0f * a) * s);
}

// ---------------------------------------------------------------- waterfall

CChute::CChute()
{
    m_nObjType = 2007;
}

CChute::~CChute()
{
    for (CParticleMng* mng : {&m_ParticleMng, &m_BrumeMng})
        if (mng->GetCRID() != 0xFFFFFFFFu) g_CRTable.RemoveCmdReceiver(mng->GetCRID());
}

HRESULT CChute::Build()
{
    const HRESULT hr = CSurfaceObj::Build();
    if (FAILED(hr)) return hr;
    if (m_nObjType == 2007) return Init(nullptr);
    return hr;
}

void CChute::LoadParticleProfile()
{
    char file[CPathMng::PATH_SIZE + 32];
    std::snprintf(file, sizeof(file), "%sParticle.ini", g_PathMng.GetDataPath());
    m_Attrib.InitFromProfile(file);
}

HRESULT CChute::Init(SSceneObjInit* init)
{
    const HRESULT hr = CSurfaceObj::Init(init);
    if (FAILED(hr)) return hr;
    if (const auto* chute = dynamic_cast<const SChuteInit*>(init))
    {
        m_Attrib.nType = chute->m_nType;
        LoadParticleProfile();
        m_fLowWaterAltitude = chute->m_fLowWaterAltitude;
    }
    else
    {
        if (GetNumMeshs()) SetCurrentMeshIndex(0);
        m_Attrib.Reset();
        m_fLowWaterAltitude = 0.0f;
        m_fHeight = 8.0f;
        m_nMaxBrumes = 16;
        m_nMaxParticles = 64;
    }
    InitChuteAttrib();
    if (CMeshAni* ani = GetCurrentAni()) ani->Play(GetClockAppTime(), ANIPLAY_LOOP, 1, 0.0f);
    return 0;
}

void CChute::InitChuteAttrib()
{
    m_fHeight = m_vPos.y - m_fLowWaterAltitude;
    // A product of unbounded values: out of the int range it counts as the least.
    const int32_t n = TruncToInt32(static_cast<double>(m_fHeight) * m_Attrib.fWidth);
    m_nMaxBrumes = n < 32 ? 16 : n / 2;
    m_nMaxParticles = static_cast<int32_t>(std::min<int64_t>(4 * static_cast<int64_t>(m_nMaxBrumes), INT32_MAX));
    m_fParticleAcc = 1.0f;
    m_fBrumeAcc = 1.0f;
}

HRESULT CChute::LogicFrame()
{
    ModifyGhostObjFlag(0, GHOST_FLAG_AUTO_DIE_TIME);
    return CGhostObj::LogicFrame();
}

HRESULT CChute::FrameMove()
{
    const HRESULT hr = CSurfaceObj::FrameMove();
    if (FAILED(hr) || hr == 1 || !m_pScene) return hr;
    const float dt = GetClockDisplayElapsedTime();
    BirthParticle(dt);
    BirthBrume(dt);
    return hr;
}

void CChute::RegisterMngs()
{
    if (!m_pScene) return;
    for (CParticleMng* mng : {&m_ParticleMng, &m_BrumeMng})
        if (mng->GetCRID() == 0xFFFFFFFFu) g_CRTable.AddCmdReceiver_TypeGS_GenID(mng, m_pScene->GetSceneIndex());
}

namespace
{
// Takes the whole count off the accumulator; 0 while it is below 1.
int32_t TakeWholeCount(float& acc)
{
    if (!(acc >= 1.0f)) return 0;
    const int32_t n = TruncToInt32(acc);
    if (n <= 0) return 0;
    acc -= static_cast<float>(n);
    return n;
}
}  // namespace

HRESULT CChute::BirthParticle(float dt)
{
    if (static_cast<int64_t>(m_ParticleMng.GetNumber()) >= m_nMaxParticles) return 0;
    m_fParticleAcc += dt * m_Attrib.fParticleDensity;
    const int32_t n = TakeWholeCount(m_fParticleAcc);
    if (!n || !m_pScene) return 0;
    RegisterMngs();
    const D3DXVECTOR3 dir(1.0f, 0.0f, 0.0f);
    for (int32_t i = 0; i < n; ++i)
    {
        auto* drop = dynamic_cast<CAirChuteParticle*>(CreateObjInScene(2201, m_pScene));
        if (!drop) return E_FAIL;
        D3DXVECTOR3 local;
        g_ParticleEmitter.EmitLinepos(local, m_Attrib.vEmitStart, dir, m_Attrib.fWidth, m_Attrib.fPly);
        SAirChuteParticleInit init;
        D3DXVec3TransformCoord(&init.m_vPos, &local, &m_matRoot);
        init.m_fAcceleration = m_Attrib.fAcceleration;
        init.m_fBottomHeight = m_vPos.y - m_fHeight;
        init.m_nGhostObjType = 1;
        init.m_byNumMeshs = 2;
        init.m_byMeshIndex = 0;
        m_Attrib.FillOriParticleSpeed(init.m_vSpeed, m_fDir, local.x);
        drop->Init(&init);
        m_ParticleMng.Attach(drop);
        m_pScene->AttachObj(drop->GetCRID(), kChuteChildState);
    }
    return 0;
}

HRESULT CChute::BirthBrume(float dt)
{
    if (static_cast<int64_t>(m_BrumeMng.GetNumber()) >= m_nMaxBrumes) return 0;
    m_fBrumeAcc += dt * 1.5f * m_Attrib.fBrumeDensity;
    const int32_t n = TakeWholeCount(m_fBrumeAcc);
    if (!n || !m_pScene) return 0;
    RegisterMngs();
    const D3DXVECTOR3 dir(1.0f, 0.0f, 0.0f);
    const float width = m_Attrib.fWidth;
    const D3DXVECTOR3 start(m_Attrib.vEmitStart.x, m_Attrib.vEmitStart.y - 0.9f * m_fHeight,
                            m_Attrib.vEmitStart.z + 0.55f * width);
    for (int32_t i = 0; i < n; ++i)
    {
        auto* mist = dynamic_cast<CAirChuteBrume*>(CreateObjInScene(2202, m_pScene));
        if (!mist) return E_FAIL;
        D3DXVECTOR3 local;
        g_ParticleEmitter.EmitLinepos(local, start, dir, width, 2.0f * m_Attrib.fPly);
        local.z += width;
        local.x -= width / 2.0f;
        SAirObjInit init;
        D3DXVec3TransformCoord(&init.m_vPos, &local, &m_matRoot);
        init.m_fScalingRef = 2.4f + static_cast<float>(msvc_rand()) / 32767.0f * 1.4f;
        init.m_nGhostObjType = 1;
        init.m_fFixedAniSpeed = 0.75f;
        init.m_byNumMeshs = 1;
        init.m_byMeshIndex = 0;
        init.m_byAutoDieAfterMeshAni = 1;
        init.m_fAirScalingRate = 1.0f;
        m_Attrib.FillOriBrumeSpeed(init.m_vSpeed, m_fDir, local.x, m_fHeight);
        mist->Init(&init);
        m_BrumeMng.Attach(mist);
        m_pScene->AttachObj(mist->GetCRID(), kChuteChildState);
    }
    return 0;
}

HRESULT CChute::RenderWhole(IDirect3DDevice8*)
{
    CMeshAni* ani = GetNumMeshs() > 1 ? GetMeshAni(1) : nullptr;
    CMeshAniData* mesh = ani ? ani->GetMeshData() : nullptr;
    if (!mesh) return 0;
    return mesh->Render(ani->GetFrameIndex(), &m_matRoot);
}

int CChute::SaveAttribs(const char* file)
{
    int r = SaveAttribDWord("Type", file, static_cast<DWORD>(m_Attrib.nType), "类型(现在只能为0)");
    r |= SaveAttribFloat("LowWaterAltitude", file, m_fLowWaterAltitude, "底部水面的绝对高度");
    return r;
}

int CChute::LoadAttribs(const char* file)
{
    m_Attrib.nType = static_cast<int32_t>(LoadProfileDWord(kChuteSection, "Type", file, 0));
    m_fLowWaterAltitude = LoadProfileFloat(kChuteSection, "LowWaterAltitude", file, 0.0f);
    LoadParticleProfile();
    InitChuteAttrib();
    UpdateBoundBox();
    return 0;
}

void CChute::Serialize(CBXArchive& ar)
{
    CSurfaceObj::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion << m_Attrib.nType << m_fLowWaterAltitude;
        return;
    }
    uint32_t version = 0;
    ar >> version >> m_Attrib.nType >> m_fLowWaterAltitude;
    LoadParticleProfile();
    InitChuteAttrib();
}
