#include "client/tasks/AutoPathSearcher.h"

#include <algorithm>
#include <cstdlib>

#include "objects/battle/BattleUnit.h"
#include "system/camera/GameEye.h"
#include "system/input/Checker.h"
#include "system/scene/map/GameMap.h"
#include "system/sceneobj/SceneObj.h"

namespace
{
int PathStepDirection(const SWayPoint& a, const SWayPoint& b)
{
    return GetStepDirection(b.m_nX - a.m_nX, b.m_nY - a.m_nY);
}

int SignOf(int v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}
}  // namespace

int CAutoPathSearcher::IsWalkable(int x, int y)
{
    if (x < 0 || y < 0 || x >= m_nSide || y >= m_nSide) return 0;
    return GetWalkByte(x * m_nSide + y) != 0 ? 1 : 0;
}

uint8_t CAutoPathSearcher::GetWalkByte(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < m_WalkMap.size() ? m_WalkMap[static_cast<size_t>(index)] : 0;
}

void CAutoPathSearcher::OnPathNode(int x, int y)
{
    m_Path.emplace_back(x, y, 0, 0);
}

void CAutoPathSearcher::BuildWalkMap(const CGameMap& map, uint32_t kind)
{
    const int side = std::max(m_nSide, 0);
    m_WalkMap.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
    const SMapUnitEx* units = map.GetMUList();
    if (!units) return;
    const int cols = static_cast<int>(map.GetData().m_dwUnitCols);
    const int rows = static_cast<int>(map.GetData().m_dwUnitRows);
    const int w = std::min(side, cols);
    const int h = std::min(side, rows);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            m_WalkMap[static_cast<size_t>(x) * side + y] =
                units[static_cast<size_t>(y) * cols + x].IsPassFiatToMe(kind) ? 1 : 0;
}

int CAutoPathSearcher::FindPath(const std::atomic<uint8_t>* abort)
{
    m_Path.clear();
    const int found = Search(m_nStartX, m_nStartY, m_nGoalX, m_nGoalY, m_nSide, abort);
    std::reverse(m_Path.begin(), m_Path.end());
    StraightenPath();
    StraightenPath();
    return found;
}

void CAutoPathSearcher::Run()
{
    CChecker* checker = CChecker::GetChecker();
    CSceneObj* player = checker ? checker->GetCurrentPlayer() : nullptr;
    if (!player) return;
    const CGameMap* map = player->GetGameMap();
    m_WalkMap.clear();
    if (map) BuildWalkMap(*map, static_cast<uint32_t>(player->GetMoveMode()));
    FindPath(&g_byAutoPathAbort);
}

void CAutoPathSearcher::OnCancelled()
{
    m_Path.clear();
}

void CAutoPathSearcher::OnFinished()
{
    if (g_byAutoPathAbort.load() == 1) return;
    CChecker* checker = CChecker::GetChecker();
    auto* unit = checker ? dynamic_cast<CBattleUnit*>(checker->GetCurrentPlayer()) : nullptr;
    if (!unit) return;
    std::vector<CBattleUnit::SAutoPathNode>& list = unit->GetAutoPathList();
    list.clear();
    for (const SWayPoint& p : m_Path) list.push_back({p.m_nX, p.m_nY});
    g_nAutoPathState = 2;
    if (CGameEye* eye = CGameEye::GetEye()) eye->SetEyeTypeFollow();
}

int CAutoPathSearcher::TryStraightLine(const std::vector<SWayPoint>& segment, std::vector<SWayPoint>& line, int& from,
                                       int& to, int limit)
{
    line.clear();
    const SWayPoint& a = segment[static_cast<size_t>(from)];
    const SWayPoint& b = segment[static_cast<size_t>(to)];
    line.push_back(a);
    const int adx = std::abs(b.m_nX - a.m_nX);
    const int ady = std::abs(b.m_nY - a.m_nY);
    const int m = std::max(adx, ady);
    const int sx = SignOf(b.m_nX - a.m_nX);
    const int sy = SignOf(b.m_nY - a.m_nY);
    int x = a.m_nX;
    int y = a.m_nY;
    int ex = 0;
    int ey = 0;
    for (int steps = 0;;)
    {
        if (steps == m)
        {
            line.push_back(b);
            return 1;
        }
        ++steps;
        ex += adx;
        ey += ady;
        if (ex > m)
        {
            ex -= m;
            x += sx;
        }
        if (ey > m)
        {
            ey -= m;
            y += sy;
        }
        if (x == line.back().m_nX && y == line.back().m_nY) continue;
        if (!IsWalkable(x, y)) break;
        line.emplace_back(x, y, 0, 0);
    }
    if (static_cast<int>(line.size()) > limit)
        --to;
    else
        ++from;
    return 0;
}

void CAutoPathSearcher::StraightenPath()
{
    std::vector<SWayPoint>& p = m_Path;
    if (p.size() <= 2) return;
    std::vector<SWayPoint> segment;
    std::vector<SWayPoint> line;
    size_t i = 0;
    while (i + 2 <= p.size())
    {
        const size_t n = p.size();
        int d = PathStepDirection(p[i], p[i + 1]);
        segment.clear();
        int runs = 0;
        int firstRun = 0;
        bool stair = true;
        size_t k = i + 1;
        for (; k + 1 < n; ++k)
        {
            const int d2 = PathStepDirection(p[k], p[k + 1]);
            if (d2 == d)
            {
                if (runs == 0)
                {
                    runs = 1;
                    segment.push_back(p[i]);
                }
                segment.push_back(p[k]);
                continue;
            }
            d = d2;
            if (runs == 0)
            {
                stair = false;
                break;
            }
            if (++runs == 3) break;
            if (runs == 2)
            {
                firstRun = static_cast<int>(segment.size());
                segment.push_back(p[k]);
            }
        }
        if (stair && runs != 0 && segment.size() >= 2)
        {
            segment.push_back(p[k]);
            int from = 0;
            int to = static_cast<int>(segment.size()) - 1;
            const int limit = firstRun;
            // A line shrunk to one point would only repeat it.
            while (from < limit && from < to)
            {
                if (!TryStraightLine(segment, line, from, to, limit)) continue;
                i += static_cast<size_t>(from);
                const auto first = p.begin() + static_cast<std::ptrdiff_t>(i);
                p.erase(first, first + (to - from + 1));
                p.insert(p.begin() + static_cast<std::ptrdiff_t>(i), line.begin(), line.end());
                i += line.size() - 1;
                break;
            }
        }
        ++i;
    }
}
