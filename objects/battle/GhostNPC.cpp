#include "objects/battle/GhostNPC.h"

#include <cfloat>
#include <cmath>

#include "base/time/GameClock.h"
#include "brelix/BXArchive.h"
#include "objects/battle/BattleUnitInit.h"
#include "objects/core/GameObjFunctions.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "system/actor/ActorAttrib.h"
#include "system/actor/ActorProfile.h"
#include "system/command/GameCommand.h"
#include "system/config/ProfileReaders.h"
#include "system/core/MathFunctions.h"
#include "system/core/SysGlobals.h"
#include "system/env/RandIntBetween.h"
#include "system/scene/ClientScene.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/SearchUnitPara.h"
#include "system/scene/travel/TravelArea.h"
#include "system/scene/travel/TravelAreaMng.h"
#include "vantor/Bounds.h"

namespace
{
constexpr DWORD kGhostMoveCmd = 112;
constexpr uint32_t kGhostShyFlag = 0x10;
constexpr uint32_t kGhostNoAIFlag = 0x20;
constexpr float kGhostAheadDistance = 3.0f;
constexpr float kGhostHalfPi = 1.5707964f;
constexpr const char* kGhostAttribSection = "Attrib";

float GhostRandOffset()
{
    return RandFloatBetween(-1.0f, 1.0f);
}
}  // namespace

HRESULT CGhostNPC::Build()
{
    const HRESULT hr = CBattleUnit::Build();
    if (hr < 0 || GetObjType() != 1153) return hr;
    return CNPC::Init(nullptr);
}

HRESULT CGhostNPC::Init(SSceneObjInit* init)
{
    const HRESULT hr = CNPC::Init(init);
    if (hr >= 0 && !dynamic_cast<SGhostNPCInit*>(init)) m_TargetPos = VANTORPOINT2(GetPos()->x, GetPos()->z);
    return hr;
}

int CGhostNPC::SaveAttribs(const char* file)
{
    int r = SaveAttribInt("TravelAreaID", file, m_nTravelAreaID, "闲逛路线ID; (-1表示不闲逛)");
    r |= SaveAttribFloat("Range", file, m_fRange, "没有路线时的活动范围");
    return r;
}

int CGhostNPC::LoadAttribs(const char* file)
{
    int32_t area = -1;
    ReadProfileInt(&area, kGhostAttribSection, "TravelAreaID", file);
    float range = kDefaultRange;
    ReadProfileFloat(&range, kGhostAttribSection, "Range", file);
    m_nTravelAreaID = area;
    m_fRange = range;
    return 0;
}

void CGhostNPC::Serialize(CBXArchive& ar)
{
    CNPC::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion << m_fDecisionTimer << m_fRestCountdown << m_fTravelDirection << m_dwTravelPointIndex
           << m_bEscaping << m_TargetPos.x << m_TargetPos.z << m_fRange;
        return;
    }
    uint32_t version = 0;
    float decision = 0.0f, rest = 0.0f, direction = 0.0f, tx = 0.0f, tz = 0.0f;
    uint32_t index = 0;
    int32_t escaping = 0;
    ar >> version >> decision >> rest >> direction >> index >> escaping >> tx >> tz;
    float range = kDefaultRange;
    if (version >= 1) ar >> range;
    m_fDecisionTimer = decision;
    m_fRestCountdown = rest;
    m_fTravelDirection = direction;
    m_dwTravelPointIndex = index;
    m_bEscaping = escaping;
    m_TargetPos = VANTORPOINT2(tx, tz);
    m_fRange = range;
    m_BirthPos = VANTORPOINT2(GetPos()->x, GetPos()->z);
}

SPedestal* CGhostNPC::GetPedestal()
{
    if (SActorAttrib* attrib = GetAttrib()) return &attrib->m_Pedestal;
    return CNPC::GetPedestal();
}

int CGhostNPC::IsShy() const
{
    return (GetSafeAttrib()->m_dwFlags & kGhostShyFlag) ? 1 : 0;
}

float CGhostNPC::GetMinBemusementTime() const
{
    return GetSafeAttrib()->m_fMinBemusementTime;
}

float CGhostNPC::GetMaxBemusementTime() const
{
    return GetSafeAttrib()->m_fMaxBemusementTime;
}

HRESULT CGhostNPC::FrameMove()
{
    if (g_SysGobals.nRunMode != 0 && !IsHaveMeshAni()) QueryMeshs();
    if (sFormulaParamenter_EnableGhostNPC == 0) return 0;
    return CBattleUnit::FrameMove();
}

HRESULT CGhostNPC::Render(IDirect3DDevice8* device)
{
    if (g_SysGobals.nRunMode != 0 && !IsHaveMeshAni()) QueryMeshs();
    if (sFormulaParamenter_EnableGhostNPC == 0) return 0;
    return CBattleUnit::Render(device);
}

uint8_t CGhostNPC::CalcMeshIndex(ENUM_BATTLEUNIT_STATE state)
{
    if (state == BUS_MOVE) return IsRunning() ? 1 : 0;
    if (GetLogicTimer() > GetSafeAttrib()->m_fMinBemusementTime * 0.5f)
    {
        const int r = RandIntBetween(0, 100);
        if (r < 6) return 3;
        if (r < 12) return 4;
        if (r < 18) return 5;
        if (r < 24) return 6;
        if (r < 30) return 7;
    }
    return 2;
}

CTravelAreaMng* CGhostNPC::GetTravelAreaMngOfScene() const
{
    CScene* scene = GetScene();
    if (!scene) return nullptr;
    // A client scene keeps the areas of its own NPCs apart.
    if (auto* client = dynamic_cast<CClientScene*>(scene); client && client->GetClientNPCTravelAreaMng())
        return client->GetClientNPCTravelAreaMng();
    return scene->GetTravelAreaMng();
}

STravelArea* CGhostNPC::FindTravelArea() const
{
    if (m_nTravelAreaID < 0) return nullptr;
    CTravelAreaMng* mng = GetTravelAreaMngOfScene();
    return mng ? mng->GetTravelArea(m_nTravelAreaID) : nullptr;
}

HRESULT CGhostNPC::SwitchTravelAreaTo(int area, DWORD point)
{
    CNPC::SwitchTravelAreaTo(area, point);
    if (GetDynamicState() != 0) AbortMove();
    m_fRestCountdown = RandFloatBetween(GetMinBemusementTime(), GetMaxBemusementTime());
    m_dwTravelPointIndex = 0;
    const STravelArea* travel = FindTravelArea();
    if (!travel || travel->GetNumPoints() == 0) return 0;
    const DWORD count = travel->GetNumPoints();
    if (point < count)
        m_dwTravelPointIndex = point;
    else if (count > 1)
        m_dwTravelPointIndex = static_cast<DWORD>(RandIntBetween(0, static_cast<int>(count) - 1));
    return 0;
}

HRESULT CGhostNPC::OrderMove()
{
    SGameCommand cmd;
    cmd.m_dwCmdID = kGhostMoveCmd;
    cmd.SetParamFloat(0, m_TargetPos.x);
    cmd.SetParamFloat(1, m_TargetPos.z);
    cmd.m_dwParam[2] = 0;
    return ReceiveCmd(cmd);
}

HRESULT CGhostNPC::MoveToPoint(const STravelArea* area)
{
    float x = 0.0f;
    float z = 0.0f;
    if (area->GetTravelPoint(x, z, m_dwTravelPointIndex, 1) < 0) return E_FAIL;
    m_TargetPos = VANTORPOINT2(x, z);
    return OrderMove();
}

bool CGhostNPC::IsFarFromBirth(float x, float z, float limit) const
{
    const float dx = x - m_BirthPos.x;
    const float dz = z - m_BirthPos.z;
    return dx * dx + dz * dz > limit * limit;
}

bool CGhostNPC::ClipAndCheckPassable(float& x, float& z) const
{
    const CGameMap* map = GetGameMap();
    if (!map) return false;
    const float left = map->left + kMapBorderMargin;
    const float right = map->right - kMapBorderMargin;
    const float bottom = map->bottom + kMapBorderMargin;
    const float top = map->top - kMapBorderMargin;
    if (x < left) x = left;
    if (x > right) x = right;
    if (z < bottom) z = bottom;
    if (z > top) z = top;
    const SMapUnitEx* unit = map->GetSafeMU(x, z);
    return unit && unit->IsPassFiatToMe(static_cast<uint32_t>(GetMoveMode()));
}

CSceneObj* CGhostNPC::SearchUnit(int ahead)
{
    CGameMap* map = GetGameMap();
    if (!map) return nullptr;
    SBoundCircle circle;
    circle.x = GetPos()->x;
    circle.z = GetPos()->z;
    if (ahead)
    {
        const float angle = kGhostHalfPi - GetDir();
        circle.x += kGhostAheadDistance * std::cos(angle);
        circle.z += kGhostAheadDistance * std::sin(angle);
    }
    circle.fRadius = kThreatRadius;
    circle.fRadiusSq = kThreatRadius * kThreatRadius;
    SSearchUnitPara para;
    para.InitByCircle(&circle, nullptr);
    para.m_dwMaxNumber = 8;
    para.m_bSort = 1;
    para.m_dwContainJudge = 1;
    if (map->SearchUnits(para) == 0) return nullptr;
    CPointerArray& found = map->GetSearchUnitResultList();
    for (DWORD i = 0; i < found.GetLength(); ++i)
    {
        auto* obj = static_cast<CSceneObj*>(found.GetPointer(i));
        if (obj && obj->GetCRID() != GetCRID() && obj->GetObjType() != GetObjType()) return obj;
    }
    return nullptr;
}

HRESULT CGhostNPC::FindAPosToEscape(float heading)
{
    const float limit = SearchRange();
    const float angle = kGhostHalfPi - heading;
    for (int i = 0; i < kSearchTries; ++i)
    {
        const float d = RandFloatBetween(kWanderStepMin, kWanderStepMax);
        float x = GetPos()->x + d * std::cos(angle);
        float z = GetPos()->z + d * std::sin(angle);
        x += GhostRandOffset();
        z += GhostRandOffset();
        if (m_fRange > 0.0f && IsFarFromBirth(x, z, limit)) continue;
        if (!ClipAndCheckPassable(x, z)) continue;
        m_TargetPos = VANTORPOINT2(x, z);
        return OrderMove();
    }
    return 1;
}

bool CGhostNPC::FindRandomDest()
{
    const float limit = SearchRange();
    for (int i = 0; i < kSearchTries; ++i)
    {
        float x = 0.0f;
        float z = 0.0f;
        if (m_fRange > 0.0f && IsFarFromBirth(GetPos()->x, GetPos()->z, limit))
        {
            x = m_BirthPos.x + GhostRandOffset();
            z = m_BirthPos.z + GhostRandOffset();
        }
        else
        {
            float dx = RandFloatBetween(-3.0f, 3.0f);
            float dz = RandFloatBetween(-3.0f, 3.0f);
            dx += dx > 0.0f ? kWanderStepMin : -kWanderStepMin;
            dz += dz > 0.0f ? kWanderStepMin : -kWanderStepMin;
            x = GetPos()->x + dx;
            z = GetPos()->z + dz;
        }
        if (!ClipAndCheckPassable(x, z)) continue;
        m_TargetPos = VANTORPOINT2(x, z);
        OrderMove();
        return true;
    }
    return false;
}

HRESULT CGhostNPC::ClientLogic()
{
    const HRESULT hr = CBattleUnit::ClientLogic();
    const SActorAttrib* attrib = GetAttrib();
    if (IsDead() || !attrib || (attrib->m_dwFlags & kGhostNoAIFlag)) return hr;
    if (m_fDecisionTimer >= 0.0f)
    {
        const CGameClock* clock = CGameClock::GetClock();
        m_fDecisionTimer -= clock ? clock->GetAbsLogicElapsedTime() : FLT_MAX;
        return hr;
    }
    m_fDecisionTimer = kDecisionPeriod;

    if (GetDynamicState() != 0)
    {
        // Walking: a shy ghost turns away from what lies ahead.
        if (!IsShy() || m_bEscaping) return hr;
        const CSceneObj* threat = SearchUnit(1);
        if (!threat) return hr;
        m_bEscaping = 1;
        STravelArea* area = FindTravelArea();
        if (area && area->GetNumPoints() > 0)
        {
            const DWORD last = area->GetNumPoints() - 1;
            if (m_fTravelDirection == 1.0f)
                m_dwTravelPointIndex =
                    m_dwTravelPointIndex == 0 || m_dwTravelPointIndex > last ? last : m_dwTravelPointIndex - 1;
            else
                m_dwTravelPointIndex = m_dwTravelPointIndex >= last ? 0 : m_dwTravelPointIndex + 1;
            m_fTravelDirection = m_fTravelDirection == 1.0f ? 0.0f : 1.0f;
            MoveToPoint(area);
        }
        else
            FindAPosToEscape(GetDirByOffset(GetPos()->x - threat->GetPos()->x, GetPos()->z - threat->GetPos()->z));
        return hr;
    }

    float escapeHeading = 0.0f;
    if (IsShy())
    {
        if (m_bEscaping)
            m_bEscaping = 0;
        else if (const CSceneObj* threat = SearchUnit(0))
        {
            m_bEscaping = 1;
            m_fRestCountdown = -1.0f;
            escapeHeading = GetDirByOffset(GetPos()->x - threat->GetPos()->x, GetPos()->z - threat->GetPos()->z);
        }
    }
    if (m_fRestCountdown > 0.0f)
    {
        m_fRestCountdown -= kDecisionPeriod;
        return hr;
    }
    m_fRestCountdown = RandFloatBetween(GetMinBemusementTime(), GetMaxBemusementTime());

    const bool haveArea = m_nTravelAreaID >= 0 && GetTravelAreaMngOfScene();
    if (STravelArea* area = FindTravelArea(); area && area->GetNumPoints() > 0)
    {
        const DWORD count = area->GetNumPoints();
        const DWORD next = m_dwTravelPointIndex + 1 >= count ? 0 : m_dwTravelPointIndex + 1;
        const DWORD prev =
            m_dwTravelPointIndex == 0 || m_dwTravelPointIndex > count ? count - 1 : m_dwTravelPointIndex - 1;
        if (m_bEscaping)
        {
            float nx = 0.0f, nz = 0.0f, px = 0.0f, pz = 0.0f;
            area->GetTravelPoint(nx, nz, next, 0);
            area->GetTravelPoint(px, pz, prev, 0);
            const float toNext =
                std::fabs(NormalizeAngleSigned(GetDirByOffset(nx - GetPos()->x, nz - GetPos()->z) - escapeHeading));
            const float toPrev =
                std::fabs(NormalizeAngleSigned(GetDirByOffset(px - GetPos()->x, pz - GetPos()->z) - escapeHeading));
            if (toPrev > toNext)
            {
                m_dwTravelPointIndex = next;
                m_fTravelDirection = 1.0f;
            }
            else
            {
                m_dwTravelPointIndex = prev;
                m_fTravelDirection = 0.0f;
            }
        }
        else
        {
            if (RandIntBetween(0, 99) < kReverseChance) m_fTravelDirection = m_fTravelDirection == 1.0f ? 0.0f : 1.0f;
            m_dwTravelPointIndex = m_fTravelDirection == 1.0f ? next : prev;
        }
        MoveToPoint(area);
        return hr;
    }
    if (!haveArea && m_bEscaping) return FindAPosToEscape(escapeHeading);
    FindRandomDest();
    return hr;
}
