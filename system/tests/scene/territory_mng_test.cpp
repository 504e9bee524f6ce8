#include "system/scene/TerritoryMng.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/base/carchive_bytes.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace
{
kvtest::Bytes& TerritoryRecord(kvtest::Bytes& b, uint32_t version, uint32_t id, int32_t x, int32_t z, float radius)
{
    return b.u32(version).u32(id).i32(x).i32(z).f32(radius);
}

bool LoadTerritories(CTerritoryMng& mng, const std::vector<uint8_t>& bytes)
{
    return kvtest::Load(bytes,
                        [&](CBXArchive& ar)
                        {
                            mng.Serialize(ar);
                            return 0;
                        })
               .result == 0;
}

TEST(TerritoryMng, LoadsAndStoresThePart)
{
    kvtest::Bytes part;
    part.u32(2);
    TerritoryRecord(part, 7, 4, 10, -20, 3.0f);
    TerritoryRecord(part, 1001, 0xFFFFFFFFu, 1, 2, 2.5f);
    CTerritoryMng mng;
    ASSERT_TRUE(LoadTerritories(mng, part.vec()));
    EXPECT_EQ(STerritory::dwVersion, 1001u);  // the last record's, not checked
    ASSERT_EQ(mng.GetTerritoryListLenth(), 2u);
    const STerritory* first = mng.GetTerritory(0);
    EXPECT_EQ(first->x, 10);
    EXPECT_EQ(first->z, -20);
    EXPECT_EQ(first->fRadiusSq, 9.0f);
    EXPECT_EQ(mng.GetTerritoryByID(4), first);
    EXPECT_EQ(mng.GetTerritoryByID(0xFFFFFFFFu), nullptr);  // even though a record carries it
    EXPECT_EQ(mng.GetTerritoryIndexByID(0xFFFFFFFFu), 0xFFFFFFFFu);
    EXPECT_EQ(mng.GetTerritory(2), nullptr);

    kvtest::Bytes expected;
    expected.u32(2);
    TerritoryRecord(expected, 1001, 4, 10, -20, 3.0f);
    TerritoryRecord(expected, 1001, 0xFFFFFFFFu, 1, 2, 2.5f);
    EXPECT_EQ(kvtest::Hex(kvtest::Store(
                  [&](CBXArchive& ar)
                  {
                      mng.Serialize(ar);
                      return 0;
                  })),
              kvtest::Hex(expected));
    kvtest::TempDir dir;
    EXPECT_EQ(kvtest::Hex(kvtest::StoreOverCArchive(dir, [&](CArchive& ar) { mng.Serialize(ar); })),
              kvtest::Hex(expected));
    STerritory::dwVersion = STerritory::CUR_VERSION;
}

TEST(TerritoryMng, HostileCountsAndShortRecordsLeaveItEmpty)
{
    CTerritoryMng mng;
    mng.InsertTerritory(STerritory());
    kvtest::Bytes huge;
    huge.u32(0x10000000u);
    TerritoryRecord(huge, 1001, 1, 0, 0, 1.0f);
    EXPECT_FALSE(LoadTerritories(mng, huge.vec()));
    EXPECT_EQ(mng.GetTerritoryListLenth(), 0u);

    kvtest::Bytes cut;
    cut.u32(1).u32(1001).u32(1);
    EXPECT_FALSE(LoadTerritories(mng, cut.vec()));
    EXPECT_EQ(mng.GetTerritoryListLenth(), 0u);
}

TEST(TerritoryMng, SameAndIDs)
{
    STerritory a, b;
    a.fRadius = 2.0f;
    b.fRadius = 2.09f;
    b.dwTerritoryID = 5;
    EXPECT_EQ(a.IsSame(b), 1);
    b.fRadius = 2.11f;  // 2.1f - 2.0f is 0.0999999 in floats: still the same
    EXPECT_EQ(a.IsSame(b), 0);
    b.fRadius = 2.0f;
    b.x = 1;
    EXPECT_EQ(a.IsSame(b), 0);

    CTerritoryMng mng;
    for (uint32_t id : {0u, 1u, 3u})
    {
        STerritory t;
        t.dwTerritoryID = id;
        EXPECT_EQ(mng.InsertTerritory(t), 1);
    }
    EXPECT_EQ(mng.GetValidID(), 2u);
    mng.RemoveTerritory(0);
    mng.RemoveTerritory(9);  // nothing
    EXPECT_EQ(mng.GetTerritoryListLenth(), 2u);
    EXPECT_EQ(mng.GetTerritoryIndexByID(3), 1u);  // later entries moved down
    EXPECT_EQ(mng.GetValidID(), 0u);
}
}  // namespace
