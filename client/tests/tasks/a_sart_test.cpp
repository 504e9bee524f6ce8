#include "client/tasks/ASart.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "win32/clock.h"

namespace
{
// A grid from text rows ('#' blocked), recording the reported path and every cell asked for.
class GridSearch : public CASart
{
public:
    explicit GridSearch(std::vector<std::string> rows) : m_Rows(std::move(rows)) {}

    int Side() const { return static_cast<int>(m_Rows.size()); }
    int IsWalkable(int x, int y) override
    {
        ++asked;
        if (advanceMs) plat::AdvanceClock(advanceMs);
        if (x < 0 || y < 0 || x >= Side() || y >= Side()) return 0;
        return m_Rows[static_cast<size_t>(y)][static_cast<size_t>(x)] != '#' ? 1 : 0;
    }
    void OnPathNode(int x, int y) override { path.emplace_back(x, y); }

    std::vector<std::pair<int, int>> path;
    int asked = 0;
    uint64_t advanceMs = 0;

private:
    std::vector<std::string> m_Rows;
};

std::vector<std::string> OpenGrid(int side)
{
    return std::vector<std::string>(static_cast<size_t>(side), std::string(static_cast<size_t>(side), '.'));
}

// Every step of the path is a unit step onto a walkable cell.
void ExpectConnected(GridSearch& grid)
{
    for (size_t i = 0; i + 1 < grid.path.size(); ++i)
    {
        const auto [x0, y0] = grid.path[i];
        const auto [x1, y1] = grid.path[i + 1];
        EXPECT_GE(GetStepDirection(x1 - x0, y1 - y0), 0) << i;
        EXPECT_EQ(1, grid.IsWalkable(x1, y1)) << i;
    }
}
}  // namespace

TEST(ASart, DirectionCodesAndEstimates)
{
    const int dx[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    const int dy[8] = {0, -1, -1, -1, 0, 1, 1, 1};
    for (int d = 0; d < 8; ++d)
    {
        EXPECT_EQ(d, GetStepDirection(dx[d], dy[d]));
        const int o = (d + 4) % 8;
        EXPECT_EQ(-dx[d], g_AStarStepX[o]);
        EXPECT_EQ(-dy[d], g_AStarStepY[o]);
    }
    EXPECT_EQ(-1, GetStepDirection(0, 0));
    EXPECT_EQ(-1, GetStepDirection(2, 0));
    EXPECT_EQ(-1, GetStepDirection(1, -2));

    // Manhattan distance + steps + 10 straight or 13 diagonal.
    EXPECT_EQ(4u + 0u + 1u + 10u, CASart::CalcEstimate(1, 0, 0, 0, 5, 0, 1));
    EXPECT_EQ(4u + 1u + 1u + 13u, CASart::CalcEstimate(1, 1, 0, 0, 5, 0, 1));
    EXPECT_EQ(0u + 7u + 13u, CASart::CalcEstimate(5, 5, 4, 6, 5, 5, 7));
}

TEST(ASart, OpenListKeepsArrivalOrderAmongEqualEstimates)
{
    SAStarNodePool pool;
    SAStarList open;
    open.dwTag = SAStarNode::kTagOpen;
    const uint32_t estimates[] = {5, 3, 5, 3, 7, 5, 1};
    std::vector<SAStarNode*> nodes;
    for (uint32_t e : estimates)
    {
        SAStarNode* n = pool.Alloc();
        n->dwEstimate = e;
        n->x = static_cast<int>(nodes.size());
        open.InsertSorted(n);
        EXPECT_EQ(SAStarNode::kTagOpen, n->dwTag);
        nodes.push_back(n);
    }
    std::vector<int> order;
    while (SAStarNode* n = open.PopHead()) order.push_back(n->x);
    EXPECT_EQ((std::vector<int>{6, 1, 3, 0, 2, 5, 4}), order);
    EXPECT_EQ(0u, open.dwCount);
}

TEST(ASart, NodesComeZeroedFromBlocksOf63)
{
    SAStarNodePool pool;
    std::vector<SAStarNode*> nodes;
    for (int i = 0; i < 63; ++i) nodes.push_back(pool.Alloc());
    EXPECT_EQ(1, pool.GetBlockCount());
    nodes.push_back(pool.Alloc());
    EXPECT_EQ(2, pool.GetBlockCount());
    for (SAStarNode* n : nodes)
    {
        ASSERT_NE(nullptr, n);
        EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(n) % alignof(SAStarNode*));
        EXPECT_EQ(0u, n->dwSteps + n->dwEstimate + n->dwTag);
        EXPECT_EQ(nullptr, n->pParent);
        for (SAStarNode* link : n->pLink) EXPECT_EQ(nullptr, link);
    }
    pool.FreeAll();
    EXPECT_EQ(0, pool.GetBlockCount());
}

TEST(ASart, LinksAreCompletedAroundANewNode)
{
    SAStarNodePool pool;
    auto at = [&pool](int x, int y)
    {
        SAStarNode* n = pool.Alloc();
        n->x = x;
        n->y = y;
        return n;
    };
    SAStarNode* a = at(0, 0);
    SAStarNode* south = at(0, 1);
    SAStarNode* southEast = at(1, 1);
    CASart::LinkNodes(a, south, 6);
    CASart::LinkNodes(south, southEast, 4);
    EXPECT_EQ(southEast, a->pLink[5]);  // completed through the south node
    EXPECT_EQ(a, southEast->pLink[1]);
    SAStarNode* east = at(1, 0);
    CASart::LinkNodes(a, east, 4);
    EXPECT_EQ(a, east->pLink[0]);
    EXPECT_EQ(east, south->pLink[3]);
    EXPECT_EQ(south, east->pLink[7]);
    EXPECT_EQ(east, southEast->pLink[2]);
    EXPECT_EQ(southEast, east->pLink[6]);
}

TEST(ASart, FindsPathsGoalFirstAndStartLast)
{
    plat::TestClock clock;
    {
        GridSearch grid(OpenGrid(4));
        EXPECT_EQ(1, grid.Search(2, 2, 2, 2, 4, nullptr));
        EXPECT_EQ((std::vector<std::pair<int, int>>{{2, 2}}), grid.path);
    }
    {
        // From a corner (its outer neighbours are refused before any look-up) along the edge.
        GridSearch grid(OpenGrid(6));
        EXPECT_EQ(1, grid.Search(0, 0, 5, 0, 6, nullptr));
        ASSERT_EQ(6u, grid.path.size());
        EXPECT_EQ(std::make_pair(5, 0), grid.path.front());
        EXPECT_EQ(std::make_pair(0, 0), grid.path.back());
        ExpectConnected(grid);
    }
    {
        GridSearch grid({"........",  //
                         "........",  //
                         "######.#",  //
                         "........",  //
                         "........",  //
                         ".#######",  //
                         "........",  //
                         "........"});
        EXPECT_EQ(1, grid.Search(0, 0, 7, 7, 8, nullptr));
        ExpectConnected(grid);
        EXPECT_EQ(std::make_pair(7, 7), grid.path.front());
        EXPECT_EQ(std::make_pair(0, 0), grid.path.back());
        bool throughTop = false, throughBottom = false;
        for (const auto& cell : grid.path)
        {
            throughTop |= cell == std::make_pair(6, 2);
            throughBottom |= cell == std::make_pair(0, 5);
        }
        EXPECT_TRUE(throughTop && throughBottom);
    }
}

TEST(ASart, NoPathForABlockedGoalAnAbortOrTheTimeLimit)
{
    plat::TestClock clock;
    {
        GridSearch grid({"....", "..##", "..#.", "..##"});
        EXPECT_EQ(0, grid.Search(0, 0, 3, 2, 4, nullptr));  // walled in
        EXPECT_TRUE(grid.path.empty());
        GridSearch blocked({"....", "....", "...#", "...."});
        EXPECT_EQ(0, blocked.Search(0, 0, 3, 2, 4, nullptr));  // the goal itself
        EXPECT_TRUE(blocked.path.empty());
    }
    {
        std::atomic<uint8_t> abort{1};
        GridSearch grid(OpenGrid(4));
        EXPECT_EQ(0, grid.Search(0, 0, 0, 0, 4, &abort));
        EXPECT_TRUE(grid.path.empty());
        abort = 0;
        EXPECT_EQ(1, grid.Search(0, 0, 0, 0, 4, &abort));
    }
    {
        // 100 ms per question: the search gives up once more than 6000 ms have passed.
        GridSearch grid(OpenGrid(64));
        grid.advanceMs = 100;
        EXPECT_EQ(0, grid.Search(0, 0, 63, 63, 64, nullptr));
        EXPECT_TRUE(grid.path.empty());
        EXPECT_GT(grid.asked, 60);
        EXPECT_LT(grid.asked, 200);
    }
}
