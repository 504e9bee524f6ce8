// The dynamic object's paths, position changes, jumps and dashes.
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/log/ErrorReport.h"
#include "brelix/PointerArray.h"
#include "objects/battle/BattleUnit.h"
#include "objects/battle/Soldier.h"
#include "objects/core/DynamicObj.h"
#include "objects/core/GameObjFunctions.h"
#include "rules/records/RuleHelpers.h"
#include "system/config/SystemConfig.h"
#include "system/core/MathFunctions.h"
#include "system/input/Checker.h"
#include "system/scene/Scene.h"
#include "system/scene/map/BoundTree.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/PathPools.h"
#include "system/scene/map/PathSearcher.h"
#include "system/scene/map/SearchUnitPara.h"

namespace
{
constexpr const char* kDynamicMoveSource = "DynamicObj_Move";
constexpr int kFarObjectWalkCap = 2000;

int MoveUnitDistance(int ax, int az, int bx, int bz)
{
    return std::abs(ax - bx) + std::abs(az - bz);
}
}  // namespace

bool CDynamicObj::PassesLayerRule(const SMapUnitEx* target) const
{
    if (!target) return false;
    if (target == m_pCurrentMU || !m_pCurrentMU) return true;
    return (m_pCurrentMU->m_dwData & target->m_dwData & 0x3FFu) != 0 &&
           ((target->m_dwData >> 24) & 0xFu & m_Pedestal.m_byMoveMode) != 0;
}

float CDynamicObj::MoveAltitude(float x, float z) const
{
    CGameMap* map = GetGameMap();
    return map ? map->GetAltitude(x, z, (m_Pedestal.m_byMoveMode & 8) ? 1 : 6) : 100.0f;
}

void CDynamicObj::MoveBoundTree()
{
    if (m_pBTLeaf)
        m_pBTLeaf->MoveUnit(this);
    else
        AttachToBoundTree();
}

int CDynamicObj::IsOnWall() const
{
    return m_pCurrentMU && (m_pCurrentMU->m_dwData & (1u << 17)) ? 1 : 0;
}

int CDynamicObj::IsUpstair() const
{
    return m_pCurrentMU && m_pCurrentMU->IsGridObjGT() ? 1 : 0;
}

void CDynamicObj::OnPositionChanged(int, int)
{
    m_fPrevChangePosTime = GetClockAppTime();
    UpdateMoveEffectInWater();
}

HRESULT CDynamicObj::InitPath(CGamePath* path, CGameWay* way)
{
    m_Path.RemoveAll();
    CGameMap* map = GetGameMap();
    if (!map) return E_FAIL;
    UpdateCurrentPos();
    if (!(m_CurMU == m_DestMU))
    {
        if (path)
        {
            path->Clone(m_Path);
        }
        else
        {
            float dx = m_DestPos.x, dz = m_DestPos.z;
            if (!map->AdjustDestPos(&dx, &dz, m_vPos.x, m_vPos.z, m_Pedestal.m_byMoveMode, 1023, ADT_STRAIGHT_LINE))
                return E_FAIL;
            m_DestPos = VANTORPOINT2(dx, dz);
            m_DestMU = {WorldToMapPos(dx), WorldToMapPos(dz)};
            const SWayPoint* first = way ? way->GetFirstPoint() : nullptr;
            if (map->IsCanDirectlyMoveTo(m_DestPos.x, m_DestPos.z, m_vPos.x, m_vPos.z, m_Pedestal.m_byMoveMode))
            {
                SPathNode* node = g_PathNodePool.QueryNode(m_DestMU.x, m_DestMU.z);
                if (!node) return E_OUTOFMEMORY;
                m_Path.Add(node);
                m_fDestY = MoveAltitude(m_DestPos.x, m_DestPos.z);
            }
            else if (first &&
                     GetDist2D(first->m_nX + 0.5f, first->m_nY + 0.5f) <= g_CfgMirvane.m_Game.g_MaxSharePathDist)
            {
                way->Clone(m_Way);
                m_nWayIndex = 0;
                return 0;
            }
            else
            {
                m_Way.RemoveAll();
                const int far = way || MoveUnitDistance(m_CurMU.x, m_CurMU.z, m_DestMU.x, m_DestMU.z) > 16 ? 1 : 0;
                if (!map->SearchPathA(&m_Path, m_CurMU.x, m_CurMU.z, m_DestMU.x, m_DestMU.z, m_Pedestal.m_byMoveMode,
                                      far, 0, 0) ||
                    m_Path.GetCount() == 0)
                {
                    m_Path.RemoveAll();
                    return E_FAIL;
                }
                m_fDestY = MoveAltitude(m_DestPos.x, m_DestPos.z);
            }
        }
    }
    SPathNode* head = g_PathNodePool.QueryNode(m_CurMU.x, m_CurMU.z);
    if (!head)
    {
        m_Path.RemoveAll();
        return E_OUTOFMEMORY;
    }
    m_Path.Insert(head);
    if (g_CfgMirvane.m_Game.g_MinPathOptimizeIntveral > 0)
        m_Path.Optimize(map, m_Pedestal.m_byMoveMode, g_CfgMirvane.m_Game.g_MaxPathOptimizeIntveral,
                        g_CfgMirvane.m_Game.g_MinPathOptimizeIntveral);
    m_Path.CalcNodeDistance();
    return 0;
}

int CDynamicObj::UpdatePath()
{
    CGameMap* map = GetGameMap();
    if (m_Way.GetCount() > 0 && m_nWayIndex < m_Way.GetCount() - 1 && map)
    {
        m_nWayIndex = std::min(m_nWayIndex + 1, m_Way.GetCount() - 1);
        SWayPoint* wp = m_Way.GetPoint(m_nWayIndex);
        const SPathNode* tail = m_Path.GetLastNode();
        if (!wp || !tail)
        {
            OnAbortMove();
            return 1;
        }
        if (tail->m_nX == wp->m_nX && tail->m_nY == wp->m_nY)
        {
            SetNextPosToDest();
            return 1;
        }
        CGamePath found;
        const int limit = 2 * g_CfgMirvane.m_Game.g_WayPointIntveral;
        if (!map->SearchPathA(&found, tail->m_nX, tail->m_nY, wp->m_nX, wp->m_nY, m_Pedestal.m_byMoveMode, 0, 0, 0) ||
            found.GetCount() > limit)
        {
            found.RemoveAll();
            map->SearchPathA(&found, tail->m_nX, tail->m_nY, wp->m_nX2, wp->m_nY2, m_Pedestal.m_byMoveMode,
                             IsPlayerObj(), 0, 0);
        }
        m_Path.Append(found, 0);
        m_Path.CalcNodeDistance();
        if (SPathNode* node = m_Path.GetNode(m_nPathIndex))
        {
            ++m_nPathIndex;
            SetNextPos(node->m_nX, node->m_nY, 0);
        }
        else
        {
            OnAbortMove();
        }
        return 1;
    }
    if (TryMoveTo(m_DestPos.x, m_DestPos.z, 0x7FFFFFFF, 0x7FFFFFFF, nullptr) &&
        !FAILED(MoveTo(m_DestPos.x, m_DestPos.z, m_fDestDir, nullptr, nullptr, 1)))
        return 1;
    return 0;
}

int CDynamicObj::ReSearchPath()
{
    CGameMap* map = GetGameMap();
    ++m_byReSearchCount;
    if (!map) return 0;
    const SPathNode* tail = m_Path.GetLastNode();
    const int tx = tail ? tail->m_nX : m_DestMU.x, tz = tail ? tail->m_nY : m_DestMU.z;
    CGamePath found;
    if (!map->SearchPathA(&found, m_CurMU.x, m_CurMU.z, tx, tz, m_Pedestal.m_byMoveMode, IsPlayerObj(), 0, 0) ||
        found.GetCount() == 0)
        return 0;
    found.Clone(m_Path);
    m_Path.CalcNodeDistance();
    return 1;
}

int CDynamicObj::TryMoveTo(float x, float z, int maxNodes, int searchLimit, CGamePath* path)
{
    CGameMap* map = GetGameMap();
    if (m_Pedestal.m_byMoveMode == 0 || !map || !IsFiniteXZ(x, z)) return 0;
    x = std::fmin(std::fmax(x, m_vPos.x - 64.0f), m_vPos.x + 64.0f);
    z = std::fmin(std::fmax(z, m_vPos.z - 64.0f), m_vPos.z + 64.0f);
    const int tx = FloorToInt(x), tz = FloorToInt(z);
    UpdateCurrentPos();
    if (map->IsCanDirectlyMoveTo(x, z, m_vPos.x, m_vPos.z, m_Pedestal.m_byMoveMode))
    {
        if (path)
        {
            SPathNode* to = g_PathNodePool.QueryNode(tx, tz);
            SPathNode* from = g_PathNodePool.QueryNode(m_CurMU.x, m_CurMU.z);
            if (!to || !from)
            {
                delete to;
                delete from;
                return 0;
            }
            path->Add(to);
            path->Insert(from);
        }
        return 1;
    }
    static CGamePath s_tryPath;
    CGamePath* target = path ? path : &s_tryPath;
    target->RemoveAll();
    CPathSearcher* searcher = map->GetPathSearcher();
    const int saved = searcher ? searcher->GetMaxNumSearchMUs() : 0;
    if (searcher) searcher->SetMaxNumSearchMUs(searchLimit);
    const CGamePath* found = map->SearchPathA(target, m_CurMU.x, m_CurMU.z, tx, tz, m_Pedestal.m_byMoveMode, 0, 0, 0);
    if (searcher) searcher->SetMaxNumSearchMUs(saved);
    return found && target->GetCount() < maxNodes ? 1 : 0;
}

void CDynamicObj::NewPathAfterBlock()
{
    m_Path.RemoveAll();
    ReSearchPath();
    m_nPathIndex = 0;
    UpdateNextPos();
    m_Path.CalcNodeDistance();
}

void CDynamicObj::DeactivateFarObjects(const char* capMessage)
{
    CScene* scene = GetScene();
    if (!scene) return;
    const CSoldier* soldier = dynamic_cast<const CSoldier*>(this);
    const float range = 1.5f * (soldier ? soldier->GetUpdateChaRange() : 0.0f);
    CSceneObjPtrMng* lists[2] = {&scene->GetDynamicObjMng(), &scene->GetSurfaceObjMng()};
    for (int l = 0; l < 2; ++l)
    {
        CSceneObjPtrMng& mng = *lists[l];
        mng.EnableImmediate(0);
        int walked = 0;
        for (const auto& [crid, obj] : mng.GetMap())
        {
            if (++walked > kFarObjectWalkCap)
            {
                OutputBadlyError(0xE0010000u, kDynamicMoveSource, __LINE__, "%s", capMessage);
                break;
            }
            if (!obj || obj == this || obj->GetCRType() != 0) continue;
            if (l == 1 && !obj->IsItemObj()) continue;
            if (std::fabs(obj->GetPos()->x - m_vPos.x) > range || std::fabs(obj->GetPos()->z - m_vPos.z) > range)
                scene->ActiveObj(crid, 0);
        }
        mng.EnableImmediate(1);
    }
}

void CDynamicObj::ChangePosition(float x, float z, int updatePath)
{
    if (!IsFiniteXZ(x, z)) return;
    CGameMap* map = GetGameMap();
    if (!map || !m_pCurrentMU)
    {
        OnBeforeChangePosition();
        SetPos(x, z, 1);
        UpdateRealSpeed(nullptr, m_fDir);
        OnAfterChangePosition();
        return;
    }
    map->ClipBorder(&x, &z, MOVE_DEST_MAP_BORDER);
    OnBeforeChangePosition();
    const int ix = FloorToInt(x), iz = FloorToInt(z);
    const SMapUnitEx* target = map->GetSafeMU(ix, iz);
    const bool sameUnit = ix == FloorToInt(m_vPos.x) && iz == FloorToInt(m_vPos.z);
    if (!sameUnit && target && !PassesLayerRule(target))
    {
        const bool destUnit = ix == m_DestMU.x && iz == m_DestMU.z;
        if ((!IsIdle() && destUnit) || (m_Path.GetCount() > 0 && m_CurMU == m_DestMU) ||
            (ix == m_BlockedMU.x && iz == m_BlockedMU.z))
        {
            OnAbortMove();
            if (m_fDestDir >= 0.0f) TurnTo(m_fDestDir);
            return;
        }
        m_BlockedMU = {FloorToInt(m_vPos.x), FloorToInt(m_vPos.z)};
        const float px = m_vPos.x, pz = m_vPos.z;
        const float sz1 = z > pz ? 1.0f : -1.0f, sx3 = x > px ? 1.0f : -1.0f;
        const float ax1 = px, az1 = z + sz1 * 0.9f * std::fabs(x - px);
        const float ax3 = x + sx3 * 0.9f * std::fabs(z - pz), az3 = pz;
        float tries[4][2] = {{ax1, az1}, {(x + px) / 2.0f, az1}, {ax3, az3}, {ax3, (z + pz) / 2.0f}};
        int accepted = -1;
        for (int i = 0; i < 4 && accepted < 0; ++i)
        {
            map->ClipBorder(&tries[i][0], &tries[i][1], MOVE_DEST_MAP_BORDER);
            const SMapUnitEx* mu = map->GetSafeMU(tries[i][0], tries[i][1]);
            if (mu && PassesLayerRule(mu)) accepted = i;
        }
        if (m_Path.GetCount() > 0 || !IsIdle())
        {
            if (accepted < 0)
            {
                if (m_byReSearchCount < 2)
                    NewPathAfterBlock();
                else
                    OnAbortMove();
                return;
            }
            const int sx = tries[accepted][0] < px ? 1 : 0, sz = tries[accepted][1] < pz ? 1 : 0;
            if (!m_BoundMUInfo.TestBound(ix, iz, sx, sz))
            {
                m_BoundMUInfo.Reset();
                if (m_byReSearchCount > 1)
                {
                    OnAbortMove();
                }
                else if (map->IsCanDirectlyMoveTo(m_NextPos.x, m_NextPos.z, px, pz, m_Pedestal.m_byMoveMode))
                {
                    SetDynamicState(kStateWaiting);
                    ++m_byReSearchCount;
                }
                else
                {
                    NewPathAfterBlock();
                }
                return;
            }
        }
        else if (accepted < 0)
        {
            return;
        }
        x = tries[accepted][0];
        z = tries[accepted][1];
    }

    const int newX = FloorToInt(x), newZ = FloorToInt(z);
    const SDynamicObjMU oldMU{FloorToInt(m_vPos.x), FloorToInt(m_vPos.z)};
    const int unitChanged = newX != oldMU.x || newZ != oldMU.z ? 1 : 0;
    const DWORD oldBlock = GetMBID();
    const uint32_t oldWord = m_pCurrentMU ? m_pCurrentMU->m_dwData : 0;

    if (unitChanged && updatePath && m_Path.GetCount() > 0 && oldMU.x != m_NextMU.x && oldMU.z != m_NextMU.z)
    {
        if (oldMU == m_DestMU)
        {
            m_nPathIndex = m_Path.GetCount();
            SetNextPosToDest();
        }
        else if (SPathNode* node = g_PathNodePool.QueryNode(oldMU.x, oldMU.z))
        {
            m_nPathIndex = m_nPathIndex > 0 ? m_nPathIndex - 1 : 0;
            if (m_Path.MoveTo(m_nPathIndex))
                m_Path.InsertBeforeCurrent(node);
            else
                m_Path.Add(node);
            m_Path.CalcNodeDistance();
            UpdateNextPos();
        }
    }

    const float height = map->GetSafeMU(x, z) ? MoveAltitude(x, z) : m_vPos.y;
    MoveOnMap(map, x, height, z, oldWord);

    const int blockChanged = unitChanged && GetMBID() != oldBlock ? 1 : 0;
    if (blockChanged)
    {
        if (!updatePath && m_Path.GetCount() > 0 && map->GetBlockID(m_DestPos.x, m_DestPos.z) == GetMBID())
        {
            const SPathNode* tail = m_Path.GetLastNode();
            if (!tail || tail->m_nX != m_DestMU.x || tail->m_nY != m_DestMU.z)
                MoveTo(m_DestPos.x, m_DestPos.z, m_fDestDir, nullptr, nullptr, 1);
        }
        UpdateSceneZone();
        if (!IsServer() && IsCurrentPlayerCRID(GetCRID()))
            DeactivateFarObjects(
                "CDynamicObj::ChangePosition()：设置对象为不激活时，循环次数超过了预定的2000次，肯定有什么错误发生了");
        OnAcrossMB();
    }
    OnPositionChanged(unitChanged, blockChanged);
    OnAfterChangePosition();
}

void CDynamicObj::MoveOnMap(CGameMap* map, float x, float height, float z, uint32_t oldUnitWord)
{
    OutFromMap(map);
    SetPos(x, height, z, 1);
    PutToMap(map, static_cast<ECurrentState>(2));
    UpdateRealSpeed(m_pCurrentMU, m_fDir);
    MoveBoundTree();
    UpdateCurrentPos();
    // A change of ground kind restarts the moving animation on the client.
    if (!IsServer() && IsMoving() && m_pCurrentMU)
        if ((((oldUnitWord ^ m_pCurrentMU->m_dwData) >> 1) & 3u) == 3u) SetMovingAni();
}

HRESULT CDynamicObj::JumpToPos(float x, float z, int checkLayer)
{
    if (!IsFiniteXZ(x, z)) return E_FAIL;
    CGameMap* map = GetGameMap();
    if (!map || !m_pCurrentMU)
    {
        SetPos(x, z, 1);
        UpdateRealSpeed(nullptr, m_fDir);
        if (IsServer() && IsPlayerObj())
            if (auto* soldier = dynamic_cast<CSoldier*>(this)) soldier->ResetMovingCenter();
        return 1;
    }
    map->ClipBorder(&x, &z, MOVE_DEST_MAP_BORDER);
    const SMapUnitEx* target = map->GetSafeMU(x, z);
    const SDynamicObjMU oldMU{FloorToInt(m_vPos.x), FloorToInt(m_vPos.z)};
    const int unitChanged = FloorToInt(x) != oldMU.x || FloorToInt(z) != oldMU.z ? 1 : 0;
    if (unitChanged)
    {
        if (checkLayer && !PassesLayerRule(target)) return E_FAIL;
        if (!target || !target->IsPassFiatToMe(m_Pedestal.m_byMoveMode))
        {
            OutputError(0x50010002u, kDynamicMoveSource, __LINE__, "Failed to Jump to (%f,%f), no pass fiat!",
                        static_cast<double>(x), static_cast<double>(z));
            return E_FAIL;
        }
    }
    const DWORD oldBlock = GetMBID();
    const uint32_t oldWord = m_pCurrentMU->m_dwData;
    const float height = target ? MoveAltitude(x, z) : m_vPos.y;
    MoveOnMap(map, x, height, z, oldWord);
    const int blockChanged = unitChanged && GetMBID() != oldBlock ? 1 : 0;
    if (blockChanged)
    {
        UpdateSceneZone();
        if (!IsServer() && IsCurrentPlayerCRID(GetCRID()))
            DeactivateFarObjects(
                "CDynamicObj::JumpToPos()：设置对象为不激活时，循环次数超过了预定的2000次，肯定有什么错误发生了 _1");
    }
    OnPositionChanged(unitChanged, blockChanged);
    if (IsServer() && IsPlayerObj())
        if (auto* soldier = dynamic_cast<CSoldier*>(this)) soldier->ResetMovingCenter();
    return 0;
}

HRESULT CDynamicObj::PushTo_NoBound(const D3DXVECTOR3* pos, int keepMapLink, int keepSpeed)
{
    if (!pos || !IsFiniteXZ(pos->x, pos->z) || !std::isfinite(pos->y)) return E_FAIL;
    CGameMap* map = GetGameMap();
    if (!map)
    {
        SetPos(pos, 1);
        if (!keepSpeed) UpdateRealSpeed(nullptr, m_fDir);
        return 0;
    }
    float x = pos->x, z = pos->z;
    map->ClipBorder(&x, &z, MOVE_DEST_MAP_BORDER);
    m_fCurY = pos->y;
    if (!keepMapLink) OutFromMap(map);
    SetPos(x, pos->y, z, 1);
    if (!keepMapLink) PutToMap(map, static_cast<ECurrentState>(2));
    if (!keepSpeed) UpdateRealSpeed(m_pCurrentMU, m_fDir);
    MoveBoundTree();
    UpdateCurrentPos();
    return 0;
}

int CDynamicObj::ImmediatelyMoveToPos(const D3DXVECTOR3* pos, int checkUnits, int testDynamic, int testStatic,
                                      int checkUnits2, int pushOthers, int)
{
    if (!pos || !IsFiniteXZ(pos->x, pos->z)) return E_FAIL;
    float dx = pos->x - m_vPos.x, dz = pos->z - m_vPos.z;
    if (std::fabs(dx) < 0.00001f && std::fabs(dz) < 0.00001f) return 1;
    CGameMap* map = GetGameMap();
    if (!map || !(m_vPos.x > map->left && m_vPos.x < map->right && m_vPos.z > map->bottom && m_vPos.z < map->top))
        return 1;
    const bool units = checkUnits || checkUnits2;
    const bool objects = testDynamic || testStatic;
    if (!units && !objects)
    {
        JumpToPos(pos->x, pos->z, 1);
        return 0;
    }
    const float r = GetCanBeHitRadius();
    const float objectStep = 2.1f * r;
    float step = objects ? objectStep : 1.0f;
    if (units && step > 1.0f) step = 1.0f;
    if (!(step > 0.0f)) step = 1.0f;
    const float longer = std::fmax(std::fabs(dx), std::fabs(dz));
    // The walk never takes more steps than the map is long: a dash ends at the map's edge.
    const float mapSide = std::fmax(map->GetWidth(), map->GetHeight());
    const float walk = std::fmin(longer, mapSide + 1.0f);
    int steps = static_cast<int>(std::lround(walk / step));
    if (steps < 1) steps = 1;
    const float scale = walk / longer;
    const float sx = dx * scale / steps, sz = dz * scale / steps;

    const SMapUnitEx* walkMU = m_pCurrentMU;
    D3DXVECTOR3 landing = m_vPos;
    float sinceTest = 0.0f;
    bool deflected = false;
    for (int i = 1; i <= steps; ++i)
    {
        D3DXVECTOR3 p(m_vPos.x + sx * i, m_vPos.y, m_vPos.z + sz * i);
        if (i == steps && longer <= walk)
        {
            p.x = pos->x;
            p.z = pos->z;
        }
        if (!(p.x > map->left + 0.01f && p.x < map->right - 0.01f && p.z > map->bottom + 0.01f &&
              p.z < map->top - 0.01f))
        {
            if (i == 1) return 1;
            break;
        }
        if (units)
        {
            const SMapUnitEx* mu = map->GetSafeMU(p.x, p.z);
            if (!mu || (mu != walkMU && walkMU &&
                        !((walkMU->m_dwData & mu->m_dwData & 0x3FFu) != 0 &&
                          ((mu->m_dwData >> 24) & 0xFu & m_Pedestal.m_byMoveMode) != 0)))
            {
                if (i == 1) return 1;
                break;
            }
            walkMU = mu;
        }
        if (!deflected) landing = p;
        sinceTest += std::sqrt(sx * sx + sz * sz);
        if (!objects || (sinceTest <= objectStep && i != steps)) continue;
        sinceTest = 0.0f;
        SBoundCircle circle;
        circle.x = p.x;
        circle.z = p.z;
        SetCircleRadius(circle, r + 3.0f);
        SSearchUnitPara para;
        para.InitByCircle(&circle, nullptr);
        if (map->SearchUnits(para) == 0) continue;
        std::vector<CSceneObj*> found;
        CPointerArray& list = map->GetSearchUnitResultList();
        for (DWORD k = 0; k < list.GetLength(); ++k)
            if (void* o = list.GetPointer(k)) found.push_back(static_cast<CSceneObj*>(o));
        for (CSceneObj* obj : found)
        {
            if (obj == this) continue;
            if (!((testDynamic && obj->IsDynamicObj()) || (testStatic && obj->IsStaticObj()))) continue;
            const float ox = obj->GetPos()->x - pos->x, oz = obj->GetPos()->z - pos->z;
            if (std::sqrt(ox * ox + oz * oz) >= obj->GetCanBeHitRadius() + r) continue;
            auto* dyn = dynamic_cast<CDynamicObj*>(obj);
            const auto* unit = dynamic_cast<const CBattleUnit*>(obj);
            if (g_CfgMirvane.m_Game.g_MovingAttackPushUnit && dyn && dyn->IsCanBePushed_Attack(this) && pushOthers &&
                !(dyn->IsPlayerObj() && unit && unit->GetBattleUnitLogic() == 7) && !dyn->IsTalking())
            {
                if (dyn->JumpToPos(dyn->GetPos()->x + pos->x - landing.x, dyn->GetPos()->z + pos->z - landing.z, 1) ==
                    0)
                    dyn->SendUpdateCmdToClient(0, 1);
                continue;
            }
            float ex = m_vPos.x - obj->GetPos()->x, ez = m_vPos.z - obj->GetPos()->z;
            const float m = std::fmax(std::fabs(dx), std::fabs(dz));
            if (std::fabs(ex) >= std::fabs(ez))
                ex = std::fmin(std::fmax(ex, -m), m);
            else
                ez = std::fmin(std::fmax(ez, -m), m);
            dx += ex;
            dz += ez;
            landing = D3DXVECTOR3(m_vPos.x + dx, m_vPos.y, m_vPos.z + dz);
            deflected = true;
        }
    }
    JumpToPos(landing.x, landing.z, 1);
    return 0;
}
