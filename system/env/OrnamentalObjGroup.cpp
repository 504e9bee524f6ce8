#include "system/env/OrnamentalObjGroup.h"

#include <algorithm>
#include <new>

#include "brelix/BXArchive.h"
#include "system/actor/ActorLib.h"
#include "system/camera/GameEye.h"
#include "system/command/CRIDTable.h"
#include "system/config/SystemConfig.h"
#include "system/env/OrnamentalObj.h"
#include "system/input/Checker.h"
#include "system/scene/Scene.h"
#include "system/scene/map/GameMap.h"
#include "win32/carchive.h"

SBirdsAttribEx SBirdsAttribEx::OfKind(int kind, float gs)
{
    SBirdsAttribEx p;
    switch (kind)
    {
        case 1:
            p.m_nAniBank = 2;
            p.m_fMinActTime = 2.0f, p.m_fMaxActTime = 4.0f, p.m_fMaxHeight = 5.0f;
            p.m_fMinTurnRate = -1.22f, p.m_fMaxTurnRate = 1.22f, p.m_fAttitudeTime = 1.0f, p.m_fSteerTime = 1.0f;
            p.m_fDivePitch = -0.52f, p.m_fLowPitch = -0.35f, p.m_fHighPitch = 0.35f, p.m_fClimbPitch = 0.52f;
            p.m_fSpeedRange = gs;
            break;
        case 2:
            p.m_nAniDive = 2, p.m_nAniDescend = 2, p.m_nAniBank = 2;
            p.m_fMinActTime = 3.0f, p.m_fMaxActTime = 4.0f, p.m_fMaxHeight = 7.0f;
            p.m_fMinTurnRate = -0.87f, p.m_fMaxTurnRate = 0.87f, p.m_fAttitudeTime = 1.0f, p.m_fSteerTime = 1.0f;
            p.m_fDivePitch = -0.7f, p.m_fLowPitch = -0.35f, p.m_fHighPitch = 0.35f, p.m_fClimbPitch = 0.7f;
            p.m_fSpeedRange = gs;
            break;
        default:  // kind 0, and the kinds without values of their own
            p.m_nAniClimb = 3, p.m_nAniDive = 4, p.m_nAniRise = 1, p.m_nAniDescend = 4, p.m_nAniBank = 4;
            p.m_fMinActTime = 3.0f, p.m_fMaxActTime = 7.0f, p.m_fMaxHeight = 50.0f;
            p.m_fMinTurnRate = -0.52f, p.m_fMaxTurnRate = 0.52f, p.m_fAttitudeTime = 3.0f, p.m_fSteerTime = 3.0f;
            p.m_fDivePitch = -0.52f, p.m_fLowPitch = -0.17f, p.m_fHighPitch = 0.17f, p.m_fClimbPitch = 0.52f;
            p.m_fSpeedRange = gs * 0.5f;
            break;
    }
    return p;
}

SFishAttribEx SFishAttribEx::Make(float gs)
{
    SFishAttribEx p;
    p.m_fSpeedRange = gs;
    return p;
}

COrnamentalObjGroup::COrnamentalObjGroup()
{
    D3DXMatrixIdentity(&m_matPos);
}

COrnamentalObjGroup::~COrnamentalObjGroup()
{
    DestroyObjs();
}

void COrnamentalObjGroup::DestroyObjs()
{
    for (COrnamentalObj* obj : m_vObjs)
        if (obj) obj->Destroy();
    m_vObjs.clear();
}

void COrnamentalObjGroup::Release()
{
    DestroyObjs();
}

HRESULT COrnamentalObjGroup::FrameMove()
{
    for (COrnamentalObj* obj : m_vObjs)
        if (obj && IsObjVisible(obj)) obj->FrameMove();
    return 0;
}

HRESULT COrnamentalObjGroup::Render(IDirect3DDevice8* device)
{
    for (COrnamentalObj* obj : m_vObjs)
        if (obj && IsObjVisible(obj)) obj->Render(device);
    return 0;
}

int COrnamentalObjGroup::IsObjVisible(COrnamentalObj* obj)
{
    const CChecker* checker = CChecker::GetChecker();
    const CSceneObj* player = checker ? checker->GetCurrentPlayer() : nullptr;
    if (!obj || !player) return 0;
    if (const CGameEye* eye = CGameEye::GetEye())
    {
        const D3DXVECTOR3 to = *obj->GetPos() - *player->GetPos();
        const D3DXVECTOR3 view = eye->GetViewDir();
        if (!(D3DXVec3Dot(&to, &view) > 0.0f)) return 0;
    }
    const float r = GetVisibleRangeSq();
    return r * r > player->GetDistSq(obj->GetPos()) ? 1 : 0;
}

float COrnamentalObjGroup::GetVisibleRangeSq()
{
    return g_CfgMirvane.m_UI.ui_VisibleRangeMax;
}

void COrnamentalObjGroup::PlaceAt(float y)
{
    D3DXMatrixTranslation(&m_matPos, m_Attrib.m_fPosX, y, m_Attrib.m_fPosZ);
    m_vPos = D3DXVECTOR3(m_Attrib.m_fPosX, y, m_Attrib.m_fPosZ);
    m_bPosCorrected = 1;
}

void COrnamentalObjGroup::CorrectPos(CScene* scene)
{
    CGameMap* map = scene ? scene->GetMap() : nullptr;
    if (!map) return;
    PlaceAt(map->GetAltitude(m_Attrib.m_fPosX, m_Attrib.m_fPosZ, 0) + m_Attrib.m_fHeight);
}

template <class Ar>
void COrnamentalObjGroup::SerializeRecord(Ar& ar)
{
    COrnamentalObjGroupAttrib& a = m_Attrib;
    if (ar.IsStoring())
    {
        ar << kVersion << a.m_fPosX << a.m_fPosZ << a.m_fHeight << uint32_t{a.m_dwActorID} << a.m_fRadius << a.m_fSpeed
           << a.m_nNumObjs << a.m_fMinScale << a.m_fMaxScale;
        return;
    }
    ar >> a.m_nVersion >> a.m_fPosX >> a.m_fPosZ >> a.m_fHeight >> a.m_dwActorID >> a.m_fRadius >> a.m_fSpeed >>
        a.m_nNumObjs;
    if (a.m_nVersion != 0) ar >> a.m_fMinScale >> a.m_fMaxScale;
    a.m_nNumObjs = std::clamp<int32_t>(a.m_nNumObjs, 0, kMaxObjs);
    m_vPos = D3DXVECTOR3(a.m_fPosX, a.m_fHeight, a.m_fPosZ);
}

void COrnamentalObjGroup::Serialize(CBXArchive& ar)
{
    SerializeRecord(ar);
}

void COrnamentalObjGroup::Serialize(CArchive& ar)
{
    SerializeRecord(ar);
}

template <class Make>
void COrnamentalObjGroup::MakeObjs(Make make)
{
    DestroyObjs();
    CActorLib* lib = CActorLib::GetActorLib();
    SActorAttrib* attrib = lib ? lib->GetSafeActorAttrib(m_Attrib.m_dwActorID) : nullptr;
    if (!attrib) return;
    m_vObjs.reserve(static_cast<size_t>(m_Attrib.m_nNumObjs));
    for (int32_t i = 0; i < m_Attrib.m_nNumObjs; ++i)
    {
        COrnamentalObj* obj = make();
        if (!obj) break;
        m_vObjs.push_back(obj);
        g_CRTable.AddCmdReceiver_TypeClient_GenID(obj);
        obj->Build();
        obj->SetAttrib(attrib);
        obj->OnMeshAniStoped();
    }
}

// --- birds

void CBirdsGroup::Release()
{
    m_pAttribEx.reset();
    COrnamentalObjGroup::Release();
}

HRESULT CBirdsGroup::LogicFrame(CScene* scene)
{
    for (COrnamentalObj* obj : m_vObjs)
        if (obj) obj->LogicFrame(scene);
    return 0;
}

float CBirdsGroup::GetVisibleRangeSq()
{
    return m_eBirdKind == 1 || m_eBirdKind == 2 ? 150.0f : COrnamentalObjGroup::GetVisibleRangeSq();
}

void CBirdsGroup::CorrectPos(CScene* scene)
{
    CGameMap* map = scene ? scene->GetMap() : nullptr;
    if (!map) return;
    COrnamentalObjGroup::CorrectPos(scene);
    const float w = map->GetAltitude(m_Attrib.m_fPosX, m_Attrib.m_fPosZ, 1) -
                    map->GetAltitude(m_Attrib.m_fPosX, m_Attrib.m_fPosZ, 0);
    const float d = m_Attrib.m_fHeight - w;
    if (SBirdsAttribEx* p = GetPreset())
    {
        p->m_fMinGroundHeight = d;
        p->m_fMaxHeight += d;
    }
}

void CBirdsGroup::Initialize()
{
    SetAttribEx(new SBirdsAttribEx(SBirdsAttribEx::OfKind(m_eBirdKind, m_Attrib.m_fSpeed)));
    MakeObjs([this]() -> COrnamentalObj* { return new (std::nothrow) COrnamentalBird(this); });
}

template <class Ar>
void CBirdsGroup::SerializeBirds(Ar& ar)
{
    SerializeRecord(ar);
    if (ar.IsStoring())
    {
        ar << int32_t{m_eBirdKind};
        return;
    }
    ar >> m_eBirdKind;
    Initialize();
}

void CBirdsGroup::Serialize(CBXArchive& ar)
{
    SerializeBirds(ar);
}

void CBirdsGroup::Serialize(CArchive& ar)
{
    SerializeBirds(ar);
}

// --- fish

void CFishGroup::Release()
{
    m_pAttribEx.reset();
    COrnamentalObjGroup::Release();
}

HRESULT CFishGroup::LogicFrame(CScene* scene)
{
    for (COrnamentalObj* obj : m_vObjs)
        if (obj) obj->LogicFrame(scene);
    return 0;
}

void CFishGroup::CorrectPos(CScene* scene)
{
    CGameMap* map = scene ? scene->GetMap() : nullptr;
    if (!map) return;
    if (m_Attrib.m_nVersion > 0)
        PlaceAt(map->GetAltitude(m_Attrib.m_fPosX, m_Attrib.m_fPosZ, 1) - m_Attrib.m_fHeight);
    else
        PlaceAt(map->GetAltitude(m_Attrib.m_fPosX, m_Attrib.m_fPosZ, 0) + m_Attrib.m_fHeight);
}

void CFishGroup::Initialize()
{
    SetAttribEx(new SFishAttribEx(SFishAttribEx::Make(m_Attrib.m_fSpeed)));
    MakeObjs([this]() -> COrnamentalObj* { return new (std::nothrow) COrnamentalFish(this); });
}

template <class Ar>
void CFishGroup::SerializeFish(Ar& ar)
{
    SerializeRecord(ar);
    if (!ar.IsStoring()) Initialize();
}

void CFishGroup::Serialize(CBXArchive& ar)
{
    SerializeFish(ar);
}

void CFishGroup::Serialize(CArchive& ar)
{
    SerializeFish(ar);
}
