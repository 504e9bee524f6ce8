#include "objects/world/BurningMan.h"

#include <algorithm>
#include <cmath>

#include "brelix/BXArchive.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/siege/GridObj.h"
#include "objects/world/Cadaver.h"
#include "objects/world/ParticleEmitter.h"
#include "rules/records/RuleHelpers.h"
#include "system/command/ObjBuilder.h"
#include "system/core/MathFunctions.h"
#include "system/env/RandIntBetween.h"
#include "system/scene/Scene.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MapBlock.h"
#include "system/scene/map/MapUnit.h"

namespace
{
constexpr auto kBurningAttachState = static_cast<ECurrentState>(2);

float BurningFrameTime(float dt)
{
    return std::isfinite(dt) ? dt : 0.0f;
}

// The mesh data of a slot's main (0) or effect (1) mesh; null without one.
const CMeshAniData* BurningMesh(CSceneObj& obj, uint8_t slot, int type)
{
    return obj.GetMeshAniData(slot, static_cast<ENUM_UNIT_MESHTYPE>(type), 0);
}
}  // namespace

CBurningMan::CBurningMan()
{
    m_nObjType = 1155;
}

CBurningMan::~CBurningMan() = default;

HRESULT CBurningMan::Build()
{
    const HRESULT hr = CDynamicObj::Build();
    if (SUCCEEDED(hr) && m_nObjType == 1155) return Init(nullptr);
    return hr;
}

void CBurningMan::Serialize(CBXArchive& ar)
{
    CDynamicObj::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion << m_fLifeTime;
        return;
    }
    uint32_t version = 0;
    float life = kLifeTime;
    ar >> version >> life;
    m_fLifeTime = life;
}

HRESULT CBurningMan::Init(SSceneObjInit* init)
{
    const HRESULT hr = CDynamicObj::Init(init);
    if (FAILED(hr)) return hr;
    if (const auto* record = dynamic_cast<SBurningManInit*>(init))
        m_fLifeTime = record->m_fLifeTime;
    else
    {
        m_fLifeTime = kLifeTime;
        m_fSparkTimer = kSparkInterval;
    }
    if (m_nObjType == 1155 && GetNumMeshs() > 0)
    {
        SetCurrentMeshIndex(0);
        if (CMeshAni* ani = GetCurrentAni(); ani && !ani->IsPlaying())
            ani->Play(GetClockAppTime(), static_cast<ENUM_ANIPLAY_MODE>(0), 1, 0.0f);
    }
    return hr;
}

void CBurningMan::SetMovingAni()
{
    CMeshAni* ani = GetCurrentAni();
    if (GetCurrentMeshIndex() != 0)
    {
        if (ani) ani->Stop();
        SetCurrentMeshIndex(0);
        ani = GetCurrentAni();
        if (!ani) return;
    }
    else if (!ani || ani->IsPlaying())
        return;
    ani->SetSpeed(GetRealSpeed());
    ani->Play(GetClockAppTime(), static_cast<ENUM_ANIPLAY_MODE>(0), 1, 0.0f);
}

HRESULT CBurningMan::LogicFrame()
{
    const HRESULT hr = CDynamicObj::LogicFrame();
    if (IsLiving()) LifeStep();
    return hr;
}

CGridObj* CBurningMan::GridObjUnderfoot() const
{
    const SMapUnitEx* unit = GetCurrentMU();
    CGameMap* map = GetGameMap();
    if (!unit || !map || !unit->IsGridObjGT()) return nullptr;
    CMapBlock* block = map->GetSafeBlock(m_vPos.x, m_vPos.z);
    CSceneObjList::iterator pos;
    if (!block || !block->FindFirstCanWalkOnObj(pos)) return nullptr;
    return dynamic_cast<CGridObj*>(*pos);
}

void CBurningMan::LifeStep()
{
    m_fLifeTime -= BurningFrameTime(GetClockLogicElapsedTime());
    if (IsIdle())
    {
        CGridObj* grid = GridObjUnderfoot();
        CGameMap* map = GetGameMap();
        if (grid && grid->GetFallPara(this, nullptr, nullptr, nullptr))
            m_fLifeTime = -1.0f;
        else if (m_fLifeTime > 0.0f)
        {
            const int width = map ? static_cast<int>(map->right) : 0;
            const int x = GetMapPosX(), z = GetMapPosZ();
            float tx =
                static_cast<float>(RandIntBetween(std::max(0, x - kTargetRange), std::min(width, x + kTargetRange))) +
                0.5f;
            float tz =
                static_cast<float>(RandIntBetween(std::max(0, z - kTargetRange), std::min(width, z + kTargetRange))) +
                0.5f;
            if (!map ||
                !map->AdjustDestPos(&tx, &tz, m_vPos.x, m_vPos.z, m_Pedestal.m_byMoveMode, kTargetLayers,
                                    ADT_STRAIGHT_LINE) ||
                FAILED(MoveTo(tx, tz, -1.0f, nullptr, nullptr, 1)))
                m_fLifeTime = -1.0f;
        }
    }
    if (IsWaiting()) m_fLifeTime = -1.0f;
    if (m_fLifeTime <= 0.0f) Die(static_cast<ENUM_UNITDEATHMODE>(0), 3);
}

HRESULT CBurningMan::FrameMove()
{
    const HRESULT hr = CDynamicObj::FrameMove();
    m_fSparkTimer -= BurningFrameTime(GetClockDisplayElapsedTime());
    if (!(m_fSparkTimer < 0.0f)) return hr;
    m_fSparkTimer = kSparkInterval;
    if (!IsVisibled()) return hr;
    D3DXVECTOR3 point;
    g_ParticleEmitter.EmitColumnPos(point, m_vPos, 0.5f, GetHeight());
    BirthOneSpark(point);
    return hr;
}

HRESULT CBurningMan::BirthOneSpark(const D3DXVECTOR3& point)
{
    const float t = BurningFrameTime(GetClockDisplayElapsedTime());
    const float sx = std::sin(m_fDir) * t, sz = std::cos(m_fDir) * t;
    SSurfaceObjInit init;
    init.m_vPos = point + D3DXVECTOR3(sx, 0.2f, sz);
    init.m_vSpeed = D3DXVECTOR3(sx, 0.1f, sz);
    init.m_fScalingRef = 0.6f + static_cast<float>(msvc_rand()) * 0.4f / 32767.0f;
    init.m_nGhostObjType = 1;
    init.m_fFixedAniSpeed = 1.5f;
    init.m_byNumMeshs = 1;
    init.m_dwMeshID2[0] = 0;
    init.m_byAutoDieAfterMeshAni = 1;
    CSceneObj* spark = CreateObjInScene(2000, m_pScene);
    if (!spark) return E_FAIL;
    const HRESULT hr = spark->Init(&init);
    m_pScene->AttachObj(spark->GetCRID(), kBurningAttachState);
    return hr;
}

HRESULT CBurningMan::CreateBody(ENUM_UNITDEATHMODE)
{
    SBurningCadaverInit init;
    init.m_fSinkSpeed = 0.1f;
    init.m_fSinkDepth = 1.0f;
    init.m_bBounce = 0;
    CGridObj* grid = GridObjUnderfoot();
    if (!grid || !(init.m_bBounce = grid->GetFallPara(this, &init.m_fDir, &init.m_vSpeed, &init.m_vPos)))
    {
        init.m_fDir = m_fDir;
        init.m_vPos = m_vPos;
        init.m_vSpeed = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    }

    const CMeshAniData* body = BurningMesh(*this, 1, 0);
    if (!body) return E_FAIL;
    init.m_dwMeshID[0] = body->GetMeshID();
    const CMeshAniData* ashes = BurningMesh(*this, 3, 0);
    init.m_dwMeshID[1] = ashes ? ashes->GetMeshID() : init.m_dwMeshID[0];
    if (const CMeshAniData* effect = BurningMesh(*this, 1, 1)) init.m_dwMeshID2[0] = effect->GetMeshID();
    const CMeshAniData* ashesEffect = BurningMesh(*this, 3, 1);
    init.m_dwMeshID2[1] = ashesEffect ? ashesEffect->GetMeshID() : init.m_dwMeshID2[0];
    init.m_byNumMeshs = 2;
    if (const CMeshAniData* third = BurningMesh(*this, 2, 0))
    {
        init.m_dwMeshID[2] = third->GetMeshID();
        init.m_byNumMeshs = 3;
    }

    CSceneObj* remains = CreateObjInScene(2004, m_pScene);
    if (!remains) return E_FAIL;
    const HRESULT hr = remains->Init(&init);
    if (FAILED(hr))
    {
        CObjBuilder::m_pObjBuilder->DeleteObj(remains);
        return hr;
    }
    return m_pScene->AttachObj(remains->GetCRID(), kBurningAttachState);
}
