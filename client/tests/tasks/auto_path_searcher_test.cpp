#include "client/tasks/AutoPathSearcher.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "client/tasks/GameTaskMng.h"
#include "objects/battle/BattleUnit.h"
#include "system/camera/GameEye.h"
#include "system/command/CRIDTable.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/scene/Scene.h"
#include "system/scene/map/GameMap.h"
#include "system/tests/input/test_checker.h"
#include "win32/clock.h"

namespace
{
using Cells = std::vector<std::pair<int, int>>;

Cells CellsOf(const std::vector<SWayPoint>& path)
{
    Cells cells;
    for (const SWayPoint& p : path) cells.emplace_back(p.m_nX, p.m_nY);
    return cells;
}

std::vector<SWayPoint> PathOf(const Cells& cells)
{
    std::vector<SWayPoint> path;
    for (const auto& [x, y] : cells) path.emplace_back(x, y, 0, 0);
    return path;
}

// A searcher over a side x side walk map, every cell walkable but the given ones.
void OpenWalkMap(CAutoPathSearcher& s, int side, const Cells& blocked = {})
{
    s.m_nSide = side;
    s.m_WalkMap.assign(static_cast<size_t>(side * side), 1);
    for (const auto& [x, y] : blocked) s.m_WalkMap[static_cast<size_t>(x * side + y)] = 0;
}

void ExpectWalkableSteps(CAutoPathSearcher& s)
{
    for (size_t i = 0; i + 1 < s.m_Path.size(); ++i)
    {
        const SWayPoint& a = s.m_Path[i];
        const SWayPoint& b = s.m_Path[i + 1];
        EXPECT_GE(GetStepDirection(b.m_nX - a.m_nX, b.m_nY - a.m_nY), 0) << i;
        EXPECT_EQ(1, s.IsWalkable(b.m_nX, b.m_nY)) << i;
    }
}

// The client run mode and its object table, for the objects made after it.
struct PathClientMode
{
    PathClientMode() : saved(g_SysGobals.nRunMode)
    {
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        g_CRTable.Release();
        g_CRTable.BuildInClient(4);
    }
    ~PathClientMode()
    {
        g_CRTable.Release();
        g_SysGobals.nRunMode = saved;
    }
    PathClientMode(const PathClientMode&) = delete;
    PathClientMode& operator=(const PathClientMode&) = delete;
    int32_t saved;
};

// A player unit on a blank map of 4 x 4 blocks (16 units a side).
class PathWorld : public ::testing::Test
{
protected:
    PathWorld()
    {
        EXPECT_EQ(S_OK, m_map.BuildBlank(4, nullptr));
        m_scene.SetIdentity(1, &m_map);
        g_CRTable.AddCmdReceiver_TypeClient_GenID(&m_player);
        m_player.SetScene(&m_scene);
        m_checker.SetCurrentPlayerCRID(m_player.GetCRID());
        g_byAutoPathAbort = 0;
        g_nAutoPathState = 1;
    }
    ~PathWorld() override
    {
        g_nAutoPathState = 0;
        g_byAutoPathAbort = 0;
        m_checker.SetCurrentPlayerCRID(CChecker::kNone);
    }

    // A wall across x = 8 except at z = 14.
    void BuildWall()
    {
        for (int z = 0; z < 16; ++z)
            if (z != 14) m_map.GetMU(8, z)->SetPassFiat(0);
    }
    CAutoPathSearcher* NewSearch(int sx, int sz, int gx, int gz)
    {
        auto* s = new CAutoPathSearcher;
        s->m_nSide = static_cast<int32_t>(m_map.GetData().m_dwUnitCols);
        s->m_nStartX = sx;
        s->m_nStartY = sz;
        s->m_nGoalX = gx;
        s->m_nGoalY = gz;
        return s;
    }

    PathClientMode m_mode;
    plat::TestClock m_clock;
    CGameMap m_map;
    CScene m_scene;
    CBattleUnit m_player;
    systest::TestChecker m_checker;
};
}  // namespace

TEST(AutoPathSearcher, WalkMapIsReadColumnByColumnWithinTheSide)
{
    CAutoPathSearcher s;
    s.m_nSide = 3;
    s.m_WalkMap.assign(9, 0);
    s.m_WalkMap[1 * 3 + 2] = 1;
    EXPECT_EQ(1, s.IsWalkable(1, 2));
    EXPECT_EQ(0, s.IsWalkable(2, 1));
    EXPECT_EQ(1, s.GetWalkByte(5));
    for (const auto& [x, y] : Cells{{-1, 0}, {0, -1}, {3, 0}, {0, 3}, {3, 3}}) EXPECT_EQ(0, s.IsWalkable(x, y));
}

TEST(AutoPathSearcher, WalkMapComesFromTheUnitsRowYColumnX)
{
    CGameMap map;
    ASSERT_EQ(S_OK, map.BuildBlank(2, nullptr));  // 8 units a side
    map.GetMU(5, 2)->SetPassFiat(0);
    map.GetMU(1, 6)->SetPassFiat(2);  // kind 2 only
    CAutoPathSearcher s;
    s.m_nSide = 8;
    s.BuildWalkMap(map, 1);
    ASSERT_EQ(64u, s.m_WalkMap.size());
    EXPECT_EQ(0, s.IsWalkable(5, 2));
    EXPECT_EQ(1, s.IsWalkable(2, 5));
    EXPECT_EQ(0, s.IsWalkable(1, 6));
    s.BuildWalkMap(map, 2);
    EXPECT_EQ(1, s.IsWalkable(1, 6));
    // A side larger than the map: the cells the map lacks are not walkable.
    s.m_nSide = 10;
    s.BuildWalkMap(map, 1);
    EXPECT_EQ(1, s.IsWalkable(7, 7));
    EXPECT_EQ(0, s.IsWalkable(8, 0));
    EXPECT_EQ(0, s.IsWalkable(0, 9));
}

TEST(AutoPathSearcher, StraighteningTurnsStaircasesIntoWalkableLines)
{
    const Cells eastThenSouthEast{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 2}, {6, 3}};
    const Cells line{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}};
    struct Case
    {
        const char* name;
        Cells path;
        Cells blocked;
        Cells once;
        Cells twice;
    } cases[] = {
        {"east then south-east", eastThenSouthEast, {}, line, line},
        // From (0, 0) and (1, 0) the line meets (2, 1); from (2, 0) it is free. The second
        // pass straightens the new staircase from (2, 0) once more.
        {"blocked line starts later",
         eastThenSouthEast,
         {{2, 1}},
         {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 2}, {5, 2}, {6, 3}},
         {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {6, 3}}},
        {"straight stays",
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
         {},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"two points stay", {{0, 0}, {1, 1}}, {}, {{0, 0}, {1, 1}}, {{0, 0}, {1, 1}}},
        {"one-step first run stays",
         {{0, 0}, {1, 0}, {2, 1}, {3, 2}},
         {},
         {{0, 0}, {1, 0}, {2, 1}, {3, 2}},
         {{0, 0}, {1, 0}, {2, 1}, {3, 2}}},
    };
    for (const Case& c : cases)
    {
        CAutoPathSearcher s;
        OpenWalkMap(s, 8, c.blocked);
        s.m_Path = PathOf(c.path);
        s.StraightenPath();
        EXPECT_EQ(c.once, CellsOf(s.m_Path)) << c.name;
        s.StraightenPath();
        EXPECT_EQ(c.twice, CellsOf(s.m_Path)) << c.name;
    }
}

TEST(AutoPathSearcher, ABlockedLineMovesItsStartOrShortensItsEnd)
{
    const std::vector<SWayPoint> segment = PathOf({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 2}, {6, 3}});
    struct Case
    {
        int limit;
        int from, to;
    } cases[] = {{3, 1, 6}, {1, 0, 5}};  // the line reached 2 entries before (2, 1)
    for (const Case& c : cases)
    {
        CAutoPathSearcher s;
        OpenWalkMap(s, 8, {{2, 1}});
        std::vector<SWayPoint> line;
        int from = 0, to = 6;
        EXPECT_EQ(0, s.TryStraightLine(segment, line, from, to, c.limit));
        EXPECT_EQ((Cells{{0, 0}, {1, 0}}), CellsOf(line));
        EXPECT_EQ(c.from, from) << c.limit;
        EXPECT_EQ(c.to, to) << c.limit;
    }
}

TEST(AutoPathSearcher, FindPathRunsFromTheStartToTheGoal)
{
    plat::TestClock clock;
    CAutoPathSearcher s;
    Cells wall;
    for (int y = 0; y < 11; ++y) wall.emplace_back(6, y);
    OpenWalkMap(s, 12, wall);
    s.m_nStartX = 1;
    s.m_nStartY = 1;
    s.m_nGoalX = 10;
    s.m_nGoalY = 2;
    EXPECT_EQ(1, s.FindPath(nullptr));
    ASSERT_GE(s.m_Path.size(), 2u);
    EXPECT_EQ(std::make_pair(1, 1), CellsOf(s.m_Path).front());
    EXPECT_EQ(std::make_pair(10, 2), CellsOf(s.m_Path).back());
    ExpectWalkableSteps(s);

    s.m_nGoalX = 6;  // on the wall
    EXPECT_EQ(0, s.FindPath(nullptr));
    EXPECT_TRUE(s.m_Path.empty());
}

TEST_F(PathWorld, TheWorkerFindsThePathAndTheMainThreadHandsItToThePlayer)
{
    BuildWall();
    const int32_t savedEyeType = g_CfgMirvane.m_UI.ui_EyeType;
    CGameEye eye;
    m_player.GetAutoPathList().push_back({99, 99});  // an old path goes
    ASSERT_EQ(0, g_GameTaskMng.Submit(NewSearch(2, 2, 13, 3), 0, 1));
    g_GameTaskMng.Pump(0);
    CGameTaskBaseMng::SWorkerState state;
    g_GameTaskMng.WorkerPass(state);
    g_GameTaskMng.Pump(0);

    const std::vector<CBattleUnit::SAutoPathNode>& list = m_player.GetAutoPathList();
    ASSERT_GE(list.size(), 5u);
    EXPECT_EQ(std::make_pair(2, 2), std::make_pair(list.front().x, list.front().z));
    EXPECT_EQ(std::make_pair(13, 3), std::make_pair(list.back().x, list.back().z));
    bool throughGap = false;
    for (const CBattleUnit::SAutoPathNode& p : list)
    {
        EXPECT_NE(0, m_map.GetMU(p.x, p.z)->IsPassFiatToMe(1)) << p.x << "," << p.z;
        throughGap |= p.x == 8 && p.z == 14;
    }
    EXPECT_TRUE(throughGap);
    EXPECT_EQ(2, g_nAutoPathState);
    if (CGameEye::GetEye() == &eye)
    {
        EXPECT_EQ(EYE_TYPE_FOLLOW, eye.GetEyeType());
    }
    g_CfgMirvane.m_UI.ui_EyeType = savedEyeType;
}

TEST_F(PathWorld, AnAbortedOrCancelledSearchLeavesThePlayerAlone)
{
    // Abort byte 1 before the finished step: the result is dropped.
    std::unique_ptr<CAutoPathSearcher> s(NewSearch(2, 2, 12, 12));
    s->Run();
    EXPECT_FALSE(s->m_Path.empty());
    g_byAutoPathAbort = 1;
    s->OnFinished();
    EXPECT_TRUE(m_player.GetAutoPathList().empty());
    EXPECT_EQ(1, g_nAutoPathState);

    // While the byte is set a search finds nothing; a cancel clears the path.
    s->Run();
    EXPECT_TRUE(s->m_Path.empty());
    g_byAutoPathAbort = 0;
    s->Run();
    EXPECT_FALSE(s->m_Path.empty());
    s->OnCancelled();
    EXPECT_TRUE(s->m_Path.empty());

    // Without a local player there is no search.
    m_checker.SetCurrentPlayerCRID(CChecker::kNone);
    s->Run();
    EXPECT_TRUE(s->m_Path.empty());
    s->m_Path.emplace_back(1, 1, 0, 0);
    s->OnFinished();
    EXPECT_EQ(1, g_nAutoPathState);
}
