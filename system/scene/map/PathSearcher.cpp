#include "system/scene/map/PathSearcher.h"

#include <vector>

#include "system/scene/map/GamePath.h"
#include "system/scene/map/PathPools.h"
#include "win32/clock.h"

namespace
{
template <class Pool>
void TrimPathPool(Pool& pool)
{
    if (pool.GetLength() > CPathSearcher::kPoolTrimAbove) pool.Decrease(pool.GetLength() - CPathSearcher::kPoolTrimTo);
}

// Expansion order around the first direction: d0, d0+1, d0-1, d0+2, d0-2, d0+3, d0-3, d0+4.
constexpr int kSearchTurns[8] = {0, 1, -1, 2, -2, 3, -3, 4};
}  // namespace

HRESULT CPathSearcher::Build(SMapUnitEx* units, int side, int maxNumSearchMUs, DWORD)
{
    if (IsBuilt()) Release();
    if (!units || side < 1) return E_FAIL;
    m_pMUs = units;
    m_nSide = side;
    m_nMaxNumSearchMUs = maxNumSearchMUs;
    Reset();
    return S_OK;
}

void CPathSearcher::Release()
{
    m_pMUs = nullptr;
    m_nMaxNumSearchMUs = 0;
}

void CPathSearcher::Reset()
{
    m_OpenTable.CleanUP();
    m_ClosedTable.CleanUP();
}

void CPathSearcher::SetMaxNumSearchMUs(int n)
{
    m_nMaxNumSearchMUs = n;
    m_OpenTable.SetMaxNumber(static_cast<DWORD>(n));
}

CGamePath* CPathSearcher::Search(CGamePath* path, int startX, int startY, int goalX, int goalY, uint8_t pass, int mode,
                                 int nearest)
{
    if (!IsBuilt()) return nullptr;
    TrimPathPool(g_PathUnitPool);
    TrimPathPool(g_PathNodePool);

    m_dwExpansions = 0;
    m_nHMode = mode;
    m_nGoalY = goalY;
    m_nGoalX = goalX;
    const DIRECTION d0 = GetDirByOffset(static_cast<int64_t>(goalX) - startX, static_cast<int64_t>(goalY) - startY);

    const DWORD n = static_cast<DWORD>(m_nMaxNumSearchMUs);
    m_ClosedTable.Init(kClosedMark, n * 2);
    m_OpenTable.Init(kOpenMark, n);

    SPathUnit* start = g_PathUnitPool.QueryUnit(startX, startY, GetSafeMU(startX, startY));
    if (!start) return Fail(path, nearest, nullptr);
    // The start carries its estimate, so that a failed search measures it like every other
    // reached unit; it is the only open unit, so the order of the search is the same.
    if (start->m_pMU) start->m_nF = start->CalcH(goalX, goalY, mode);
    if (!m_OpenTable.InUnit(start)) return Fail(path, nearest, start);

    const DWORD startTick = GetTickCount();
    int expansions = 0;
    for (;;)
    {
        SPathUnit* u = m_OpenTable.OutUnitOfMinF();
        if (!u) return Fail(path, nearest, nullptr);
        if (m_ClosedTable.GetMaxNumber() != 0 && m_ClosedTable.GetCount() >= m_ClosedTable.GetMaxNumber())
            return Fail(path, nearest, u);
        m_ClosedTable.InUnit(u);
        if (u->m_nX == goalX && u->m_nY == goalY) return Succeed(path, u);
        if (!u->m_pMU) return Fail(path, nearest, nullptr);
        ++m_dwExpansions;

        const uint16_t layers = u->m_pMU->GetFlag() & SMapUnitEx::kLayerMask;
        for (int turn : kSearchTurns)
        {
            const auto d = static_cast<DIRECTION>((static_cast<int>(d0) + turn + 8) & 7);
            const int nx = u->m_nX + kDirOffsetX[d];
            const int ny = u->m_nY + kDirOffsetY[d];
            if (nx < 0 || nx >= m_nSide || ny < 0 || ny >= m_nSide) continue;
            const SMapUnitEx* nmu = GetPassibleMU(nx, ny, layers, pass);
            if (!nmu) continue;
            SPathUnit* next = u->VisitNeighbor(d);
            if (!next)
            {
                next = g_PathUnitPool.QueryUnit(nx, ny, nmu);
                if (!next) return Fail(path, nearest, nullptr);
                u->AttachNeighborEx(d, next);
            }
            // A unit the open table refused is in no table: a new one, or a closed one that
            // was taken out to be reopened. Either goes back to the pool.
            if (!ProcessSuccssor(next, u)) return Fail(path, nearest, next->m_byTableMark == 0 ? next : nullptr);
        }
        if (++expansions == kExpansionsPerClockLook)
        {
            expansions = 0;
            if (GetTickCount() - startTick > kTimeLimitMs) return Fail(path, nearest, nullptr);
        }
    }
}

int CPathSearcher::ProcessSuccssor(SPathUnit* succ, SPathUnit* parent)
{
    const int g = parent->m_nG + 1;
    if (succ->m_byTableMark == kOpenMark)
    {
        if (g < succ->m_nG)
        {
            succ->m_nG = g;
            succ->m_nF = succ->CalcH(m_nGoalX, m_nGoalY, m_nHMode) + g;
            succ->m_pParent = parent;
            m_OpenTable.UpdateUnit(succ);
        }
        return 1;
    }
    if (succ->m_byTableMark == kClosedMark)
    {
        if (g >= succ->m_nG) return 1;
        succ->m_nG = g;
        succ->m_nF = succ->CalcH(m_nGoalX, m_nGoalY, m_nHMode) + g;
        succ->m_pParent = parent;
        m_ClosedTable.OutUnit(succ);
        return m_OpenTable.InUnit(succ);
    }
    succ->m_nG = g;
    succ->m_nF = succ->CalcH(m_nGoalX, m_nGoalY, m_nHMode) + g;
    succ->m_pParent = parent;
    return m_OpenTable.InUnit(succ);
}

CGamePath* CPathSearcher::Succeed(CGamePath* path, SPathUnit* goal)
{
    if (path && goal->m_pParent)
    {
        std::vector<const SPathUnit*> route;
        for (const SPathUnit* u = goal; u && u->m_pParent; u = u->m_pParent) route.push_back(u);
        for (auto it = route.rbegin(); it != route.rend(); ++it)
            if (SPathNode* node = g_PathNodePool.QueryNode((*it)->m_nX, (*it)->m_nY)) path->Add(node);
    }
    Reset();
    return path ? path : PATH_SEARCH_FOUND;
}

CGamePath* CPathSearcher::Fail(CGamePath* path, int nearest, SPathUnit* loose)
{
    SPathUnit* nearestUnit = nullptr;
    if (path && nearest)
    {
        // Empty when no start unit could be had.
        nearestUnit = m_ClosedTable.OutUnitOfMinH();
        for (const SPathUnit* u = nearestUnit; u; u = u->m_pParent)
            if (SPathNode* node = g_PathNodePool.QueryNode(u->m_nX, u->m_nY)) path->Insert(node);
    }
    Reset();
    g_PathUnitPool.ReturnObject(nearestUnit);
    g_PathUnitPool.ReturnObject(loose);
    return nullptr;
}
