#include "objects/world/StaticObj.h"

#include <cmath>

#include "brelix/BXArchive.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/world/Cadaver.h"
#include "rules/records/RuleHelpers.h"
#include "system/command/ObjBuilder.h"
#include "system/scene/Scene.h"

namespace
{
constexpr float kTreeTwoPi = 6.2831853f;

// Reads a version byte; versions 1 and below carry three more bytes.
void ReadStaticVersion(CBXArchive& ar)
{
    uint8_t version = 0;
    ar >> version;
    if (version > 1) return;
    uint8_t skipped = 0;
    ar >> skipped >> skipped >> skipped;
}
}  // namespace

CStaticObj::~CStaticObj() = default;

void CStaticObj::Serialize(CBXArchive& ar)
{
    CColumnObj::Serialize(ar);
    if (ar.IsStoring())
        ar << kRecordVersion;
    else
        ReadStaticVersion(ar);
}

const SBoundSphere* CStaticObj::GetBoundSphere() const
{
    const SBoundBox* box = GetBoundBox();
    if (!box || box->IsEmpty()) return CColumnObj::GetBoundSphere();
    static SBoundSphere s_staticSphere;
    s_staticSphere.vCenter = m_vPos;
    s_staticSphere.vCenter.y += (box->vMax.y - box->vMin.y) * 0.5f;
    s_staticSphere.fRadius = 0.3f * (box->vMax.x - box->vMin.x);
    return &s_staticSphere;
}

int CStaticObj::IsCanBeHighLighted(int flag) const
{
    return flag && GetSafeAttrib()->IsHaveFlag(ACTOR_FLAG_HIGHLIGHT) ? 1 : 0;
}

int CStaticObj::CanPutObjSoft(const CColumnObj* obj, float x, float z) const
{
    const float dx = m_HardCircle.x - x, dz = m_HardCircle.z - z;
    return std::sqrt(dx * dx + dz * dz) > GetHardRadius() + obj->GetSoftRadius() ? 1 : 0;
}

int CStaticObj::CanPutObjHard(const CColumnObj* obj, float x, float z) const
{
    const float dx = m_HardCircle.x - x, dz = m_HardCircle.z - z;
    return std::sqrt(dx * dx + dz * dz) > GetHardRadius() + obj->GetHardRadius() ? 1 : 0;
}

HRESULT CStaticObj::BeKilled(DWORD, DWORD)
{
    int mode = 0;
    if (IsBurning())
        mode = 2;
    else if (GetMeshAniData(1, static_cast<ENUM_UNIT_MESHTYPE>(0), 0))
        mode = 1;
    return Die(static_cast<ENUM_UNITDEATHMODE>(mode), 3);
}

HRESULT CStaticObj::Die(ENUM_UNITDEATHMODE mode, uint8_t deadLogicFrames)
{
    if (mode != 2) return CColumnObj::Die(mode, deadLogicFrames);
    Extinguish(0.0f);
    SetLiving(0);
    if (CMeshAni* ani = GetCurrentAni(); ani && ani->IsPlaying()) ani->Stop();
    SetCurrentMeshIndex(3);
    if (CMeshAni* ani = GetCurrentAni(); ani && !ani->IsPlaying())
        ani->Play(GetClockAppTime(), static_cast<ENUM_ANIPLAY_MODE>(0), 1, 0.0f);
    SetNeedUpdateShadow(1);
    return S_OK;
}

HRESULT CStaticObj::CreateBody(ENUM_UNITDEATHMODE mode)
{
    if (mode != 1) return 0;
    CObjBuilder* builder = CObjBuilder::m_pObjBuilder;
    CSceneObj* body = nullptr;
    if (!builder || !m_pScene) return E_FAIL;
    builder->CreateObj(body, 2006, m_pScene->GetSceneIndex());
    if (!body) return E_FAIL;
    STreeCadaverInit init;
    init.m_vPos = m_vPos;
    init.m_fDir = GridDirToAngle(AngleToGridDir(m_fDir));
    init.m_byNumMeshs = 1;
    const CMeshAniData* fallen = GetMeshAniData(1, static_cast<ENUM_UNIT_MESHTYPE>(0), 0);
    init.m_dwMeshID[0] = fallen ? fallen->GetMeshID() : 0xFFFFFFFFu;
    body->Init(&init);
    m_pScene->AttachObj(body->GetCRID(), static_cast<ECurrentState>(2));
    SetNeedUpdateShadow(1);
    return 0;
}

CTree::CTree()
{
    m_nObjType = 1000;
    SetScalingRef(0.8f + static_cast<float>(msvc_rand()) * 0.4f / 32767.0f);
    SetDir(static_cast<float>(msvc_rand()) * kTreeTwoPi / 32767.0f, 1);
}

CTree::~CTree() = default;

HRESULT CTree::Build()
{
    const HRESULT hr = CStaticObj::Build();
    if (SUCCEEDED(hr) && m_nObjType == 1000) return Init(nullptr);
    return hr;
}

void CTree::Release()
{
    CSceneObj::Release();
}

void CTree::Serialize(CBXArchive& ar)
{
    CStaticObj::Serialize(ar);
    if (ar.IsStoring())
        ar << kRecordVersion;
    else
        ReadStaticVersion(ar);
}

HRESULT CTree::Init(SSceneObjInit* init)
{
    const HRESULT hr = CSceneObj::Init(init);
    if (!dynamic_cast<STreeInit*>(init)) SetStopLogic(1);
    if (CMeshAni* ani = GetCurrentAni()) ani->Play(GetClockAppTime(), static_cast<ENUM_ANIPLAY_MODE>(3), 1, 0.0f);
    return hr;
}
