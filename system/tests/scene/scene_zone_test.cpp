#include "system/scene/SceneZone.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/base/carchive_bytes.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace
{
kvtest::Bytes ZoneRecord(uint32_t version, uint32_t id, int32_t l, int32_t t, int32_t r, int32_t b, uint32_t flags,
                         std::vector<int32_t> list)
{
    kvtest::Bytes z;
    z.u32(version).u32(id).i32(l).i32(t).i32(r).i32(b).u32(flags).u32(0xA).u32(0xB);
    if (version != 0) z.u32(0xC);
    z.i32(static_cast<int32_t>(list.size()));
    for (int32_t v : list) z.i32(v);
    z.i32(70).i32(80).i32(90).i32(100).i32(110);
    return z;
}

kvtest::Bytes ZonePart(const std::vector<kvtest::Bytes>& zones)
{
    kvtest::Bytes b;
    b.u32(0).u32(static_cast<uint32_t>(zones.size()));
    for (const auto& z : zones) b.raw(z.data(), z.size());
    return b;
}

bool LoadZones(CSceneZoneMng& mng, const std::vector<uint8_t>& bytes)
{
    return kvtest::Load(bytes,
                        [&](CBXArchive& ar)
                        {
                            mng.Serialize(ar);
                            return 0;
                        })
               .result == 0;
}

TEST(SceneZone, DefaultsAndAssignmentFromTheBaseRecord)
{
    SSceneZoneEx zone;
    EXPECT_EQ(zone.m_dwAttrib, 0u);
    EXPECT_EQ(zone.m_dwValueA, 0xFFFFFFFFu);
    EXPECT_EQ(zone.m_dwValueC, 0xFFFFFFFFu);
    EXPECT_EQ(zone.m_dwID, 0xFFFFFFFFu);
    zone.m_dwID = 4;
    zone.m_nTop = 9;
    scene::SSceneZone base;
    base.m_dwAttrib = 0x200;
    base.m_nValues[7] = 3;
    zone = base;
    EXPECT_EQ(zone.m_dwAttrib, 0x200u);
    EXPECT_EQ(zone.m_nValues[7], 3);
    EXPECT_EQ(zone.m_dwID, 4u);
    EXPECT_EQ(zone.m_nTop, 9);
    zone.Reset();
    EXPECT_EQ(zone.m_dwID, 0xFFFFFFFFu);
    EXPECT_EQ(zone.m_nTop, 0);
    EXPECT_EQ(zone.m_nValues[7], 0);
}

TEST(SceneZone, StoresVersion1OverBothArchives)
{
    CSceneZoneMng mng;
    SSceneZoneEx* zone = mng.CreateZone(1);
    zone->m_nLeft = 1, zone->m_nTop = 4, zone->m_nRight = 3, zone->m_nBottom = 2;
    zone->m_dwAttrib = 0x30;
    zone->m_dwValueA = 0xA, zone->m_dwValueB = 0xB, zone->m_dwValueC = 0xC;
    const int32_t values[8] = {1, 2, 3, 70, 80, 90, 100, 110};
    for (int i = 0; i < 8; ++i) zone->m_nValues[i] = values[i];
    const kvtest::Bytes expected = ZonePart({ZoneRecord(1, 0, 1, 4, 3, 2, 0x30, {1, 2, 3})});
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
}

TEST(SceneZone, ReadsVersion0AndLongValueListsOverBothArchives)
{
    const std::vector<uint8_t> part =
        ZonePart({ZoneRecord(0, 7, 0, 0, 0, 0, 1, {5, 6}), ZoneRecord(1, 3, 2, 5, 4, 1, 2, {1, 2, 3, 4, 5})}).vec();
    kvtest::TempDir dir;
    for (int archive = 0; archive < 2; ++archive)
    {
        CSceneZoneMng mng;
        mng.CreateZone(1);
        if (archive == 0)
            ASSERT_TRUE(LoadZones(mng, part));
        else
            ASSERT_TRUE(kvtest::LoadOverCArchive(dir, part, [&](CArchive& ar) { mng.Serialize(ar); }));
        ASSERT_EQ(mng.GetNumZones(), 2u);
        SSceneZoneEx* a = mng.FirstZone();
        EXPECT_EQ(a->m_dwID, 7u);
        EXPECT_EQ(a->m_dwValueC, 0xFFFFFFFFu);
        EXPECT_EQ(a->m_nValues[0], 5);
        EXPECT_EQ(a->m_nValues[1], 6);
        EXPECT_EQ(a->m_nValues[2], 0);
        EXPECT_EQ(a->m_nValues[3], 70);
        SSceneZoneEx* b = mng.NextZone();
        EXPECT_EQ(b->m_dwValueC, 0xCu);
        EXPECT_EQ(b->m_nValues[2], 3);
        EXPECT_EQ(b->m_nValues[3], 70);  // values 4 and 5 of the list dropped
        EXPECT_EQ(b->m_nValues[7], 110);
        EXPECT_EQ(mng.NextZone(), nullptr);
        EXPECT_EQ(mng.NextZone(), nullptr);
    }
}

TEST(SceneZone, ShortPartsAndOversizedCountsEmptyTheManager)
{
    const std::vector<uint8_t> good = ZonePart({ZoneRecord(1, 3, 2, 5, 4, 1, 2, {1, 2, 3})}).vec();
    kvtest::TempDir dir;
    for (size_t cut = 0; cut < good.size(); ++cut)
    {
        CSceneZoneMng mng;
        const std::vector<uint8_t> part(good.begin(), good.begin() + static_cast<long>(cut));
        EXPECT_FALSE(LoadZones(mng, part)) << cut;
        EXPECT_EQ(mng.IsEmpty(), 1);
        EXPECT_FALSE(kvtest::LoadOverCArchive(dir, part, [&](CArchive& ar) { mng.Serialize(ar); }));
        EXPECT_EQ(mng.IsEmpty(), 1);
        EXPECT_TRUE(LoadZones(mng, good));
    }
    for (size_t at : {size_t{4}, size_t{8 + 40}})  // zone count, list count
    {
        std::vector<uint8_t> huge = good;
        huge[at] = 0xFF, huge[at + 1] = 0xFF, huge[at + 2] = 0xFF, huge[at + 3] = 0x7F;
        CSceneZoneMng mng;
        EXPECT_FALSE(LoadZones(mng, huge)) << at;
        EXPECT_FALSE(kvtest::LoadOverCArchive(dir, huge, [&](CArchive& ar) { mng.Serialize(ar); })) << at;
        EXPECT_EQ(mng.IsEmpty(), 1);
    }
}

TEST(SceneZoneMng, IdsAndDestroying)
{
    CSceneZoneMng mng;
    EXPECT_EQ(mng.GenID(), 0u);
    EXPECT_EQ(mng.CheckZoneIDValid(), 1);
    SSceneZoneEx* a = mng.CreateZone(1);
    SSceneZoneEx* b = mng.CreateZone(1);
    SSceneZoneEx* c = mng.CreateZone(0);
    EXPECT_EQ(b->m_dwID, 1u);
    c->m_dwID = 3;
    EXPECT_EQ(mng.GenID(), 2u);
    EXPECT_EQ(mng.FindZoneByID(3), c);
    EXPECT_EQ(mng.FindZoneByID(2), nullptr);
    c->m_dwID = 0;
    EXPECT_EQ(mng.CheckZoneIDValid(), 0);
    SSceneZoneEx stranger;
    EXPECT_EQ(mng.DestoryZone(&stranger), E_FAIL);
    EXPECT_EQ(mng.DestoryZone(nullptr), E_FAIL);
    EXPECT_EQ(mng.FirstZone(), a);
    EXPECT_EQ(mng.DestoryZone(b), S_OK);  // the zone NextZone would give
    EXPECT_EQ(mng.NextZone(), c);
    EXPECT_EQ(mng.GetNumZones(), 2u);
    mng.DestoryAllZone();
    EXPECT_EQ(mng.IsEmpty(), 1);
    EXPECT_EQ(mng.FirstZone(), nullptr);
}

TEST(SceneZoneMng, SearchesByPositionAndAttributesKeepTheirOwnCursors)
{
    CSceneZoneMng mng;
    SSceneZoneEx* one = mng.CreateZone(1);  // a single block
    one->m_nLeft = one->m_nRight = 2;
    one->m_nTop = one->m_nBottom = 3;
    one->m_dwAttrib = 0x30;
    SSceneZoneEx* wide = mng.CreateZone(1);
    wide->m_nLeft = -1, wide->m_nRight = 5, wide->m_nBottom = 0, wide->m_nTop = 3;
    wide->m_dwAttrib = 0x10;
    SSceneZoneEx* other = mng.CreateZone(1);
    other->m_dwAttrib = 0x100;

    EXPECT_EQ(mng.FindFirstZoneByPos(4 * 2 + 3.9f, 4 * 3 + 3.9f), one);
    EXPECT_EQ(mng.FindFirstZoneByAttrib(0x10, 0), one);
    EXPECT_EQ(mng.FindNextZoneByPos(), wide);
    EXPECT_EQ(mng.FindNextZoneByAttrib(), wide);
    EXPECT_EQ(mng.FindNextZoneByPos(), nullptr);
    EXPECT_EQ(mng.FindNextZoneByPos(), nullptr);
    EXPECT_EQ(mng.FindNextZoneByAttrib(), nullptr);
    EXPECT_EQ(mng.FindFirstZoneByAttrib(0x10, 1), wide);
    EXPECT_EQ(mng.FindFirstZoneByPos(-0.1f, 0.0f), wide);  // block -1
    EXPECT_EQ(mng.FindNextZoneByPos(), nullptr);
    EXPECT_EQ(mng.FindFirstZoneByPos(-4.1f, 0.0f), nullptr);
    EXPECT_EQ(mng.FindFirstZoneByPos(12, 3), nullptr);
    EXPECT_EQ(mng.FindFirstZoneByPos(0, 0), wide);
    EXPECT_EQ(mng.FindNextZoneByPos(), other);  // the default rectangle is block (0, 0)
}
}  // namespace
