#include "system/scene/map/PathSearcher.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "system/scene/map/GamePath.h"
#include "system/scene/map/PathPools.h"
#include "win32/clock.h"

namespace
{
using RouteCells = std::vector<std::pair<int, int>>;

// A square of units drawn row by row, the first row at y = 0: '.' a default unit, '#' no
// pass bits, 'a', 'b' and 'c' units of layer 1, layer 2 and both.
struct PictureMap
{
    int side = 0;
    std::vector<SMapUnitEx> units;
    CPathSearcher searcher;

    PictureMap(const std::vector<std::string>& rows, int maxNum)
    {
        side = static_cast<int>(rows.size());
        units.resize(static_cast<size_t>(side * side));
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
            {
                SMapUnitEx& mu = units[static_cast<size_t>(y * side + x)];
                const char c = x < static_cast<int>(rows[static_cast<size_t>(y)].size())
                                   ? rows[static_cast<size_t>(y)][static_cast<size_t>(x)]
                                   : '.';
                if (c == '#') mu.SetPassFiat(0);
                if (c == 'a') mu.SetFlag(1);
                if (c == 'b') mu.SetFlag(2);
                if (c == 'c') mu.SetFlag(3);
            }
        EXPECT_EQ(searcher.Build(units.data(), side, maxNum, 1024), S_OK);
    }
};

RouteCells RouteOf(const CGamePath& path)
{
    RouteCells cells;
    for (const SPathNode* n = path.GetFirstNode(); n; n = n->GetNextNode()) cells.emplace_back(n->m_nX, n->m_nY);
    return cells;
}

// Every step of the cells goes to an adjacent cell that a mover of pass 1 may enter from the
// cell before.
void ExpectWalkable(const PictureMap& map, std::pair<int, int> from, const RouteCells& cells)
{
    std::pair<int, int> prev = from;
    for (const auto& cell : cells)
    {
        ASSERT_LE(std::abs(cell.first - prev.first), 1);
        ASSERT_LE(std::abs(cell.second - prev.second), 1);
        const SMapUnitEx* a = map.searcher.GetSafeMU(prev.first, prev.second);
        const SMapUnitEx* b = map.searcher.GetSafeMU(cell.first, cell.second);
        ASSERT_TRUE(a && b);
        EXPECT_TRUE((a->GetFlag() & b->GetFlag() & 0x3FF) != 0 && (b->GetPassFiat() & 1) != 0);
        prev = cell;
    }
}

TEST(PathSearcher, RoutesOverPictures)
{
    const std::vector<std::string> open(8, "........");
    struct Case
    {
        const char* name;
        std::vector<std::string> rows;
        std::pair<int, int> start, goal;
        bool found;
        RouteCells route;  // the expected nodes; not checked when empty and found with a long route
    };
    const Case cases[] = {
        {"greedy order on open ground", open, {0, 0}, {4, 2}, true, {{1, 1}, {2, 2}, {3, 2}, {4, 2}}},
        {"start is goal", open, {3, 3}, {3, 3}, true, {}},
        {"diagonal between blocked sides", {".#", "#."}, {0, 0}, {1, 1}, true, {{1, 1}}},
        {"a layer in common", {"acb", "###", "###"}, {0, 0}, {2, 0}, true, {{1, 0}, {2, 0}}},
        {"no layer in common", {"ab", ".."}, {0, 0}, {1, 0}, false, {}},
        {"walled goal", {"....", "....", "####", "...."}, {0, 0}, {3, 3}, false, {}},
        {"around a wall",
         {".#..", ".#..", ".#..", "...."},
         {0, 0},
         {2, 0},
         true,
         {{0, 1}, {0, 2}, {1, 3}, {2, 2}, {2, 1}, {2, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PictureMap map(c.rows, 512);
        CGamePath path;
        CGamePath* result =
            map.searcher.Search(&path, c.start.first, c.start.second, c.goal.first, c.goal.second, 1, 1, 0);
        EXPECT_EQ(result, c.found ? &path : nullptr);
        EXPECT_EQ(RouteOf(path), c.route);
        ExpectWalkable(map, c.start, RouteOf(path));
        EXPECT_EQ(map.searcher.Search(nullptr, c.start.first, c.start.second, c.goal.first, c.goal.second, 1, 1, 0),
                  c.found ? PATH_SEARCH_FOUND : nullptr);
        EXPECT_EQ(map.searcher.GetOpenTable().IsEmpty(), 1);
        EXPECT_EQ(map.searcher.GetClosedTable().IsEmpty(), 1);
    }
}

TEST(PathSearcher, FailureWithNearestEndsAtTheClosestReachedCell)
{
    // The start carries its estimate: the partial route reaches the wall, not the start alone.
    std::vector<std::string> rows(10, "##########");
    rows[0] = "......#...";
    PictureMap map(rows, 512);
    CGamePath path;
    EXPECT_EQ(map.searcher.Search(&path, 0, 0, 9, 0, 1, 1, 1), nullptr);
    EXPECT_EQ(RouteOf(path), (RouteCells{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}));

    // Without nearest, or without a path, nothing is given.
    CGamePath untouched;
    EXPECT_EQ(map.searcher.Search(&untouched, 0, 0, 9, 0, 1, 1, 0), nullptr);
    EXPECT_EQ(untouched.GetCount(), 0);

    // A start outside the square fails at once; nearest gives the start cell.
    CGamePath outside;
    EXPECT_EQ(map.searcher.Search(&outside, -1, 0, 3, 0, 1, 1, 1), nullptr);
    EXPECT_EQ(RouteOf(outside), (RouteCells{{-1, 0}}));
}

TEST(PathSearcher, LimitsOfOpenAndClosedUnits)
{
    // A corridor of 30 cells: 29 closed units before the goal fit in 2N = 32, not in 2N = 28.
    std::vector<std::string> rows(30, std::string(30, '#'));
    rows[0] = std::string(30, '.');
    PictureMap map(rows, 16);
    CGamePath path;
    EXPECT_EQ(map.searcher.Search(&path, 0, 0, 29, 0, 1, 1, 0), &path);
    EXPECT_EQ(path.GetCount(), 29);
    map.searcher.SetMaxNumSearchMUs(14);
    EXPECT_EQ(map.searcher.GetMaxNumSearchMUs(), 14);
    EXPECT_EQ(map.searcher.Search(nullptr, 0, 0, 29, 0, 1, 1, 0), nullptr);

    // Open ground fills an open table of 4 at the first expansion.
    PictureMap open(std::vector<std::string>(16, std::string(16, '.')), 4);
    EXPECT_EQ(open.searcher.Search(nullptr, 8, 8, 15, 0, 1, 1, 0), nullptr);
    open.searcher.SetMaxNumSearchMUs(64);
    EXPECT_EQ(open.searcher.Search(nullptr, 8, 8, 15, 0, 1, 1, 0), PATH_SEARCH_FOUND);
}

TEST(PathSearcher, EveryUnitGoesBackToThePool)
{
    // Obstacle fields, tight limits and both estimates: successes, dry open tables, full open
    // tables (also of reopened units) and full closed tables, with and without nearest.
    g_PathUnitPool.ResetLength(2048);  // below the trimming bound
    std::mt19937 rng(87);
    for (int field = 0; field < 6; ++field)
    {
        std::vector<std::string> rows(24, std::string(24, '.'));
        for (auto& row : rows)
            for (char& c : row)
                if (rng() % 100 < 28u) c = '#';
        const int limits[] = {3, 6, 12, 24, 96, 512};
        PictureMap map(rows, limits[field]);
        for (int i = 0; i < 40; ++i)
        {
            const int sx = static_cast<int>(rng() % 24), sy = static_cast<int>(rng() % 24);
            const int gx = static_cast<int>(rng() % 24), gy = static_cast<int>(rng() % 24);
            const DWORD freeBefore = g_PathUnitPool.GetLength();
            const int liveBefore = g_PathUnitPool.GetObjectCount();
            CGamePath path;
            const int nearest = i % 2;
            CGamePath* result = map.searcher.Search(&path, sx, sy, gx, gy, 1, i % 3 == 0 ? 0 : 1, nearest);
            EXPECT_EQ(g_PathUnitPool.GetObjectCount() - static_cast<int>(g_PathUnitPool.GetLength()),
                      liveBefore - static_cast<int>(freeBefore));
            EXPECT_EQ(g_PathUnitPool.GetLength(), freeBefore);
            const RouteCells cells = RouteOf(path);
            if (result)
            {
                if (sx != gx || sy != gy)
                {
                    ASSERT_FALSE(cells.empty());
                    EXPECT_EQ(cells.back(), std::make_pair(gx, gy));
                }
                ExpectWalkable(map, {sx, sy}, cells);
            }
            else if (nearest)
            {
                ASSERT_FALSE(cells.empty());
                EXPECT_EQ(cells.front(), std::make_pair(sx, sy));
                ExpectWalkable(map, {sx, sy}, RouteCells(cells.begin() + 1, cells.end()));
            }
            else
            {
                EXPECT_TRUE(cells.empty());
            }
        }
    }
}

TEST(PathSearcher, GivesUpAfterTheTimeLimitAtALookAtTheClock)
{
    // An open 1024 x 1024 square around a walled goal with no unit limit: the search runs
    // until the clock, moved on by 200 ms while it runs, stops it.
    std::vector<std::string> rows(1024, std::string(1024, '.'));
    for (int i = 1000; i <= 1002; ++i)
    {
        rows[1000][static_cast<size_t>(i)] = '#';
        rows[1002][static_cast<size_t>(i)] = '#';
        rows[static_cast<size_t>(i)][1000] = '#';
        rows[static_cast<size_t>(i)][1002] = '#';
    }
    PictureMap map(rows, 0);
    plat::TestClock clock;
    std::thread mover(
        [&clock]
        {
            const timespec pause{0, 20 * 1000 * 1000};  // real time: Sleep follows the frozen clock
            nanosleep(&pause, nullptr);
            clock.Advance(200);
        });
    EXPECT_EQ(map.searcher.Search(nullptr, 0, 0, 1001, 1001, 1, 1, 0), nullptr);
    mover.join();
    EXPECT_GT(map.searcher.GetNumExpansions(), 0u);
    EXPECT_EQ(map.searcher.GetNumExpansions() % CPathSearcher::kExpansionsPerClockLook, 0u);
}

TEST(PathSearcher, BuildLookupsAndPoolTrimming)
{
    CPathSearcher searcher;
    EXPECT_EQ(searcher.IsBuilt(), FALSE);
    EXPECT_EQ(searcher.Search(nullptr, 0, 0, 1, 1, 1, 1, 0), nullptr);
    EXPECT_EQ(searcher.Build(nullptr, 4, 8, 1024), E_FAIL);

    std::vector<SMapUnitEx> units(16);
    units[5].SetFlag(1);
    units[6].SetPassFiat(8);
    ASSERT_EQ(searcher.Build(units.data(), 4, 8, 1024), S_OK);
    EXPECT_EQ(searcher.GetNumMUs(), 16);
    EXPECT_EQ(searcher.GetMaxNumSearchMUs(), 8);
    EXPECT_EQ(searcher.GetSafeMU(1, 1), &units[5]);
    EXPECT_EQ(searcher.GetSafeMU(4, 0), nullptr);
    EXPECT_EQ(searcher.GetSafeMU(0, -1), nullptr);
    EXPECT_EQ(searcher.GetPassibleMU(1, 1, 1, 1), &units[5]);
    EXPECT_EQ(searcher.GetPassibleMU(1, 1, 4, 1), nullptr);
    EXPECT_EQ(searcher.GetPassibleMU(2, 1, 4, 7), nullptr);
    EXPECT_EQ(searcher.GetPassibleMU(2, 1, 4, 8), &units[6]);

    // A pool that grew past 2048 free units is cut to 512 at the next search.
    std::vector<SPathUnit*> taken;
    while (g_PathUnitPool.GetLength() > 0) taken.push_back(g_PathUnitPool.QueryObject(nullptr));
    for (int i = 0; i < 2100; ++i) taken.push_back(g_PathUnitPool.QueryObject(nullptr));
    for (SPathUnit* u : taken) g_PathUnitPool.ReturnObject(u);
    ASSERT_GT(g_PathUnitPool.GetLength(), 2048u);
    searcher.Search(nullptr, 0, 0, 3, 3, 1, 1, 0);
    EXPECT_EQ(g_PathUnitPool.GetLength(), 512u);
    g_PathUnitPool.ResetLength(2048);

    searcher.Release();
    EXPECT_EQ(searcher.IsBuilt(), FALSE);
    EXPECT_EQ(searcher.GetMaxNumSearchMUs(), 0);
}
}  // namespace
