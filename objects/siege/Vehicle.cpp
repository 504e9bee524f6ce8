#include "objects/siege/Vehicle.h"

#include <cmath>

#include "brelix/BXArchive.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/world/Cadaver.h"
#include "objects/world/Dust.h"
#include "objects/world/SurfaceObj.h"
#include "rules/records/RuleHelpers.h"
#include "system/actor/ActorAttrib.h"
#include "system/command/CommandCache.h"
#include "system/command/ObjBuilder.h"
#include "system/env/RandIntBetween.h"
#include "system/scene/Scene.h"
#include "system/scene/map/GameMap.h"

namespace
{
constexpr float kVehicleFullTurn = 6.2831855f;
constexpr float kTrackLift = 0.2f;
constexpr uint8_t kNoTrackGround = 6;
constexpr uint8_t kPlainTrackGround = 3;
constexpr DWORD kVehicleDeployCmd = 174;
constexpr ECurrentState kVehicleAttachState = static_cast<ECurrentState>(2);
}  // namespace

CVehicle::CVehicle()
{
    CalcFourWheelPos();
}

CVehicle::~CVehicle() = default;

HRESULT CVehicle::Init(SSceneObjInit* init)
{
    const HRESULT hr = CBattleUnit::Init(init);
    if (FAILED(hr)) return hr;
    m_ExpandPara.m_fAngle = 0.0f;
    m_ExpandPara.m_vPos = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    m_ExpandPara.m_nType = 0;
    m_ExpandPara.m_dwTargetCRID = 0xFFFFFFFFu;
    m_ExpandPara.m_nTargetMUX = 0;
    m_ExpandPara.m_nTargetMUZ = 0;
    m_Speciality.m_nExpandKind = 0;
    m_Speciality.m_bCanExpand = 0;
    m_Speciality.m_bHaveFirePos = 0;
    m_Speciality.m_nTrackMeshID = -1;
    m_Speciality.m_nReserved = 0;
    m_Speciality.m_fExpandOffset = 0.0f;
    m_Speciality.m_byFlag = 1;
    if (CMeshAni* ani = GetCurrentAni()) ani->Stop();
    return hr;
}

void CVehicle::CalcFourWheelPos()
{
    const D3DXVECTOR3& o = m_Speciality.m_vWheelOrigin;
    const float l = m_Speciality.m_fWheelLength;
    const float w = m_Speciality.m_fWheelWidth;
    m_vWheel[0] = o;
    m_vWheel[1] = D3DXVECTOR3(o.x + l, o.y, o.z);
    m_vWheel[2] = D3DXVECTOR3(o.x, o.y, o.z + w);
    m_vWheel[3] = D3DXVECTOR3(o.x + l, o.y, o.z + w);
}

void CVehicle::ApplyRootMatrx()
{
    float dir = std::fmod(m_fDir, kVehicleFullTurn);
    if (dir < 0.0f) dir += kVehicleFullTurn;
    if (!(dir >= 0.0f && dir < kVehicleFullTurn)) dir = 0.0f;
    m_fDir = dir;
    D3DXMATRIX turn, pitch, roll, tilt, scale, move;
    D3DXMatrixRotationY(&turn, dir);
    D3DXMatrixRotationX(&pitch, m_fPitch);
    D3DXMatrixRotationZ(&roll, m_fRoll);
    D3DXMatrixMultiply(&tilt, &pitch, &roll);
    const float s = GetRealScaling();
    D3DXMatrixScaling(&scale, s, s, s);
    D3DXMatrixTranslation(&move, m_vPos.x, m_vPos.y, m_vPos.z);
    D3DXMATRIX root;
    D3DXMatrixMultiply(&root, &turn, &tilt);
    D3DXMatrixMultiply(&root, &root, &scale);
    D3DXMatrixMultiply(&root, &root, &move);
    m_matRoot = root;
    UpdateBoundBox();
}

void CVehicle::ChangePosition(float x, float z, int updatePath)
{
    CBattleUnit::ChangePosition(x, z, updatePath);
    if (m_nTrackCounter == 0) GenTrack();
    m_nTrackCounter = (m_nTrackCounter + 1) % kTrackEvery;
}

void CVehicle::GenTrack()
{
    if (!m_pScene || m_Speciality.m_nTrackMeshID == -1) return;
    D3DXMATRIX turn;
    D3DXMatrixRotationY(&turn, m_fDir);
    D3DXVECTOR3 points[2];
    for (int i = 0; i < 2; ++i)
    {
        D3DXVec3TransformCoord(&points[i], &m_vWheel[i], &turn);
        points[i] += m_vPos;
    }
    if (m_pGameMap)
    {
        const SMapUnitEx* unit = m_pGameMap->GetSafeMU(points[1].x, points[1].z);
        const uint8_t ground = unit ? unit->GetGroundTypeID() : 0;
        if (ground == kNoTrackGround) return;
        if (ground == kPlainTrackGround) m_Speciality.m_nTrackMeshID = 0;
    }
    for (const D3DXVECTOR3& point : points)
    {
        if (RandIntBetween(0, 100) > 40) continue;
        CSceneObj* spot = CreateObjInScene(2000, m_pScene);
        if (!spot) return;
        SSurfaceObjInit init;
        init.m_vPos = D3DXVECTOR3(point.x, point.y + kTrackLift, point.z);
        init.m_fDir = m_fDir;
        init.m_byNumMeshs = 1;
        init.m_dwMeshID2[0] = static_cast<uint32_t>(m_Speciality.m_nTrackMeshID);
        init.m_byMeshIndex = 0;
        init.m_byAutoDieAfterMeshAni = 1;
        spot->Init(&init);
        m_pScene->AttachObj(spot->GetCRID(), kVehicleAttachState);
    }
}

void CVehicle::SetStopAni()
{
    if (IsDoingAttack()) return;
    if (m_byCurrentMeshIndex != 0)
    {
        if (CMeshAni* ani = GetCurrentAni()) ani->Stop();
        SetCurrentMeshIndex(0);
    }
    if (CMeshAni* ani = GetCurrentAni()) ani->Stop();
    SetDynamicStateChanged(0);
}

void CVehicle::SetMovingAni()
{
    if (IsDoingAttack()) return;
    if (m_byCurrentMeshIndex != 0)
    {
        if (CMeshAni* ani = GetCurrentAni()) ani->Stop();
        SetCurrentMeshIndex(0);
        if (CMeshAni* ani = GetCurrentAni())
        {
            ani->SetSpeed(GetRealSpeed());
            ani->Play(GetClockAppTime(), ANIPLAY_LOOP, 0, 0.0f);
        }
    }
    else if (CMeshAni* ani = GetCurrentAni(); ani && (!ani->IsPlaying() || ani->GetPlayMode() != ANIPLAY_LOOP))
    {
        ani->SetSpeed(GetRealSpeed());
        ani->Play(GetClockAppTime(), ANIPLAY_LOOP, 1, ani->GetPos());
    }
    SetDynamicStateChanged(0);
}

HRESULT CVehicle::LogicFrame()
{
    const HRESULT hr = CDynamicObj::LogicFrame();
    if (FAILED(hr)) return hr;
    if (IsLiving() && m_pCmdCache && m_pCmdCache->GetDoingCmdID() == kVehicleDeployCmd) DoingExpand();
    return hr;
}

int CVehicle::TryExpand(DWORD, D3DXVECTOR3, CGamePath*, D3DXVECTOR3*)
{
    return 0;
}

int CVehicle::ExpandMeshSlot(int type) const
{
    if (type < 0 || type > 2) return -1;
    const int slot = kFirstExpandMeshSlot + type;
    return GetMeshAni(slot) ? slot : -1;
}

HRESULT CVehicle::Expand(int expand, int type, unsigned long, float angle, CGamePath* path, const D3DXVECTOR3* pos)
{
    if (IsInExpanding()) return 0;
    if (expand && path && pos)
    {
        StartExpandAction();
        MoveTo(pos->x, pos->z, angle, nullptr, path, 0);
        m_ExpandPara.m_fAngle = angle;
        m_ExpandPara.m_vPos = *pos;
        m_ExpandPara.m_nType = type;
        return 0;
    }
    StopExpandAction();
    if (CMeshAni* ani = GetCurrentAni()) ani->Stop();
    const int slot = ExpandMeshSlot(type);
    if (slot < 0)
    {
        if (expand) InExpanding(1);
        OnMeshAniStoped();
        return 1;
    }
    SetCurrentMeshIndex(static_cast<uint8_t>(slot));
    CMeshAni* ani = GetCurrentAni();
    if (expand)
    {
        InExpanding(1);
        ani->Play(GetClockAppTime(), ANIPLAY_ONCE, 0, 0.0f);
    }
    else
        ani->Play(GetClockAppTime(), ANIPLAY_ONCE_BACKWARD, 0, 0.0f);
    return 1;
}

HRESULT CVehicle::DoingExpand()
{
    if (IsInExpanding() || !IsDoingExpandAction() || IsMoving() || !(m_CurMU == m_DestMU)) return 0;
    if (m_CurMU.x == m_ExpandPara.m_nTargetMUX && m_CurMU.z == m_ExpandPara.m_nTargetMUZ)
    {
        Expand(1, m_ExpandPara.m_nType, 0, m_ExpandPara.m_fAngle, nullptr, nullptr);
        SetRooted(1);
        return 0;
    }
    float x = m_ExpandPara.m_vPos.x;
    float z = m_ExpandPara.m_vPos.z;
    const ENUM_GRIDOBJ_DIR dir = AngleToGridDir(m_ExpandPara.m_fAngle);
    if (dir == GRIDOBJ_DIR_2) z += m_Speciality.m_fExpandOffset;
    if (dir == GRIDOBJ_DIR_3) x += m_Speciality.m_fExpandOffset;
    MoveTo(x, z, m_ExpandPara.m_fAngle, nullptr, nullptr, 0);
    return 0;
}

void CVehicle::OnMeshAniStoped()
{
    if (IsInExpanding()) FinishedCurrentCachedCmd();
}

HRESULT CVehicle::CreateBody(ENUM_UNITDEATHMODE)
{
    const SActorAttrib* attrib = GetSafeAttrib();
    const uint32_t deadMain = attrib->GetMeshID(kDeadMeshSlot, 0);
    const uint32_t deadEffect = attrib->GetMeshID(kDeadMeshSlot, 1);
    if (GetNumMeshs() <= kDeadMeshSlot || (deadMain == 0xFFFFFFFFu && deadEffect == 0xFFFFFFFFu)) return E_FAIL;
    CSceneObj* cadaver = CreateObjInScene(2005, m_pScene);
    if (!cadaver) return E_FAIL;
    SVehicleCadaverInit init;
    init.m_vPos = m_vPos;
    init.m_fDir = m_fDir;
    init.m_fSinkSpeed = 0.1f;
    init.m_fSinkDepth = 1.0f;
    init.m_dwUnused = GetIndicateColor();
    init.m_byNumMeshs = 2;
    for (int i = 0; i < 2; ++i)
    {
        init.m_dwMeshID[i] = deadMain;
        init.m_dwMeshID2[i] = deadEffect;
    }
    if (GetNumMeshs() > kCadaverExtraMeshSlot)
    {
        init.m_dwMeshID[2] = attrib->GetMeshID(kCadaverExtraMeshSlot, 0);
        init.m_byNumMeshs = 3;
    }
    init.m_byAutoDieAfterMeshAni = 1;
    const HRESULT hr = cadaver->Init(&init);
    m_pScene->AttachObj(cadaver->GetCRID(), kVehicleAttachState);
    if (CSceneObj* dust = CreateObjInScene(2001, m_pScene))
    {
        SDustInit dustInit;
        dustInit.m_vPos = m_vPos;
        dustInit.m_fScalingRef = RandFloatBetween(3.0f, 5.0f);
        dustInit.m_nGhostObjType = 1;
        dustInit.m_byNumMeshs = 1;
        dustInit.m_dwMeshID2[0] = 0;
        dustInit.m_byAutoDieAfterMeshAni = 1;
        dustInit.m_dwFollowedCRID = cadaver->GetCRID();
        dust->Init(&dustInit);
        m_pScene->AttachObj(dust->GetCRID(), kVehicleAttachState);
    }
    return hr;
}

void CVehicle::Serialize(CBXArchive& ar)
{
    CBattleUnit::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion << m_Speciality.m_nExpandKind << m_Speciality.m_bCanExpand << m_Speciality.m_bHaveFirePos
           << static_cast<uint32_t>(m_Speciality.m_nTrackMeshID) << m_Speciality.m_fWheelLength
           << m_Speciality.m_fWheelWidth;
        return;
    }
    // Read aside: a record cut short leaves the vehicle as it was.
    SVehicleSpeciality read = m_Speciality;
    uint32_t version = 0;
    ar >> version;
    if (version >= 2) ar >> read.m_nExpandKind >> read.m_bCanExpand >> read.m_bHaveFirePos;
    if (version >= 3)
    {
        uint32_t track = 0;
        ar >> track >> read.m_fWheelLength >> read.m_fWheelWidth;
        read.m_nTrackMeshID = static_cast<int32_t>(track);
    }
    m_Speciality = read;
    CalcFourWheelPos();
}

HRESULT CVehicle::BuildThenInit()
{
    const HRESULT hr = CBattleUnit::Build();
    if (FAILED(hr)) return hr;
    return Init(nullptr);
}

void CVehicle::SetWheelFrame(float length, float width)
{
    m_Speciality.m_fWheelLength = length;
    m_Speciality.m_fWheelWidth = width;
    m_Speciality.m_nTrackMeshID = 0;
    CalcFourWheelPos();
}

void CVehicle::SetExpandFrame(const D3DXVECTOR3& wheelOrigin, int kind)
{
    m_Speciality.m_vWheelOrigin = wheelOrigin;
    m_Speciality.m_nExpandKind = kind;
    m_Speciality.m_bCanExpand = 1;
    m_Speciality.m_fExpandOffset = 2.0f;
}
