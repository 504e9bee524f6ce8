#include "system/scene/map/GamePath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "../../core/allocation_counter.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "system/scene/map/GameMap.h"

namespace
{
using PathCells = std::vector<std::pair<int, int>>;

void AddCells(CGamePath& path, const PathCells& cells)
{
    for (const auto& c : cells) path.Add(new SPathNode(c.first, c.second, 0.0f));
}

PathCells PathCellsOf(const CGamePath& path)
{
    PathCells cells;
    for (const SPathNode* n = path.GetFirstNode(); n; n = n->GetNextNode()) cells.emplace_back(n->m_nX, n->m_nY);
    return cells;
}

PathCells PathLine(int x0, int y0, int dx, int dy, int count)
{
    PathCells cells;
    for (int i = 0; i < count; ++i) cells.emplace_back(x0 + i * dx, y0 + i * dy);
    return cells;
}

std::vector<uint8_t> StorePathBytes(CGamePath& path)
{
    CBXMemoryFile file;
    file.Create(256, 256);
    {
        CBXArchive ar(&file, CBXArchive::store);
        path.Serialize(ar);
    }
    return std::vector<uint8_t>(file.GetBuffer(), file.GetBuffer() + file.GetLength());
}

// False when the archive refused the bytes.
bool LoadPathBytes(CGamePath& path, const std::vector<uint8_t>& bytes)
{
    CBXMemoryFile file;
    if (!bytes.empty()) file.CreateOnExternBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
    try
    {
        CBXArchive ar(&file, CBXArchive::load);
        path.Serialize(ar);
    }
    catch (const CBXArchiveException&)
    {
        return false;
    }
    return true;
}

TEST(GamePath, RecordBytesAndRoundTrip)
{
    CGamePath path;
    AddCells(path, {{1, 2}, {3, 4}});
    path.MoveTo(1);
    const std::vector<uint8_t> bytes = StorePathBytes(path);
    const std::vector<uint8_t> expected = {1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0,  // version, count, current
                                           1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0,  // (1, 2)
                                           1, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0};
    EXPECT_EQ(bytes, expected);

    CGamePath loaded;
    AddCells(loaded, {{9, 9}});  // emptied first
    ASSERT_TRUE(LoadPathBytes(loaded, bytes));
    EXPECT_EQ(PathCellsOf(loaded), (PathCells{{1, 2}, {3, 4}}));
    EXPECT_EQ(loaded.Get(loaded.GetCurrent()), 1);
    EXPECT_EQ(loaded.GetFirstNode()->m_fDistance, 0.0f);
    EXPECT_FLOAT_EQ(loaded.GetLastNode()->m_fDistance, std::sqrt(8.0f));

    CGamePath empty;
    EXPECT_EQ(StorePathBytes(empty), (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0}));  // no index field
    ASSERT_TRUE(LoadPathBytes(loaded, StorePathBytes(empty)));
    EXPECT_EQ(loaded.GetCount(), 0);

    CGameWay way;
    way.Add(new SWayPoint(1, 2, 5, -6));
    way.MoveTo(0);
    const std::vector<uint8_t> wayBytes = StorePathBytes(way);
    const std::vector<uint8_t> wayExpected = {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0,    0,    1,    0,
                                              0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 0xFA, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(wayBytes, wayExpected);
    CGameWay wayLoaded;
    ASSERT_TRUE(LoadPathBytes(wayLoaded, wayBytes));
    ASSERT_EQ(wayLoaded.GetCount(), 1);
    EXPECT_EQ(wayLoaded.GetFirstPoint()->m_nX2, 5);
    EXPECT_EQ(wayLoaded.GetFirstPoint()->m_nY2, -6);
}

// Nodes and way points that paths free make the next ones: paths of a steady size allocate
// nothing once they have run.
TEST(GamePath, FreedNodesAreMadeAgainWithoutAllocating)
{
    uint64_t allocated = 0;
    for (int round = 0; round < 3; ++round)
    {
        const uint64_t before = systest::AllocationCount();
        {
            CGamePath path;
            CGameWay way;
            for (int i = 0; i < 300; ++i)
            {
                path.Add(new SPathNode(i, 0, 0.0f));
                way.Add(new SWayPoint(i, 0, i, 1));
            }
            EXPECT_EQ(way.GetPoint(299)->m_nY2, 1);
            EXPECT_EQ(path.GetLastNode()->m_nX, 299);
        }
        allocated = systest::AllocationCount() - before;
    }
    EXPECT_EQ(allocated, 0u);
}

TEST(GamePath, HostileRecordsAreRefused)
{
    auto u32 = [](std::vector<uint8_t>& out, uint32_t v)
    {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    struct Case
    {
        const char* name;
        uint32_t count;
        int indexBytes;  // 0 or 4
        uint32_t index;
        int nodes;  // whole 12-byte node records that follow
        bool loads;
        int current;  // index of the current node after loading
    };
    const Case cases[] = {
        {"count past the bytes", 3, 4, 0, 2, false, 0},
        {"huge count", 0xFFFFFFFFu, 4, 0, 1, false, 0},
        {"no index", 2, 0, 0, 0, false, 0},
        {"index past the end", 2, 4, 7, 2, true, -1},
        {"index past int range", 1, 4, 0x80000000u, 1, true, -1},
        {"exact", 2, 4, 0, 2, true, 0},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes;
        u32(bytes, 1);
        u32(bytes, c.count);
        if (c.indexBytes) u32(bytes, c.index);
        for (int i = 0; i < c.nodes; ++i)
        {
            u32(bytes, 1);
            u32(bytes, static_cast<uint32_t>(i));
            u32(bytes, 0);
        }
        CGamePath path;
        EXPECT_EQ(LoadPathBytes(path, bytes), c.loads) << c.name;
        if (c.loads)
        {
            EXPECT_EQ(path.GetCount(), static_cast<int>(c.count)) << c.name;
            EXPECT_EQ(path.Get(path.GetCurrent()), c.current) << c.name;
        }
        else
        {
            EXPECT_LE(path.GetCount(), c.nodes) << c.name;
        }
        CGameWay way;  // 24-byte records: the same bytes hold half as many
        if (c.loads && c.count == 2)
        {
            EXPECT_FALSE(LoadPathBytes(way, bytes)) << c.name;
        }
    }
}

TEST(GamePath, EditingOperations)
{
    const PathCells three = {{0, 0}, {1, 0}, {2, 0}};
    const PathCells src = {{7, 7}, {8, 8}};
    struct Case
    {
        const char* name;
        int op;  // 0 CutHeader, 1 CutTail, 2 ChangeTo, 3 Append
        int arg;
        int result;
        PathCells after;
    };
    const Case cases[] = {
        {"cut header 0", 0, 0, 0, three},
        {"cut header 2", 0, 2, 2, {{2, 0}}},
        {"cut header 10", 0, 10, 3, {}},
        {"cut tail 10", 1, 10, 3, {}},
        {"cut tail 1", 1, 1, 1, {{0, 0}, {1, 0}}},
        {"change at 1", 2, 1, 1, {{0, 0}, {7, 7}, {8, 8}}},
        {"change at 0", 2, 0, 0, src},
        {"change past the end", 2, 5, 0, {{0, 0}, {1, 0}, {2, 0}, {7, 7}, {8, 8}}},
        {"append from 1", 3, 1, 0, {{0, 0}, {1, 0}, {2, 0}, {8, 8}}},
        {"append past the end", 3, 2, 0, three},
    };
    for (const Case& c : cases)
    {
        CGamePath path, source;
        AddCells(path, three);
        AddCells(source, src);
        int result = 0;
        if (c.op == 0) result = path.CutHeader(c.arg);
        if (c.op == 1) result = path.CutTail(c.arg);
        if (c.op == 2) result = path.ChangeTo(source, c.arg);
        if (c.op == 3) path.Append(source, c.arg);
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(PathCellsOf(path), c.after) << c.name;
        EXPECT_EQ(PathCellsOf(source), src) << c.name;
    }

    CGamePath path, empty;
    AddCells(path, three);
    EXPECT_EQ(path.ChangeTo(empty, 0), -1);
    EXPECT_EQ(path.ChangeTo(path, 2), 2);  // a path spliced onto itself
    EXPECT_EQ(PathCellsOf(path), (PathCells{{0, 0}, {1, 0}, {0, 0}, {1, 0}, {2, 0}}));
    path += path;
    EXPECT_EQ(path.GetCount(), 10);
}

TEST(GamePath, CopiesOwnTheirNodes)
{
    CGamePath path;
    AddCells(path, {{1, 1}, {4, 5}});
    path.SetLength(6.5f);
    CGamePath clone;
    AddCells(clone, {{9, 9}});
    EXPECT_EQ(path.Clone(clone), 2);
    CGamePath copy(path);
    CGamePath assigned;
    assigned = path;
    for (const CGamePath* p : {&clone, &copy, &assigned})
    {
        EXPECT_EQ(PathCellsOf(*p), PathCellsOf(path));
        EXPECT_EQ(p->GetLength(), 6.5f);
        EXPECT_NE(p->GetFirstNode(), path.GetFirstNode());
    }
    path.CalcNodeDistance();
    EXPECT_EQ(path.GetLastNode()->m_fDistance, 5.0f);

    CGameWay way;
    way.Add(new SWayPoint(1, 2, 3, 4));
    CGameWay wayCopy(way);
    way += wayCopy;
    ASSERT_EQ(way.GetCount(), 2);
    EXPECT_EQ(way.GetPoint(1)->m_nX2, 3);
    EXPECT_EQ(way.GetPoint(1)->m_nY2, 4);
}

TEST(GamePath, OptimizeRaisesTheMinimumSpanOfLongPaths)
{
    // An L up x = 0 and along z = up, its ends hidden from each other by a block on the
    // diagonal. Min span 2 and max span 3: a pass of span 3 runs on a path below 128 nodes; from
    // 128 nodes the min span is 4 and no pass runs.
    CGameMap map;
    ASSERT_EQ(map.BuildBlank(64, nullptr), S_OK);
    for (int x = 20; x < 40; ++x)
        for (int z = 20; z < 40; ++z) map.GetMU(x, z)->SetPassFiat(0);
    struct Case
    {
        int up;  // nodes up, then as many along
        bool removes;
    };
    const Case cases[] = {{63, true}, {64, false}, {100, false}};
    for (const Case& c : cases)
    {
        CGamePath path;
        PathCells cells = PathLine(0, 0, 0, 1, c.up);
        for (const auto& cell : PathLine(1, c.up - 1, 1, 0, c.up)) cells.push_back(cell);
        AddCells(path, cells);
        EXPECT_EQ(path.Optimize(&map, 1, 3, 2) > 0, c.removes) << c.up;
    }
}

TEST(GamePath, OptimizeKeepsOnlyStraightWalks)
{
    CGameMap map;
    ASSERT_EQ(map.BuildBlank(4, nullptr), S_OK);  // 16 x 16 units, all open

    CGamePath zigzag;
    AddCells(zigzag, {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 1}, {6, 0}, {7, 1}, {8, 0}, {9, 0}});
    EXPECT_EQ(zigzag.Optimize(&map, 1, 8, 0), 0);  // min span below 1
    EXPECT_EQ(zigzag.Optimize(&map, 1, 1, 2), 0);  // max span below min span
    EXPECT_EQ(zigzag.Optimize(&map, 1, 8, 5), 0);  // min span not below half
    EXPECT_EQ(zigzag.Optimize(&map, 1, 8, 1), 9);
    EXPECT_EQ(PathCellsOf(zigzag), (PathCells{{9, 0}}));

    CGamePath two;
    AddCells(two, {{0, 0}, {5, 5}});
    EXPECT_EQ(two.Optimize(&map, 1, 8, 1), 0);

    // A wall along x = 5 from z = 0 to z = 12: a path up one side and down the other.
    for (int z = 0; z <= 12; ++z) map.GetMU(5, z)->SetPassFiat(0);
    CGamePath around;
    PathCells cells = PathLine(4, 0, 0, 1, 14);
    cells.emplace_back(5, 13);
    for (const auto& c : PathLine(6, 13, 0, -1, 14)) cells.push_back(c);
    AddCells(around, cells);
    const int n = around.GetCount();
    const int removed = around.Optimize(&map, 1, 16, 1);
    EXPECT_GT(removed, 0);
    EXPECT_EQ(around.GetCount(), n - removed);
    const PathCells after = PathCellsOf(around);
    EXPECT_EQ(after.front(), cells.front());
    EXPECT_EQ(after.back(), cells.back());
    for (size_t i = 1; i < after.size(); ++i)
        EXPECT_EQ(map.IsCanDirectlyMoveTo(after[i].first, after[i].second, after[i - 1].first, after[i - 1].second, 1),
                  1)
            << i;
    EXPECT_EQ(map.IsCanDirectlyMoveTo(6, 0, 4, 0, 1), 0);
}
}  // namespace
