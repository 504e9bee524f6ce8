// The dynamic object's data, states, commands and per-frame movement.
#include "objects/core/DynamicObj.h"

#include <cmath>
#include <cstring>

#include "brelix/BXArchive.h"
#include "brelix/TrigTable.h"
#include "objects/battle/BattleUnit.h"
#include "objects/core/GameObjFunctions.h"
#include "rules/front/KVObject.h"
#include "rules/records/RuleHelpers.h"
#include "system/actor/ActorAttrib.h"
#include "system/actor/GraphicEffectPlayer.h"
#include "system/command/CommandCache.h"
#include "system/core/MathFunctions.h"
#include "system/input/Checker.h"
#include "system/scene/map/GameMap.h"

uint32_t CDynamicObj::s_dwServerDynamicCount = 0;

namespace
{
constexpr float kDynPi = 3.14159265f;
constexpr float kDynTwoPi = 6.2831855f;
}  // namespace

CDynamicObj::CDynamicObj()
{
    if (IsServer())
    {
        m_dwLogicSlot = s_dwServerDynamicCount++ % 16u;
        m_fWatchTimer = 2.0f;
    }
}

CDynamicObj::~CDynamicObj()
{
    m_listNotifyPlayer.clear();
    m_Path.RemoveAll();
    m_Way.RemoveAll();
    m_listSceneZone.clear();
    delete m_pSceneZone;
    ReleaseMoveEffectInWater();
}

void CDynamicObj::TerminateCurrentCachedCmd()
{
    if (!IsIdle()) OnAbortMove();
    CColumnObj::TerminateCurrentCachedCmd();
}

HRESULT CDynamicObj::Build()
{
    const HRESULT hr = CColumnObj::Build();
    if (FAILED(hr)) return hr;
    if (IsPlayerObj()) SetWalking(0);
    SetStopLogic(0);
    SetFreshCreate(1);
    return hr;
}

void CDynamicObj::Release()
{
    ReleaseMoveEffectInWater();
    CColumnObj::Release();
    m_BoundMUInfo.Reset();
    m_fRealSpeed = m_Pedestal.m_fSpeed1;
    SetDynamicState(kStateIdle);
    m_fWaitStartTime = 0.0f;
    m_byWaitCount = m_byReSearchCount = m_byForwardCount = 0;
    m_dwForwardTargetID = 0xFFFFFFFFu;
    m_eForwardMode = DOFM_STRAIGHT;
    m_fDestY = 0.0f;
    m_fDestDir = -1.0f;
    m_fTargetDir = 0.0f;
    m_DestPos = VANTORPOINT2(1.0f, 1.0f);
    m_NextPos = VANTORPOINT2(1.0f, 1.0f);
    m_DestMU = m_CurMU = m_LastMU = m_NextMU = SDynamicObjMU();
    m_fCurY = 0.0f;
}

void CDynamicObj::Serialize(CBXArchive& ar)
{
    CColumnObj::Serialize(ar);
    const float now = GetClockAppTime();
    if (ar.IsStoring())
    {
        ar << kRecordVersion << m_nDynamicState << m_nPrevDynamicState << m_wDynamicFlag;
        m_Path.Serialize(ar);
        ar << m_nPathIndex << m_nWayIndex << (now - m_fStopTime) << (now - m_fWaitStartTime) << m_byWaitCount
           << m_byReSearchCount << m_byForwardCount << m_dwForwardTargetID << static_cast<int32_t>(m_eForwardMode);
        ar << m_fDestY << m_fDestDir << m_fTargetDir << m_DestPos.x << m_DestPos.z << m_NextPos.x << m_NextPos.z;
        ar << m_DestMU.x << m_DestMU.z << m_LastMU.x << m_LastMU.z << m_NextMU.x << m_NextMU.z;
        return;
    }
    // Everything is read first: a record cut short leaves the object as it was.
    uint32_t version = 0;
    int32_t state = 0, prevState = 0, pathIndex = 0, wayIndex = 0, mode = 0;
    uint16_t flags = 0;
    float stopAge = 0.0f, waitAge = 0.0f;
    uint8_t waits = 0, searches = 0, forwards = 0;
    uint32_t forwardTarget = 0;
    float f[7] = {};
    SDynamicObjMU dest, last, next;
    CGamePath path;
    ar >> version >> state >> prevState;
    if (version < 5)
    {
        uint8_t low = 0;
        ar >> low;
        flags = low;
    }
    else
    {
        ar >> flags;
    }
    path.Serialize(ar);
    ar >> pathIndex >> wayIndex >> stopAge >> waitAge >> waits >> searches;
    if (version > 1) ar >> forwards;
    if (version == 3)
    {
        uint16_t extra = 0;
        ar >> extra;
    }
    ar >> forwardTarget >> mode;
    for (float& v : f) ar >> v;
    ar >> dest.x >> dest.z >> last.x >> last.z >> next.x >> next.z;

    bool finite = true;
    for (float v : f) finite = finite && std::isfinite(v);
    if (state < 0 || state > 3 || prevState < 0 || prevState > 3 || !finite) return;  // a record no writer made
    m_nDynamicState = state;
    m_nPrevDynamicState = prevState;
    m_wDynamicFlag = flags;
    path.Clone(m_Path);
    m_nPathIndex = pathIndex;
    m_nWayIndex = wayIndex;
    m_fStopTime = now - stopAge;
    m_fWaitStartTime = now - waitAge;
    m_byWaitCount = waits;
    m_byReSearchCount = searches;
    m_byForwardCount = forwards;
    m_dwForwardTargetID = forwardTarget;
    m_eForwardMode = mode >= 0 && mode <= 2 ? static_cast<ENUM_DYNAMICOBJ_FORWARD_MODE>(mode) : DOFM_STRAIGHT;
    m_fDestY = f[0];
    m_fDestDir = f[1];
    m_fTargetDir = f[2];
    m_DestPos = VANTORPOINT2(f[3], f[4]);
    m_NextPos = VANTORPOINT2(f[5], f[6]);
    m_DestMU = dest;
    m_LastMU = last;
    m_NextMU = next;
    UpdateCurrentPos();
    if (IsIdle()) OnArrived();
}

HRESULT CDynamicObj::Init(SSceneObjInit* init)
{
    const HRESULT hr = CColumnObj::Init(init);
    if (!dynamic_cast<SDynamicObjInit*>(init))
    {
        m_fTargetDir = 0.0f;
        m_fCurY = 0.0f;
        m_SoftCircle.x = m_vPos.x;
        m_SoftCircle.z = m_vPos.z;
        SetCircleRadius(m_SoftCircle, GetSafeAttrib()->m_fCircleRadius * GetRealScaling());
        OnArrived();
    }
    m_fRealSpeed = m_Pedestal.m_fSpeed1;
    return hr;
}

void CDynamicObj::OnKvObjectAttached()
{
    CColumnObj::OnKvObjectAttached();
    CKVObject* kv = GetKVObject();
    if (!kv)
    {
        m_fVisualRange = m_fAntiNationRange = -1.0f;
        SetLawman(0);
        return;
    }
    m_Pedestal.InitFromKvObject(kv);
    m_fVisualRange = kv->GetFloat(23);
    m_fAntiNationRange = kv->GetFloat(126);
    SetLawman(kv->GetInt(108) == 1);
}

void CDynamicObj::SetLastServerPos(float x, float y, float z)
{
    m_vLastServerPos = D3DXVECTOR3(x, y, z);
}

int CDynamicObj::GetArmorSoundType() const
{
    return m_pAttrib ? m_pAttrib->m_nArmorSoundType : -1;
}

int CDynamicObj::GetShoesSoundType() const
{
    return m_pAttrib ? m_pAttrib->m_nShoesSoundType : -1;
}

void CDynamicObj::UpdateColumn()
{
    m_HardCircle.x = m_SoftCircle.x = m_vPos.x;
    m_HardCircle.z = m_SoftCircle.z = m_vPos.z;
    UpdateColumnRadius();
}

void CDynamicObj::UpdateColumnRadius()
{
    const SActorAttrib* attrib = GetSafeAttrib();
    SetCircleRadius(m_HardCircle, attrib->m_fColumnRadius * GetRealScaling());
    SetCircleRadius(m_SoftCircle, attrib->m_fCircleRadius * GetRealScaling());
}

void CDynamicObj::BeKilled(DWORD, DWORD)
{
    if (IsBurning() || IsBattleUnit()) Die(static_cast<ENUM_UNITDEATHMODE>(2), 3);
}

void CDynamicObj::OnMeshAniStoped()
{
    if (IsMoving())
        SetMovingAni();
    else
        SetStopAni();
}

int CDynamicObj::IsTalking() const
{
    if (!IsServer()) return DynFlag(8);
    const CKVObject* kv = GetKVObject();
    return kv && kv->GetInt(57) > 0 ? 1 : 0;
}

int CDynamicObj::IsHide() const
{
    if (!IsServer()) return DynFlag(12);
    const CKVObject* kv = GetKVObject();
    return kv && kv->GetInt(112) > 0 ? 1 : 0;
}

// --- running and speed

void CDynamicObj::SetRunning(int run)
{
    if (IsRunning() == (run ? 1 : 0)) return;
    SetWalking(!run);
    if (!IsServer()) OnChangeRunning();
}

void CDynamicObj::SetPlayerRunning(int run)
{
    if (run)
    {
        SetRunState(1);
        SetRunning(!IsTired());
    }
    else
    {
        SetRunState(0);
        SetRunning(0);
    }
    m_bPlayerRunning = run;
}

void CDynamicObj::UpdateRealSpeed(const SMapUnitEx* unit, float)
{
    CGameMap* map = GetGameMap();
    if (!unit && (!map || !map->GetSafeMU(m_vPos.x, m_vPos.z)))
    {
        ApplyRealSpeedToMovingAni();
        return;
    }
    CKVObject* kv = GetKVObject();
    if (IsServer() && kv)
    {
        int running = kv->GetInt(50);
        if (IsPlayerObj())
        {
            const int tired = kv->GetInt(55) ? 1 : 0;
            if (tired != IsTired())
            {
                SetTired(tired);
                ChangeProp(37);
            }
            running = running && !tired;
        }
        if ((running ? 1 : 0) != m_bPlayerRunning)
        {
            SetPlayerRunning(running ? 1 : 0);
            ChangeProp(34);
        }
    }
    m_fRealSpeed = IsWalking() ? m_Pedestal.m_fSpeed0 : m_Pedestal.m_fSpeed1;
    ApplyRealSpeedToMovingAni();
}

void CDynamicObj::ApplyRealSpeedToMovingAni()
{
    if (!IsMoving()) return;
    CMeshAni* ani = GetCurrentAni();
    if (!ani) return;
    if (std::fabs(ani->GetSpeed() - m_fRealSpeed) > 0.01f) ani->SetSpeed(m_fRealSpeed);
}

// --- states

void CDynamicObj::SetDynamicState(int state)
{
    m_nPrevDynamicState = m_nDynamicState;
    m_nDynamicState = state;
    switch (state)
    {
        case kStateIdle:
            if (m_nPrevDynamicState != kStateIdle) m_fStopTime = GetClockAppTime();
            m_eForwardMode = DOFM_STRAIGHT;
            m_dwForwardTargetID = 0xFFFFFFFFu;
            m_byWaitCount = 0;
            m_Path.RemoveAll();
            m_Way.RemoveAll();
            UpdateColumn();
            SetCheckPos(1);
            break;
        case kStateMoving:
            m_LastMU = m_CurMU;
            if (m_nPrevDynamicState != kStateTurning && m_nPrevDynamicState != kStateWaiting) m_NextMU = m_CurMU;
            m_BoundMUInfo.Reset();
            break;
        case kStateWaiting:
            m_fWaitStartTime = GetClockAppTime();
            ++m_byWaitCount;
            UpdateColumn();
            break;
        default:
            break;
    }
    if (m_nDynamicState != m_nPrevDynamicState)
    {
        SetDynamicStateChanged(1);
        if (IsServer())
            if (CKVObject* kv = GetKVObject()) kv->SetInt(54, IsMoving());
    }
}

void CDynamicObj::UpdateCurrentPos()
{
    m_CurMU.x = FloorToInt(m_vPos.x);
    m_CurMU.z = FloorToInt(m_vPos.z);
}

int CDynamicObj::CheckArrivedPos() const
{
    const float dx = m_DestPos.x - m_vPos.x, dz = m_DestPos.z - m_vPos.z;
    return m_DestMU == m_CurMU && dx * dx + dz * dz < 0.04f ? 1 : 0;
}

void CDynamicObj::SetNextPos(int x, int z, int clamp)
{
    if (clamp)
        if (const CGameMap* map = GetGameMap())
        {
            const int cols = static_cast<int>(map->GetData().m_dwUnitCols);
            x = x < 0 ? 0 : (x >= cols ? cols - 1 : x);
            z = z < 0 ? 0 : (z >= cols ? cols - 1 : z);
        }
    m_NextMU = {x, z};
    m_NextPos = VANTORPOINT2(x + 0.5f, z + 0.5f);
}

void CDynamicObj::SetNextPosToCurrent()
{
    m_NextMU = m_CurMU;
    m_NextPos = VANTORPOINT2(m_vPos.x, m_vPos.z);
}

void CDynamicObj::SetNextPosToDest()
{
    m_NextMU = m_DestMU;
    m_NextPos = m_DestPos;
}

void CDynamicObj::UpdateNextPos()
{
    SPathNode* node = m_Path.GetCount() > 0 ? m_Path.GetNode(m_nPathIndex) : nullptr;
    if (!node)
    {
        if (UpdatePath()) return;
        m_nPathIndex = m_Path.GetCount();
        SetNextPosToDest();
        m_fTargetDir = NormalizeAngle(GetDirByOffset(m_NextPos.x - m_vPos.x, m_NextPos.z - m_vPos.z));
        return;
    }
    ++m_nPathIndex;
    if (node->m_nX == m_DestMU.x && node->m_nY == m_DestMU.z)
    {
        m_nPathIndex = m_Path.GetCount();
        SetNextPosToDest();
    }
    else
    {
        SetNextPos(node->m_nX, node->m_nY, 0);
    }
    m_fTargetDir = GetDirByOffset(m_NextPos.x - m_vPos.x, m_NextPos.z - m_vPos.z);
}

// --- commands

HRESULT CDynamicObj::MoveTo(float x, float z, float destDir, CGameWay* way, CGamePath* path, int flag)
{
    if (m_Pedestal.m_byMoveMode == 0) return 1;
    CGameMap* map = GetGameMap();
    if (!map) return E_FAIL;
    // Points that are not numbers would pass the range tests below.
    if (!IsFiniteXZ(x, z) || !std::isfinite(destDir)) return E_FAIL;
    const SMapUnitEx* cur = map->GetSafeMU(m_vPos.x, m_vPos.z);
    if (!cur || !cur->IsPassFiatToMe(m_Pedestal.m_byMoveMode)) return E_FAIL;
    if (std::fabs(x - m_vPos.x) > 64.0f || std::fabs(z - m_vPos.z) > 64.0f)
    {
        if (IsPlayerObj() && (std::fabs(x - m_vPos.x) > 128.0f || std::fabs(z - m_vPos.z) > 128.0f)) return E_FAIL;
        x = std::fmin(std::fmax(x, m_vPos.x - 64.0f), m_vPos.x + 64.0f);
        z = std::fmin(std::fmax(z, m_vPos.z - 64.0f), m_vPos.z + 64.0f);
    }
    map->ClipBorder(&x, &z, MOVE_DEST_MAP_BORDER);
    if (!map->GetSafeMU(x, z)) return E_FAIL;

    m_BlockedMU = {-1, -1};
    m_DestPos = VANTORPOINT2(x, z);
    m_DestMU = {WorldToMapPos(x), WorldToMapPos(z)};
    UpdateCurrentPos();
    m_LastMU = m_CurMU;
    if (m_fDir < 0.0f || m_fDir >= kDynTwoPi) SetDir(NormalizeAngle(m_fDir), 1);
    m_fTargetDir = m_fDir;
    m_fDestDir = destDir;
    if (CheckArrivedPos())
    {
        OnArrivedPos();
        return 1;
    }
    const HRESULT hr = InitPath(path, way);
    if (FAILED(hr)) return hr;
    if (destDir < 0.0f && m_Path.GetCount() >= 2)
        if (SPathNode* n = m_Path.GetNode(m_Path.GetCount() - 2))
            m_fDestDir = NormalizeAngle(GetDirByOffset(m_DestPos.x - (n->m_nX + 0.5f), m_DestPos.z - (n->m_nY + 0.5f)));
    UpdateRealSpeed(nullptr, m_fDir);
    m_nPathIndex = 0;
    UpdateNextPos();
    m_byWaitCount = 0;
    m_eForwardMode = DOFM_STRAIGHT;
    m_dwForwardTargetID = 0xFFFFFFFFu;
    SetDynamicState(kStateMoving);
    SetTurnOnly(0);
    if (!IsServer() && m_pMoveEffectInWater && m_pStandEffectInWater && IsVisibled() && m_pCurrentMU &&
        (m_pCurrentMU->m_dwData >> 28) == 4)
    {
        m_pStandEffectInWater->Stop();
        if (!m_pMoveEffectInWater->IsPlaying()) m_pMoveEffectInWater->Play(GetClockAppTime());
    }
    if (IsServer()) SendUpdateCmdToClient(7, flag);
    return hr;
}

HRESULT CDynamicObj::TurnTo(float dir)
{
    if (!std::isfinite(dir)) return E_FAIL;
    if (dir < 0.0f || dir >= kDynTwoPi) dir = NormalizeAngle(dir);
    m_DestPos = VANTORPOINT2(m_vPos.x, m_vPos.z);
    UpdateCurrentPos();
    m_LastMU = m_DestMU = m_CurMU;
    m_fDestDir = m_fTargetDir = dir;
    m_Path.RemoveAll();
    m_nPathIndex = 0;
    m_byWaitCount = 0;
    m_eForwardMode = DOFM_STRAIGHT;
    m_dwForwardTargetID = 0xFFFFFFFFu;
    m_nPrevDynamicState = m_nDynamicState;
    m_nDynamicState = kStateTurning;
    if (m_nPrevDynamicState != kStateTurning)
    {
        SetDynamicStateChanged(1);
        if (IsServer())
            if (CKVObject* kv = GetKVObject()) kv->SetInt(54, 1);
    }
    SetTurnOnly(1);
    return 0;
}

HRESULT CDynamicObj::ReceiveCmd(SGameCommand& cmd)
{
    if (IsDead()) return 0;
    switch (cmd.m_dwCmdID)
    {
        case 25:
        {
            if (!IsIdle()) return 0;
            CGameMap* map = GetGameMap();
            if (!map || !m_pCurrentMU)
            {
                cmd.m_hrResult = E_FAIL;
                return 0;
            }
            UpdateCurrentPos();
            static const int kStepX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
            static const int kStepZ[8] = {1, 1, 0, -1, -1, -1, 0, 1};
            const int cols = static_cast<int>(map->GetData().m_dwUnitCols);
            auto clampUnit = [cols](int v) { return v < 0 ? 0 : (v >= cols ? cols - 1 : v); };
            const int d = static_cast<int32_t>(cmd.m_dwParam[0]);
            int tx = 0, tz = 0;
            bool found = false;
            if (d >= 0)
            {
                tx = clampUnit(m_CurMU.x + kStepX[d % 8]);
                tz = clampUnit(m_CurMU.z + kStepZ[d % 8]);
                found = PassesLayerRule(map->GetSafeMU(tx, tz));
            }
            for (int z = m_CurMU.z - 1; z <= m_CurMU.z + 1 && !found; ++z)
                for (int x = m_CurMU.x - 1; x <= m_CurMU.x + 1 && !found; ++x)
                {
                    if (z == m_CurMU.z || x == m_CurMU.x) continue;
                    const SMapUnitEx* mu = map->GetSafeMU(x, z);
                    if (mu && PassesLayerRule(mu))
                    {
                        tx = x;
                        tz = z;
                        found = true;
                    }
                }
            cmd.m_hrResult = found ? MoveTo(tx + 0.5f, tz + 0.5f, m_fDir, nullptr, nullptr, 1) : E_FAIL;
            return 0;
        }
        case 103:
            SetRunning(static_cast<int32_t>(cmd.m_dwParam[0]));
            return 0;
        case 112:
        {
            if (m_pCmdCache && m_pCmdCache->IsDoing(cmd, 0))
            {
                if (IsMoving()) OnAbortMove();
                FinishedCurrentCachedCmd();
            }
            else
            {
                TerminateCurrentCachedCmd();
            }
            float x = cmd.GetParamFloat(0), z = cmd.GetParamFloat(1);
            if (!IsFiniteXZ(x, z))
            {
                cmd.m_hrResult = E_FAIL;
                return 0;
            }
            if (CGameMap* map = GetGameMap()) map->ClipBorder(&x, &z, GetHardRadius());
            cmd.m_hrResult = StartMove(x, z, -1.0f, nullptr, nullptr, static_cast<int32_t>(cmd.m_dwParam[2]));
            if (m_pCmdCache) m_pCmdCache->SetCommand(&cmd);
            if (FAILED(cmd.m_hrResult))
            {
                FinishedCurrentCachedCmd();
                return 0;
            }
            std::memcpy(&cmd.m_dwParam[0], &m_DestPos.x, 4);
            std::memcpy(&cmd.m_dwParam[1], &m_DestPos.z, 4);
            return 0;
        }
        case 203:
            if (IsMoving()) StopMove(1);
            if (m_pCmdCache) m_pCmdCache->SetCommand(&cmd);
            TerminateCurrentCachedCmd();
            return 0;
        default:
            return CColumnObj::ReceiveCmd(cmd);
    }
}

// --- per frame

bool CDynamicObj::IsLocalPlayerOnClient() const
{
    return !IsServer() && IsCurrentPlayerCRID(GetCRID());
}

float CDynamicObj::MoveElapsedTime() const
{
    return IsLocalPlayerOnClient() ? GetClockDisplayElapsedTime() : GetClockLogicElapsedTime();
}

void CDynamicObj::PositionCheckRule()
{
    if (IsCheckPos() && !IsNoBound() && (IsHuman() || !IsMoving())) CheckPosition();
}

void CDynamicObj::AnimationRule()
{
    if (!IsDynamicStateChanged()) return;
    if (IsMoving())
        SetMovingAni();
    else
        SetStopAni();
}

HRESULT CDynamicObj::Logic_Move()
{
    HRESULT hr = 0;
    const bool local = IsLocalPlayerOnClient();
    switch (m_nDynamicState)
    {
        case kStateMoving:
            if (!local && GetGameMap()) Logic_MovingForward();
            break;
        case kStateTurning:
            if (!local) Logic_Turnning();
            break;
        case kStateWaiting:
            Logic_Waiting();
            break;
        default:
            hr = Logic_Idle();
            break;
    }
    if (IsServer()) return hr;
    AnimationRule();
    FrameMove_MovingEffect();
    return hr;
}

HRESULT CDynamicObj::LogicFrame()
{
    CColumnObj::LogicFrame();
    if (IsDead()) return 0;
    PositionCheckRule();
    switch (m_nDynamicState)
    {
        case kStateMoving:
            if (GetGameMap()) Logic_MovingForward();
            break;
        case kStateTurning:
            Logic_Turnning();
            break;
        case kStateWaiting:
            Logic_Waiting();
            break;
        default:
            Logic_Idle();
            break;
    }
    AnimationRule();
    return 0;
}

HRESULT CDynamicObj::ClientLogic()
{
    const HRESULT hr = CColumnObj::ClientLogic();
    if (IsDead()) return hr;
    PositionCheckRule();
    AnimationRule();
    return hr;
}

HRESULT CDynamicObj::ServerLogic()
{
    const HRESULT hr = CColumnObj::ServerLogic();
    if (IsDead()) return hr;
    PositionCheckRule();
    NotifyListLogic();
    if (!IsBattleUnit()) Logic_Move();
    return hr;
}

HRESULT CDynamicObj::FrameMove()
{
    const HRESULT hr = CColumnObj::FrameMove();
    if (IsLocalPlayerOnClient())
    {
        if (IsFollowingPath() && GetGameMap())
            Logic_MovingForward();
        else if (IsTurnning())
            Logic_Turnning();
    }
    if (!IsServer()) FrameMoveWaterEffect();
    return hr;
}

void CDynamicObj::Logic_Waiting()
{
    if (GetClockAppTime() - m_fWaitStartTime <= 1.0f) return;
    if (m_byWaitCount < 4)
        SetDynamicState(m_nPrevDynamicState);
    else
        OnAbortMove();
}

void CDynamicObj::Logic_Turnning()
{
    DoTurnning();
    if (m_nPrevDynamicState == kStateMoving)
    {
        if (IsFaceToCanMoveDir(m_fTargetDir)) SetDynamicState(kStateMoving);
    }
    else if (IsFaceToDir(m_fTargetDir))
    {
        SetDynamicState(m_nPrevDynamicState);
        OnArrived();
    }
}

void CDynamicObj::DoTurnning()
{
    if (IsFaceToDir(m_fTargetDir)) return;
    if (m_Pedestal.m_fTurnSpeed <= 0.0f)
    {
        SetDir(m_fTargetDir, 1);
        return;
    }
    float step = MoveElapsedTime() * m_Pedestal.m_fTurnSpeed;
    if (m_eForwardMode != DOFM_STRAIGHT) step *= IsMoving() ? 0.1f : 4.0f;
    const float d = NormalizeAngleSigned(m_fTargetDir - m_fDir);
    if (std::fabs(d) <= step)
        SetDir(m_fTargetDir, 1);
    else
        SetDir(NormalizeAngle(m_fDir + (d > 0.0f ? step : -step)), 1);
}

void CDynamicObj::Logic_MovingForward()
{
    if (m_nPathIndex == 1) UpdateNextPos();
    if (CheckArrivedPos())
    {
        OnArrivedPos();
        return;
    }
    CColumnObj* obstacle = nullptr;
    if (BandTest(obstacle)) return;
    if (IsIdle() && m_DestMU == m_CurMU) return;
    if (!IsMoving()) return;
    if (obstacle && !IsServer() && obstacle->IsMonster())
        if (const auto* unit = dynamic_cast<const CBattleUnit*>(obstacle); unit && unit->GetBattleUnitLogic() == 8)
            obstacle = nullptr;
    if (obstacle && m_eForwardMode != DOFM_STRAIGHT)
    {
        VANTORLINE2 line;
        line.Build(m_vPos.x, m_vPos.z, obstacle->GetPos()->x, obstacle->GetPos()->z);
        const float sign = m_eForwardMode == DOFM_SIDE_1 ? 1.0f : -1.0f;
        DoMovingForward(GetDirByOffset(sign * line.a, sign * line.b), 1);
        return;
    }
    const float dx = m_DestPos.x - m_vPos.x, dz = m_DestPos.z - m_vPos.z;
    const int slow = IsDoingAttack() && dx * dx + dz * dz < 0.25f ? 1 : 0;
    const float nx = m_NextPos.x - m_vPos.x, nz = m_NextPos.z - m_vPos.z;
    if (!(m_NextMU == m_DestMU) && nx * nx + nz * nz <= 0.25f)
        DoMovingForward(m_fDir, slow);
    else
        DoMovingForward(GetDirByOffset(nx, nz), slow);
}

void CDynamicObj::DoMovingForward(float dir, int noTurn)
{
    dir = NormalizeAngle(dir);
    const bool wasSideStepping = m_eForwardMode != DOFM_STRAIGHT;
    if (wasSideStepping)
    {
        m_dwForwardTargetID = 0xFFFFFFFFu;
        m_eForwardMode = DOFM_STRAIGHT;
        m_byForwardCount = 0;
    }
    if (!noTurn)
    {
        m_fTargetDir = dir;
        const bool local = IsLocalPlayerOnClient();
        if (wasSideStepping || m_Pedestal.m_fTurnSpeed <= 0.0f || IsFaceToCanMoveDir(dir))
        {
            if (local)
                DoTurnning();
            else
                SetDir(dir, 1);
        }
        else
        {
            if (local)
                SetDynamicState(kStateTurning);
            else
                SetDir(dir, 1);
            return;
        }
    }
    float distance = m_fRealSpeed * MoveElapsedTime();
    if (noTurn) distance *= 0.9f;
    if (!std::isfinite(distance) || distance < 0.0f) return;

    float sx = m_vPos.x, sz = m_vPos.z;
    bool passed = false, atDest = false;
    const float ndx = m_NextPos.x - sx, ndz = m_NextPos.z - sz;
    if (distance * distance > ndx * ndx + ndz * ndz && m_Path.GetCount() > 0)
    {
        if (m_nPathIndex >= m_Path.GetCount())
        {
            atDest = true;
        }
        else
        {
            float rest = distance - std::sqrt(ndx * ndx + ndz * ndz);
            if (rest < 0.00001f) rest = 0.0f;
            // Bounded by the path's node count: each pass takes one node.
            for (int guard = m_Path.GetCount() + 1; guard > 0; --guard)
            {
                sx = m_NextPos.x;
                sz = m_NextPos.z;
                UpdateNextPos();
                passed = true;
                distance = rest;
                const SPathNode* node = m_Path.GetNode(m_nPathIndex > 0 ? m_nPathIndex - 1 : 0);
                const float len = node ? node->m_fDistance : 0.0f;
                if (m_nPathIndex >= m_Path.GetCount() || rest * rest <= len * len) break;
                rest -= len;
                if (rest < 0.00001f) rest = 0.0f;
            }
            dir = NormalizeAngle(GetDirByOffset(m_NextPos.x - sx, m_NextPos.z - sz));
        }
    }
    float x = atDest ? m_DestPos.x : sx + distance * g_SinTable.Query(dir);
    float z = atDest ? m_DestPos.z : sz + distance * g_CosTable.Query(dir);
    ChangePosition(x, z, 0);
    UpdateCurrentPos();
    UpdateLastPos();
    if (!passed && !atDest)
    {
        m_HardCircle.x = m_vPos.x + distance * g_SinTable.Query(dir);
        m_HardCircle.z = m_vPos.z + distance * g_CosTable.Query(dir);
    }
    else
    {
        m_HardCircle.x = m_vPos.x;
        m_HardCircle.z = m_vPos.z;
    }
    m_SoftCircle.x = m_vPos.x;
    m_SoftCircle.z = m_vPos.z;
}

// --- arrival

void CDynamicObj::OnArrivedPos()
{
    if (m_fDestDir >= 0.0f)
    {
        m_fTargetDir = m_fDestDir;
        if (!IsFaceToDir(m_fDestDir))
        {
            m_nPrevDynamicState = kStateIdle;
            m_nDynamicState = kStateTurning;
            SetDynamicStateChanged(1);
            ApplyRealSpeedToMovingAni();
            return;
        }
    }
    OnArrived();
}

void CDynamicObj::ResetMoveFields(bool arrived)
{
    SetDynamicState(kStateIdle);
    m_Path.RemoveAll();
    m_Way.RemoveAll();
    m_nPathIndex = m_nWayIndex = 0;
    m_fWaitStartTime = 0.0f;
    m_byWaitCount = m_byReSearchCount = m_byForwardCount = 0;
    m_eForwardMode = DOFM_STRAIGHT;
    m_dwForwardTargetID = 0xFFFFFFFFu;
    m_BoundMUInfo.Reset();
    UpdateCurrentPos();
    UpdateLastPos();
    m_fDestDir = m_fTargetDir = m_fDir;
    m_fDestY = m_vPos.y;
    m_NextMU = m_DestMU = m_CurMU;
    m_NextPos = m_DestPos = VANTORPOINT2(m_vPos.x, m_vPos.z);
    m_BlockedMU = {-1, -1};
    (void)arrived;
}

void CDynamicObj::OnArrived()
{
    ResetMoveFields(true);
}

void CDynamicObj::OnAbortMove()
{
    ResetMoveFields(false);
}

int CDynamicObj::IsFaceToDir(float dir) const
{
    return std::fabs(NormalizeAngleSigned(dir - m_fDir)) < 0.09817477f ? 1 : 0;
}

int CDynamicObj::IsFaceToCanMoveDir(float dir) const
{
    const float limit = IsHuman() ? kDynPi / 2.0f : 0.44879895f;
    return std::fabs(NormalizeAngleSigned(dir - m_fDir)) < limit ? 1 : 0;
}
