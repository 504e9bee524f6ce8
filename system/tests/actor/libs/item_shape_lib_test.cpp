#include "system/actor/libs/ItemShapeLib.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/base/record_bytes.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace
{
SItemShape FilledShape()
{
    SItemShape s;
    s.SetIconID(1);
    s.SetGroundMeshID(2);
    for (DWORD i = 0; i < 6; ++i) s.SetSkinSetIDByIndex(i, 10 + i);
    s.SetGroundUseSkinSetMesh(1);
    s.SetBackIconID(3);
    s.SetShoesSoundType(4);
    s.SetWeaponSoundType(5);
    s.SetArmorSoundType(6);
    s.SetShieldSoundType(7);
    s.SetMiscSoundType(8);
    s.SetBulletUseSkinSetMesh(1);
    s.SetBulletMeshID(9);
    s.SetBackIconExID(20);
    s.SetXmlID(21);
    s.SetLevel(22);
    s.SetIconExID(23);
    s.SetDropSoundIndex(24);
    s.SetDropEffectID(25);
    return s;
}

// The record of FilledShape up to a version, with `ids` skin-set ids (10, 11, ...).
kvtest::Bytes ShapeRecord(uint32_t version, uint32_t ids = 6)
{
    kvtest::Bytes b;
    b.u32(version).u32(1).u32(2).u32(ids);
    for (uint32_t i = 0; i < ids; ++i) b.u32(10 + i);
    if (version >= 1) b.i32(1);
    if (version >= 2) b.u32(3);
    if (version >= 3) b.i32(4).i32(5).i32(6).i32(7).i32(8);
    if (version >= 6) b.i32(1).u32(9);
    if (version >= 7) b.u32(20);
    if (version >= 8) b.u32(0);
    if (version >= 9) b.u32(21);
    if (version >= 10) b.u32(22).u32(23);
    if (version >= 11) b.u32(24);
    if (version >= 12) b.u32(25);
    return b;
}

TEST(ItemShapeLib, WritesTheVersion12RecordAndReadsItBack)
{
    SItemShape shape = FilledShape();
    const auto bytes = kvtest::Store([&](CBXArchive& ar) { return shape.Serialize(ar, 1); });
    ASSERT_EQ(bytes.size(), SItemShape::kRecordSize);
    EXPECT_EQ(kvtest::Hex(bytes), kvtest::Hex(ShapeRecord(12)));

    SItemShape back;
    const auto r = kvtest::Load(bytes, [&](CBXArchive& ar) { return back.Serialize(ar, 0); });
    EXPECT_EQ(r.result, S_OK);
    EXPECT_EQ(r.consumed, 104);
    const auto again = kvtest::Store([&](CBXArchive& ar) { return back.Serialize(ar, 1); });
    EXPECT_EQ(again, bytes);

    for (size_t n = 0; n < bytes.size(); ++n)
    {
        std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<long>(n));
        EXPECT_EQ(kvtest::Load(prefix, [&](CBXArchive& ar) { return back.Serialize(ar, 0); }).result, -2) << n;
    }
}

TEST(ItemShapeLib, OlderVersionsLeaveLaterGroupsAtTheirResetValues)
{
    struct Case
    {
        uint32_t version;
        int32_t shoes;
        uint32_t bulletMesh, backEx, xml, level, dropSound, dropEffect;
    };
    const uint32_t N = 0xFFFFFFFFu;
    for (const Case& c : {Case{2, -1, N, N, N, N, N, N}, Case{3, 4, N, N, N, N, N, N}, Case{6, 4, 9, N, N, N, N, N},
                          Case{8, 4, 9, 20, N, N, N, N}, Case{9, 4, 9, 20, 21, N, N, N},
                          Case{11, 4, 9, 20, 21, 22, 24, N}, Case{12, 4, 9, 20, 21, 22, 24, 25}})
    {
        const kvtest::Bytes record = ShapeRecord(c.version);
        SItemShape s = FilledShape();  // loading cleans up first
        s.SetLevel(99);
        const auto r = kvtest::Load(record.vec(), [&](CBXArchive& ar) { return s.Serialize(ar, 0); });
        EXPECT_EQ(r.result, S_OK) << c.version;
        EXPECT_EQ(r.consumed, static_cast<int64_t>(record.vec().size())) << c.version;
        EXPECT_EQ(s.GetBackIconID(), 3u) << c.version;
        EXPECT_EQ(s.GetShoesSoundType(), c.shoes) << c.version;
        EXPECT_EQ(s.GetBulletMeshID(), c.bulletMesh) << c.version;
        EXPECT_EQ(s.GetBackIconExID(), c.backEx) << c.version;
        EXPECT_EQ(s.GetXmlID(), c.xml) << c.version;
        EXPECT_EQ(s.GetLevel(), c.level) << c.version;
        EXPECT_EQ(s.GetDropSoundIndex(), c.dropSound) << c.version;
        EXPECT_EQ(s.GetDropEffectID(), c.dropEffect) << c.version;
    }
}

TEST(ItemShapeLib, ExtraSkinSetIdsAreReadAndDropped)
{
    const kvtest::Bytes record = ShapeRecord(12, 8);
    SItemShape s;
    const auto r = kvtest::Load(record.vec(), [&](CBXArchive& ar) { return s.Serialize(ar, 0); });
    EXPECT_EQ(r.result, S_OK);
    EXPECT_EQ(r.consumed, 112);
    EXPECT_EQ(s.GetSkinSetIDByIndex(5), 15u);
    EXPECT_EQ(s.GetSkinSetIDByIndex(6), 0xFFFFFFFFu);
    EXPECT_EQ(s.GetDropEffectID(), 25u);
    s.SetSkinSetIDByIndex(6, 1);
    EXPECT_EQ(s.GetSkinSetIDByIndex(6), 0xFFFFFFFFu);

    // A count far past the bytes ends in a short read.
    kvtest::Bytes huge;
    huge.u32(12).u32(1).u32(2).u32(0xFFFFFFFFu).u32(5);
    EXPECT_EQ(kvtest::Load(huge.vec(), [&](CBXArchive& ar) { return s.Serialize(ar, 0); }).result, -2);
}

TEST(ItemShapeLib, LibraryReadsShapesAndRefusesShortOnes)
{
    kvtest::TempDir dir;
    std::filesystem::create_directories(dir.File("Data"));
    const std::string idx = dir.File("Data/ItemShape.idx");
    {
        CItemShapeLib writer;
        ASSERT_EQ(writer.Create(idx.c_str(), "ItemShape", 1), S_OK);
        const kvtest::Bytes good = ShapeRecord(12);
        const std::string goodPath = dir.WriteFile("in/good.shp", std::string(good.vec().begin(), good.vec().end()));
        const std::string cut = std::string(good.vec().begin(), good.vec().begin() + 50);
        const std::string shortPath = dir.WriteFile("in/short.shp", cut);
        DWORD id = 0;
        ASSERT_EQ(writer.Import(goodPath.c_str(), &id), S_OK);
        ASSERT_EQ(writer.Import(shortPath.c_str(), &id), S_OK);
    }
    CItemShapeLib lib;
    EXPECT_EQ(CItemShapeLib::GetItemShapeLib(), &lib);
    ASSERT_EQ(lib.Load(idx.c_str(), 0, 1, 1, 0), S_OK);
    SItemShape* shape = lib.GetSafeItemShapeByIndex(0);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->IsLoaded(), 1);
    EXPECT_EQ(shape->GetDropEffectID(), 25u);
    EXPECT_EQ(lib.GetItemShape(shape->GetID()), shape);

    SItemShape* broken = lib.GetSafeItemShapeByIndex(1);
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->IsLoaded(), 0);
    EXPECT_EQ(broken->GetIconID(), 0xFFFFFFFFu);  // cleaned up, not half read
    EXPECT_EQ(lib.LoadItemFileByIndex(1), E_FAIL);
    EXPECT_EQ(lib.GetSafeItemShape(0xFFFFFF00u), nullptr);
}
}  // namespace
