#include "system/scene/travel/TravelArea.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "rules/records/KVMonsterMaster.h"
#include "system/core/SysGlobals.h"
#include "system/scene/travel/TravelAreaMng.h"
#include "testing/base/carchive_bytes.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"
#include "win32/crt.h"

namespace
{
// Sets the system's run mode for one test.
class TravelRunMode
{
public:
    explicit TravelRunMode(int32_t mode) : m_saved(g_SysGobals.nRunMode) { g_SysGobals.nRunMode = mode; }
    ~TravelRunMode() { g_SysGobals.nRunMode = m_saved; }
    TravelRunMode(const TravelRunMode&) = delete;
    TravelRunMode& operator=(const TravelRunMode&) = delete;

private:
    int32_t m_saved;
};

using TravelPoints = std::vector<std::pair<float, float>>;

// An area record of the version: the fields that version holds, then the points.
// Appends the bytes of one record to another.
kvtest::Bytes& Then(kvtest::Bytes& to, const kvtest::Bytes& from)
{
    return to.raw(from.data(), from.size());
}

kvtest::Bytes AreaRecord(uint32_t version, int32_t id, const TravelPoints& points, int32_t type = 1, float width = 0.0f,
                         float height = 0.0f)
{
    kvtest::Bytes b;
    b.u32(version).i32(id);
    if (version >= 4) b.i32(type);
    if (version >= 1) b.i32(0);  // cycle enable
    if (version >= 2) b.i32(1);  // follow pos
    if (version == 2) b.f32(9.0f);
    if (version == 3) b.f32(width).f32(height);
    b.u32(static_cast<uint32_t>(points.size()));
    for (const auto& p : points) b.f32(p.first).f32(p.second);
    return b;
}

bool LoadArea(STravelArea& area, const std::vector<uint8_t>& bytes)
{
    return kvtest::Load(bytes,
                        [&](CBXArchive& ar)
                        {
                            area.Serialize(ar);
                            return 0;
                        })
               .result == 0;
}

bool LoadAreas(CTravelAreaMng& mng, const std::vector<uint8_t>& bytes)
{
    return kvtest::Load(bytes,
                        [&](CBXArchive& ar)
                        {
                            mng.Serialize(ar);
                            return 0;
                        })
               .result == 0;
}

// The cell (column, row) a point lies in.
std::pair<int, int> CellOf(float x, float y)
{
    return {static_cast<int>(std::floor(x / 4.0f)), static_cast<int>(std::floor(y / 4.0f))};
}

TEST(TravelAreaRecord, LoadsEveryVersion)
{
    TravelRunMode mode(CODE_WORKMODE_SERVER);
    const struct
    {
        uint32_t version;
        TravelPoints points;
        int32_t storedType;
        float width, height;
        ENUM_TRAVELAREA_TYPE type;
        int selectorBuilt;
        DWORD cells;
    } cases[] = {
        {0, {{1, 1}, {9, 9}}, 1, 0, 0, TRAVELAREA_TYPE_POINT, 0, 0},                // old: two points give type 0
        {1, {{10, 10}}, 1, 0, 0, TRAVELAREA_TYPE_BIRTH_RANGE, 0, 0},                // one point: type 1, no selector
        {2, {{10, 10}, {20, 20}}, 1, 0, 0, TRAVELAREA_TYPE_POINT, 0, 0},            // the size is dropped
        {3, {{10, 10}}, 1, 8, 8, TRAVELAREA_TYPE_BIRTH_RANGE, 1, 9},                // rectangle 6..14: 3 x 3 cells
        {3, {{10, 10}}, 1, -8, -3, TRAVELAREA_TYPE_BIRTH_RANGE, 1, 1},              // negatives read as 0
        {4, {{1, 1}, {2, 2}, {9, 1}}, 1, 0, 0, TRAVELAREA_TYPE_BIRTH_RANGE, 1, 3},  // one cell per point
        {4, {{1, 1}, {9, 1}}, 0, 0, 0, TRAVELAREA_TYPE_POINT, 0, 0},                // stored type kept
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "version " << c.version << " width " << c.width);
        STravelArea area(0);
        ASSERT_TRUE(LoadArea(area, AreaRecord(c.version, 5, c.points, c.storedType, c.width, c.height).vec()));
        EXPECT_EQ(area.GetID(), 5);
        EXPECT_EQ(area.GetNumPoints(), c.points.size());
        EXPECT_EQ(area.GetType(), c.type);
        EXPECT_EQ(area.GetCellSelector().IsBuilt(), c.selectorBuilt);
        EXPECT_EQ(area.GetCellSelector().GetNumAvailable(), c.cells);
        EXPECT_NE(area.GetPointMaster(), nullptr);
        EXPECT_EQ(area.IsFollowPos(), 1);
    }
}

TEST(TravelAreaRecord, EditorModeBuildsNoSelectorOrMaster)
{
    TravelRunMode mode(CODE_WORKMODE_EDITOR);
    STravelArea area(0);
    ASSERT_TRUE(LoadArea(area, AreaRecord(4, 2, {{1, 1}, {9, 9}}).vec()));
    EXPECT_FALSE(area.GetCellSelector().IsBuilt());
    EXPECT_EQ(area.GetPointMaster(), nullptr);
    EXPECT_EQ(area.GetBirthRangeAcreage(), 32.0f);  // points x 16 without a selector
}

TEST(TravelAreaRecord, StoresVersion4OverBothArchives)
{
    STravelArea area(7);
    area.SetType(TRAVELAREA_TYPE_POINT);
    area.SetCycleEnable(1);
    area.SetFollowPos(0);
    area.AppendTravelPoint(1.5f, -2.0f);
    area.AppendTravelPoint(3.0f, 4.0f);
    kvtest::Bytes expected;
    expected.u32(4).i32(7).i32(0).i32(1).i32(0).u32(2).f32(1.5f).f32(-2.0f).f32(3.0f).f32(4.0f);
    const std::vector<uint8_t> bx = kvtest::Store(
        [&](CBXArchive& ar)
        {
            area.Serialize(ar);
            return 0;
        });
    EXPECT_EQ(kvtest::Hex(bx), kvtest::Hex(expected));
    kvtest::TempDir dir;
    EXPECT_EQ(kvtest::Hex(kvtest::StoreOverCArchive(dir, [&](CArchive& ar) { area.Serialize(ar); })),
              kvtest::Hex(expected));

    STravelArea back(0);
    ASSERT_TRUE(kvtest::LoadOverCArchive(dir, expected.vec(), [&](CArchive& ar) { back.Serialize(ar); }));
    VANTORPOINT2 p;
    EXPECT_EQ(back.GetTravelPoint(p, 1, 0), S_OK);
    EXPECT_EQ(p.x, 3.0f);
    EXPECT_EQ(p.z, 4.0f);
    EXPECT_EQ(back.IsCycleEnable(), 1);
}

TEST(TravelAreaRecord, HostileCountsFailBeforeAllocating)
{
    // A point count far past the bytes, and an area count far past them.
    kvtest::Bytes area;
    area.u32(4).i32(1).i32(1).i32(0).i32(1).u32(0xFFFFFFFFu).f32(1).f32(1);
    STravelArea one(0);
    EXPECT_FALSE(LoadArea(one, area.vec()));
    EXPECT_EQ(one.GetNumPoints(), 0u);

    kvtest::Bytes part;
    part.u32(0).u32(0x40000000u);
    Then(part, AreaRecord(4, 1, {{1, 1}}));
    CTravelAreaMng mng;
    mng.CreateTravelArea(3);
    EXPECT_FALSE(LoadAreas(mng, part.vec()));
    EXPECT_EQ(mng.GetTravelAreaNum(), 0u);

    // A truncated second record empties the manager again.
    kvtest::Bytes cut;
    cut.u32(0).u32(2);
    Then(Then(cut, AreaRecord(4, 1, {{1, 1}})), AreaRecord(4, 2, {{1, 1}}));
    std::vector<uint8_t> cutBytes = cut.vec();
    cutBytes.resize(cutBytes.size() - 3);
    EXPECT_FALSE(LoadAreas(mng, cutBytes));
    EXPECT_EQ(mng.GetTravelAreaNum(), 0u);
}

TEST(TravelAreaRecord, HugeRectangleBuildsNoCells)
{
    TravelRunMode mode(CODE_WORKMODE_SERVER);
    for (float width : {1.0e9f, 1.0e6f})
    {
        STravelArea area(0);
        ASSERT_TRUE(LoadArea(area, AreaRecord(3, 1, {{10, 10}}, 1, width, 8.0f).vec()));
        EXPECT_EQ(area.GetCellSelector().GetNumAvailable(), 0u);
        float x = 0, y = 0;
        EXPECT_EQ(area.GetRandTravelPoint(x, y, 0), E_FAIL);
    }
}

TEST(TravelAreaManager, LoadsAreasUnderTheirIDs)
{
    kvtest::Bytes part;
    part.u32(0).u32(2);
    Then(Then(part, AreaRecord(4, 12, {{1, 1}})), AreaRecord(1, 30, {{5, 5}, {6, 6}}));
    CTravelAreaMng mng;
    ASSERT_TRUE(LoadAreas(mng, part.vec()));
    ASSERT_EQ(mng.GetTravelAreaNum(), 2u);
    ASSERT_NE(mng.GetTravelArea(30), nullptr);
    EXPECT_EQ(mng.GetTravelArea(30)->GetNumPoints(), 2u);
    EXPECT_EQ(mng.GetIndexByID(12), 0u);
    EXPECT_EQ(mng.GetTravelArea(13), nullptr);

    const std::vector<uint8_t> stored = kvtest::Store(
        [&](CBXArchive& ar)
        {
            mng.Serialize(ar);
            return 0;
        });
    kvtest::Bytes expected;
    expected.u32(0).u32(2);
    Then(Then(expected, AreaRecord(4, 12, {{1, 1}})), AreaRecord(4, 30, {{5, 5}, {6, 6}}, 0));
    EXPECT_EQ(kvtest::Hex(stored), kvtest::Hex(expected));

    mng.DeleteAllPointerMaster();
    EXPECT_EQ(mng.GetTravelArea(12)->GetPointMaster(), nullptr);
    EXPECT_EQ(mng.RemoveTravelArea(12), S_OK);
    EXPECT_EQ(mng.GetIndexByID(30), 0u);
    EXPECT_EQ(mng.RemoveTravelArea(12), E_FAIL);
    EXPECT_EQ(mng.RemoveTravelAreaByIndex(1), E_FAIL);
}

TEST(TravelAreaManager, CreateTravelAreaIDRules)
{
    CTravelAreaMng mng;
    EXPECT_EQ(mng.CreateTravelArea(-1), 0u);  // none held: ID 1
    EXPECT_EQ(mng.GetTravelAreaByIndex(0)->GetID(), 1);
    mng.RemoveAllTravelArea();
    mng.CreateTravelArea(3);
    mng.CreateTravelArea(7);
    EXPECT_EQ(mng.CreateTravelArea(-1), 2u);
    EXPECT_EQ(mng.GetTravelAreaByIndex(2)->GetID(), 8);
    EXPECT_EQ(mng.CreateTravelArea(0), 3u);
    EXPECT_EQ(mng.GetTravelAreaByIndex(3)->GetID(), 0);
    EXPECT_EQ(mng.CreateTravelArea(7), 4u);  // duplicates accepted; lookups find the first
    EXPECT_EQ(mng.GetIndexByID(7), 1u);
    EXPECT_EQ(mng.CreateTravelArea(2048), 0xFFFFFFFFu);
    EXPECT_EQ(mng.CreateTravelArea(2047), 5u);
    EXPECT_EQ(mng.CreateTravelArea(-1), 0xFFFFFFFFu);  // largest 2047
    EXPECT_EQ(mng.GetTravelAreaNum(), 6u);
}

TEST(TravelAreaCells, InitAndRectangleBuild)
{
    const STravelAreaCell cell(-0.5f, 3.9f);
    EXPECT_EQ(cell.left, -4.0f);
    EXPECT_EQ(cell.top, 4.0f);
    EXPECT_EQ(cell.right, 0.0f);
    EXPECT_EQ(cell.bottom, 0.0f);
    const STravelAreaCell empty;
    EXPECT_EQ(empty.top, 1.0f);
    EXPECT_EQ(empty.right, 1.0f);

    CTravelAreaCellSelector selector;
    EXPECT_EQ(selector.Build(nullptr), E_INVALIDARG);
    ASSERT_EQ(selector.Build(14.0f, 6.0f, 6.0f, 14.0f), S_OK);  // bounds in either order
    ASSERT_EQ(selector.GetNumAvailable(), 9u);
    EXPECT_EQ(selector.GetAvailable(0).left, 4.0f);  // lowest row, lowest column first
    EXPECT_EQ(selector.GetAvailable(0).bottom, 4.0f);
    EXPECT_EQ(selector.GetAvailable(1).left, 8.0f);
    EXPECT_EQ(selector.GetAvailable(3).bottom, 8.0f);
    EXPECT_EQ(selector.GetBirthRangeAcreage(), 144.0f);
}

TEST(TravelAreaCells, DrawsEveryCellOnceBeforeRepeating)
{
    msvc_srand(7);
    CTravelAreaCellSelector selector;
    float x = 0, y = 0;
    EXPECT_EQ(selector.GetRandBirthPoint(x, y), E_FAIL);
    ASSERT_EQ(selector.Build(6.0f, 14.0f, 14.0f, 6.0f), S_OK);
    for (int round = 0; round < 2; ++round)
    {
        std::set<std::pair<int, int>> seen;
        for (int i = 0; i < 9; ++i)
        {
            ASSERT_EQ(selector.GetRandBirthPoint(x, y), S_OK);
            seen.insert(CellOf(x, y));
        }
        EXPECT_EQ(seen.size(), 9u);
        EXPECT_EQ(*seen.begin(), std::make_pair(1, 1));
        EXPECT_EQ(*seen.rbegin(), std::make_pair(3, 3));
        EXPECT_EQ(selector.GetNumAvailable(), 0u);
        EXPECT_EQ(selector.GetNumUsed(), 9u);
    }
}

TEST(TravelAreaPoints, PointMasterKeysAndCorners)
{
    CPointerArray points;
    points.Build(4, 1, 4, 4, 0);
    VANTORPOINT2 a(1, 1), b(2, 3), c(9, 17), outside(-1, 5), far(2000, 2);
    for (VANTORPOINT2* p : {&a, &b, &c, &outside, &far}) points.InsertPointerGrow(p, 1);
    CTravelPointMaster master;
    EXPECT_EQ(master.GetGpMin().x, 1025.0f);
    master.Reset(&points);
    EXPECT_EQ(master.GetIndex(0, 0), 1);  // the later point of the cell
    EXPECT_EQ(master.GetIndex(2, 4), 2);
    EXPECT_EQ(master.GetIndex(1, 1), -1);
    EXPECT_EQ(master.GetIndex(256, 0), -1);
    EXPECT_EQ(master.GetGpMin().x, 0.0f);
    EXPECT_EQ(master.GetGpMin().z, 0.0f);
    EXPECT_EQ(master.GetGpMax().x, 12.0f);
    EXPECT_EQ(master.GetGpMax().z, 20.0f);
    EXPECT_EQ(CTravelPointMaster::CellKey(2, 4), 0x00020004u);

    CPointerArray none;
    none.Build(1, 1, 1, 1, 0);
    none.InsertPointerGrow(&far, 1);
    master.Reset(&none);
    EXPECT_EQ(master.GetGpMax().x, 0.0f);
    EXPECT_EQ(master.GetGpMin().x, 1024.0f);
}

TEST(TravelAreaPoints, EditAndRandomPoints)
{
    msvc_srand(3);
    STravelArea area(-4);
    EXPECT_EQ(area.GetID(), 0);
    float x = 0, y = 0;
    EXPECT_EQ(area.GetRandTravelPoint(x, y, 0), E_FAIL);
    EXPECT_EQ(area.AppendTravelPoint(10, 20), 0u);
    EXPECT_EQ(area.AppendTravelPoint(30, 40), 1u);
    EXPECT_EQ(area.SetTravelPoint(11, 21, 0), S_OK);
    EXPECT_EQ(area.SetTravelPoint(1, 1, 5), E_FAIL);
    EXPECT_EQ(area.GetTravelPoint(x, y, 2, 0), E_FAIL);
    for (int i = 0; i < 50; ++i)
    {
        ASSERT_EQ(area.GetTravelPoint(x, y, 1, 1), S_OK);
        EXPECT_LE(std::fabs(x - 30.0f), 0.5f);
        EXPECT_LE(std::fabs(y - 40.0f), 0.5f);
    }
    area.SetType(TRAVELAREA_TYPE_POINT);
    std::set<float> picked;
    for (int i = 0; i < 40; ++i)
    {
        ASSERT_EQ(area.GetRandTravelPoint(x, y, 0), S_OK);
        picked.insert(x);
    }
    EXPECT_EQ(picked, (std::set<float>{11.0f, 30.0f}));
    area.SetType(TRAVELAREA_TYPE_BIRTH_RANGE);
    EXPECT_EQ(area.GetRandTravelPoint(x, y, 0), E_FAIL);  // no selector built

    EXPECT_EQ(area.RemoveTravelPoint(30.0005f, 40.0f), S_OK);
    EXPECT_EQ(area.RemoveTravelPoint(30.0f, 40.0f), E_FAIL);
    EXPECT_EQ(area.RemoveTravelPoint(DWORD{3}), E_FAIL);
    EXPECT_EQ(area.RemoveTravelPoint(DWORD{0}), S_OK);
    EXPECT_EQ(area.GetNumPoints(), 0u);
}

// The spawners made over a square of 3 x 3 cells holding one point each.
std::vector<int> FillIndexes(float step, unsigned seed)
{
    TravelRunMode mode(CODE_WORKMODE_SERVER);
    STravelArea area(0);
    TravelPoints points;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            points.emplace_back(4.0f * static_cast<float>(i) + 1.0f, 4.0f * static_cast<float>(j) + 1.0f);
    EXPECT_TRUE(LoadArea(area, AreaRecord(4, 1, points).vec()));
    CKvRoomMonsterMaster room(nullptr);
    CKVTAMonsterMaster* master = room.MakeTravelAreaMaster(1);
    EXPECT_NE(master, nullptr);
    msvc_srand(seed);
    EXPECT_EQ(area.FillMonsterMaster("kv/wolf", step, 1.0f, 1, 0, 0.0f, 0.0f, 0, master), S_OK);
    std::vector<int> indexes;
    for (CKVMonsterMaster* m : room.GetNeedRecruitList())
        indexes.push_back(static_cast<CKVPointMonsterMaster*>(m)->GetTravelIndex());
    return indexes;
}

TEST(TravelAreaSpawners, FillMonsterMasterSpreadsOnePerSquare)
{
    const std::vector<int> four = FillIndexes(4.0f, 11);
    EXPECT_FALSE(four.empty());
    EXPECT_LE(four.size(), 9u);
    for (int index : four)
    {
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 9);
    }
    EXPECT_EQ(FillIndexes(2.0f, 11), four);  // a step below 4 works as 4

    STravelArea empty(0);
    EXPECT_EQ(empty.FillMonsterMaster("kv/wolf", 4.0f, 1.0f, 1, 0, 0.0f, 0.0f, 0, nullptr), S_FALSE);
    empty.AppendTravelPoint(1, 1);
    EXPECT_EQ(empty.FillMonsterMaster("kv/wolf", 4.0f, 1.0f, 1, 0, 0.0f, 0.0f, 0, nullptr), E_FAIL);
}
}  // namespace
