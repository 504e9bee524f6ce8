#include "system/scene/map/PathUnit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numbers>

#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "system/scene/map/GamePath.h"
#include "system/scene/map/PathNode.h"
#include "system/scene/map/PathPools.h"

namespace
{
TEST(PathDirections, OffsetsSignsAndOpposites)
{
    for (uint32_t d = 0; d < 8; ++d)
    {
        const auto dir = static_cast<DIRECTION>(d);
        EXPECT_EQ(GetDirByOffset(kDirOffsetX[d], kDirOffsetY[d]), dir);
        EXPECT_EQ(GetDirByOffset(5 * kDirOffsetX[d], 3 * kDirOffsetY[d]), dir);  // signs only
        const DIRECTION opp = GetOppositeDir(dir);
        EXPECT_EQ(kDirOffsetX[opp], -kDirOffsetX[d]);
        EXPECT_EQ(kDirOffsetY[opp], -kDirOffsetY[d]);
    }
    EXPECT_EQ(GetDirByOffset(0, 0), DIR_UP);
    EXPECT_EQ(GetOppositeDir(static_cast<DIRECTION>(9)), static_cast<DIRECTION>(9));
}

TEST(PathUnit, EstimateByModeAndLayers)
{
    SMapUnitEx plain;  // layers 4 and 8
    SMapUnitEx both;
    both.SetFlag(6);
    struct Case
    {
        int x, y, gx, gy, mode;
        const SMapUnitEx* mu;
        int h;
    };
    const Case cases[] = {
        {0, 0, 3, 1, 1, &plain, 36},
        {0, 0, 3, 1, 0, &plain, 4},
        {0, 0, 3, 1, 1, &both, 40},
        {0, 0, 3, 1, 0, &both, 8},
        {7, 2, 1, 6, 2, &plain, 84},
        {-2, 5, -2, 5, 1, &plain, 0},
        {INT32_MAX, 0, INT32_MIN, 0, 0, &plain, 0x3FFFFFFF},  // too far for an int
    };
    for (const Case& c : cases)
    {
        SPathUnit u;
        u.Reset(c.x, c.y, c.mu);
        EXPECT_EQ(u.CalcH(c.gx, c.gy, c.mode), c.h) << c.x << "," << c.y << " mode " << c.mode;
    }
}

// Units of the 3 x 3 cells around (0, 0), indexed by direction, the centre at 8.
struct PathUnitRing
{
    SPathUnit units[9];
    PathUnitRing()
    {
        for (uint32_t d = 0; d < 8; ++d) units[d].Reset(kDirOffsetX[d], kDirOffsetY[d], nullptr);
        units[8].Reset(0, 0, nullptr);
    }
    SPathUnit& Centre() { return units[8]; }
};

bool CellsAdjacent(uint32_t a, uint32_t b)
{
    return a != b && std::abs(kDirOffsetX[a] - kDirOffsetX[b]) <= 1 && std::abs(kDirOffsetY[a] - kDirOffsetY[b]) <= 1;
}

TEST(PathUnit, VisitNeighborFindsTheCellThroughEveryAdjacentNeighbour)
{
    for (uint32_t d = 0; d < 8; ++d)
    {
        for (uint32_t via = 0; via < 8; ++via)
        {
            if (via == d) continue;
            PathUnitRing ring;
            SPathUnit& target = ring.units[d];
            SPathUnit& middle = ring.units[via];
            ring.Centre().AttachNeighbor(static_cast<DIRECTION>(via), &middle);
            const DIRECTION toTarget = GetDirByOffset(target.m_nX - middle.m_nX, target.m_nY - middle.m_nY);
            if (CellsAdjacent(d, via)) middle.AttachNeighbor(toTarget, &target);
            SPathUnit* found = ring.Centre().VisitNeighbor(static_cast<DIRECTION>(d));
            if (!CellsAdjacent(d, via))
            {
                EXPECT_EQ(found, nullptr) << d << " via " << via;
                continue;
            }
            ASSERT_EQ(found, &target) << d << " via " << via;
            EXPECT_EQ(ring.Centre().m_pNeighbors[d], &target);
            EXPECT_EQ(target.m_pNeighbors[GetOppositeDir(static_cast<DIRECTION>(d))], &ring.Centre());
        }
    }
    SPathUnit lone;
    lone.Reset(0, 0, nullptr);
    EXPECT_EQ(lone.VisitNeighbor(static_cast<DIRECTION>(8)), nullptr);
}

TEST(PathUnit, AttachNeighborExLinksTheNewUnitWithItsNeighbours)
{
    for (uint32_t d = 0; d < 8; ++d)
    {
        PathUnitRing ring;
        for (uint32_t k = 0; k < 8; ++k)
            if (k != d) ring.Centre().AttachNeighbor(static_cast<DIRECTION>(k), &ring.units[k]);
        // One neighbour already links elsewhere towards the new cell: it keeps its link.
        SPathUnit other;
        other.Reset(99, 99, nullptr);
        const uint32_t keeper = (d + 1) & 7;
        const DIRECTION keeperToNew =
            GetDirByOffset(kDirOffsetX[d] - kDirOffsetX[keeper], kDirOffsetY[d] - kDirOffsetY[keeper]);
        ring.units[keeper].m_pNeighbors[keeperToNew] = &other;

        SPathUnit& fresh = ring.units[d];
        ring.Centre().AttachNeighborEx(static_cast<DIRECTION>(d), &fresh);
        EXPECT_EQ(ring.Centre().m_pNeighbors[d], &fresh);
        for (uint32_t k = 0; k < 8; ++k)
        {
            if (k == d) continue;
            SPathUnit& n = ring.units[k];
            const DIRECTION toNew = GetDirByOffset(fresh.m_nX - n.m_nX, fresh.m_nY - n.m_nY);
            if (!CellsAdjacent(d, k))
            {
                for (SPathUnit* link : fresh.m_pNeighbors) EXPECT_NE(link, &n) << d << " " << k;
                continue;
            }
            EXPECT_EQ(n.m_pNeighbors[toNew], k == keeper ? &other : &fresh) << d << " " << k;
            EXPECT_EQ(fresh.m_pNeighbors[GetOppositeDir(toNew)], k == keeper ? nullptr : &n) << d << " " << k;
        }
    }
}

TEST(PathNode, HeadingToTheNextNode)
{
    constexpr float pi = std::numbers::pi_v<float>;
    struct Case
    {
        int dx, dy;
        float angle;
    };
    const Case cases[] = {
        {1, 1, pi / 4},      {1, 0, pi / 2},      {1, -1, 3 * pi / 4},  {0, 1, 0.0f},  {0, -1, pi},
        {-1, 1, 7 * pi / 4}, {-1, 0, 3 * pi / 2}, {-3, -1, 5 * pi / 4}, {0, 0, -9.0f},  // same cell: untouched
    };
    for (const Case& c : cases)
    {
        CGamePath path;
        auto* a = new SPathNode(4, 4, 0.0f);
        path.Add(a);
        path.Add(new SPathNode(4 + c.dx, 4 + c.dy, 0.0f));
        float angle = -9.0f;
        EXPECT_EQ(a->CalcDirction(angle), 1);
        EXPECT_FLOAT_EQ(angle, c.angle) << c.dx << "," << c.dy;
    }
    SPathNode alone(1, 1, 0.0f);
    float angle = 2.0f;
    EXPECT_EQ(alone.CalcDirction(angle), 0);
    EXPECT_EQ(angle, 2.0f);
}

TEST(PathNode, RecordBytes)
{
    CBXMemoryFile file;
    file.Create(64, 64);
    SPathNode node(3, -2, 1.5f);
    {
        CBXArchive ar(&file, CBXArchive::store);
        node.Serialize(ar);
    }
    const uint8_t expected[] = {1, 0, 0, 0, 3, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF};
    ASSERT_EQ(file.GetLength(), sizeof(expected));
    EXPECT_TRUE(std::equal(expected, expected + sizeof(expected), file.GetBuffer()));
}

TEST(PathPools, UnitsAreResetAndNodesComeFromTheOrdinaryAllocator)
{
    CPathUnitPool units(0, 0, 2);
    EXPECT_EQ(units.GetLength(), 2u);
    SMapUnitEx mu;
    SPathUnit* u = units.QueryUnit(7, 8, &mu);
    ASSERT_NE(u, nullptr);
    u->m_nG = 5;
    u->m_byTableMark = 2;
    u->m_pNeighbors[3] = u;
    units.ReturnObject(u);
    SPathUnit* first = units.QueryUnit(0, 0, nullptr);  // the other idle unit first
    SPathUnit* again = units.QueryUnit(1, 2, &mu);
    EXPECT_NE(first, u);
    units.ReturnObject(first);
    ASSERT_EQ(again, u);
    EXPECT_EQ(again->m_nX, 1);
    EXPECT_EQ(again->m_nG, 0);
    EXPECT_EQ(again->m_byTableMark, 0);
    EXPECT_EQ(again->m_pNeighbors[3], nullptr);
    EXPECT_EQ(again->m_pMU, &mu);
    units.ReturnObject(again);

    CPathNodePool nodes;
    SPathNode* node = nodes.QueryNode(4, 5);  // empty pool: a new node
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(nodes.GetNewCount(), 1);
    EXPECT_EQ(node->m_nX, 4);
    EXPECT_EQ(node->m_nY, 5);
    EXPECT_EQ(node->m_fDistance, 0.0f);
    CGamePath path;  // a path disposes of pool nodes with delete
    path.Add(node);
}
}  // namespace
