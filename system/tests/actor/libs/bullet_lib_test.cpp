#include "system/actor/libs/BulletLib.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/base/record_bytes.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace
{
SGraphicEffect BulletEffect(uint32_t id)
{
    SGraphicEffect e;
    e.m_dwEffectID = id;
    e.m_nSingPlace = 2;
    return e;
}

void EffectBytes(kvtest::Bytes& b, uint32_t id)
{
    b.u32(1003).u32(id).i32(2).i32(0).f32(-1.0f).f32(0.0f);
}

// A file of `version` with one effect in list 0 and two in list 3.
kvtest::Bytes BulletFile(uint32_t version)
{
    kvtest::Bytes b;
    b.u32(version);
    for (int i = 1; i <= 20; ++i) b.u32(static_cast<uint32_t>(i));
    if (version >= 2) b.u32(21);
    b.u32(23);
    for (int k = 0; k < 6; ++k)
    {
        const uint32_t n = k == 0 ? 1 : k == 3 ? 2 : 0;
        b.u32(n);
        for (uint32_t e = 0; e < n; ++e) EffectBytes(b, 100 * k + e);
    }
    b.u32(30).u32(31).u32(32);
    if (version >= 1) b.u32(0);
    if (version >= 3)
        for (int k = 0; k < 6; ++k) b.i32(k == 3 ? 7 : 0);  // 7 is past its list's length
    return b;
}

TEST(BulletLib, ADefaultItemWritesThePinnedLayout)
{
    SBullet bullet;
    int result = -1;
    const auto bytes = kvtest::Store([&](CBXArchive& ar) { return bullet.Serialize(ar, 1); }, &result);
    EXPECT_EQ(result, 0);
    kvtest::Bytes want;
    want.u32(3);
    for (int i = 1; i <= 20; ++i)
        if (i == 14)
            want.f32(1.0f);
        else
            want.u32(0);
    want.u32(0).u32(0);                       // 21, 23
    for (int k = 0; k < 6; ++k) want.u32(0);  // empty lists
    want.i32(-1).u32(0).u32(0).u32(1);        // 30, 31, 32, 22
    for (int k = 0; k < 6; ++k) want.u32(0);  // split counts
    ASSERT_EQ(bytes.size(), 156u);
    EXPECT_EQ(kvtest::Hex(bytes), kvtest::Hex(want));
}

TEST(BulletLib, EveryVersionReadsAndOlderOnesSplitAtTheirLength)
{
    for (uint32_t version = 0; version <= 3; ++version)
    {
        SBullet b;
        const kvtest::Bytes file = BulletFile(version);
        const auto loaded = kvtest::Load(file.vec(), [&](CBXArchive& ar) { return b.Serialize(ar, 0); });
        ASSERT_EQ(loaded.result, 0) << version;
        EXPECT_EQ(loaded.consumed, static_cast<int64_t>(file.size())) << version;
        EXPECT_EQ(b.m_nFlyMode, 1);
        EXPECT_EQ(std::bit_cast<uint32_t>(b.m_fSpeed), 14u);
        EXPECT_EQ(b.m_dwHitCount, 19u);
        EXPECT_EQ(b.m_bRepeatHit, 20);
        EXPECT_EQ(b.m_bCarryHitUnits, version >= 2 ? 21 : 0) << version;
        EXPECT_EQ(b.m_bUseFirerShape, 23);
        EXPECT_EQ(b.m_bShareHitList, version >= 1 ? 0 : 1) << version;
        EXPECT_EQ(b.m_nSoundType, 30);
        EXPECT_EQ(b.m_bHitSound3, 32);
        EXPECT_EQ(b.GetGraphicEffectCount(0), 1);
        ASSERT_EQ(b.GetGraphicEffectCount(3), 2);
        EXPECT_EQ(b.GetConstGraphicEffect(3, 1)->m_dwEffectID, 301u);
        // Below version 3 each split count is its list's length; a stored one past the length is cut.
        EXPECT_EQ(b.GetBulletEffectList(3)->m_nSplitCount, 2) << version;
        EXPECT_EQ(b.GetBulletEffectList(0)->m_nSplitCount, version >= 3 ? 0 : 1) << version;
        // Every prefix of the file is refused.
        for (size_t n = 0; n < file.size(); n += 7)
        {
            std::vector<uint8_t> prefix(file.vec().begin(), file.vec().begin() + static_cast<long>(n));
            EXPECT_EQ(kvtest::Load(prefix, [&](CBXArchive& ar) { return b.Serialize(ar, 0); }).result, -2) << n;
        }
    }
    // A huge effect count ends at the end of the data.
    kvtest::Bytes huge;
    huge.u32(3);
    for (int i = 0; i < 22; ++i) huge.u32(0);
    huge.u32(0xFFFFFFFFu);
    EffectBytes(huge, 1);
    SBullet b;
    EXPECT_EQ(kvtest::Load(huge.vec(), [&](CBXArchive& ar) { return b.Serialize(ar, 0); }).result, -2);
    // Asked to load from a storing archive.
    kvtest::Store(
        [&](CBXArchive& ar)
        {
            EXPECT_EQ(b.Serialize(ar, 0), E_FAIL);
            return 0;
        });
}

TEST(BulletLib, EffectListsInsertDeleteAndCopy)
{
    SBullet b;
    const SGraphicEffect e1 = BulletEffect(1), e2 = BulletEffect(2), e3 = BulletEffect(3);
    for (int kind : {-1, 6})
    {
        EXPECT_EQ(b.GetBulletEffectList(kind), nullptr);
        EXPECT_EQ(b.GetGraphicEffectCount(kind), 0);
        EXPECT_EQ(b.InsertGraphicEffect(kind, &e1, -1), -1);
        EXPECT_EQ(b.DeleteGraphicEffect(kind, 0), 0);
        EXPECT_EQ(b.GetGraphicEffect(kind, 0), nullptr);
    }
    EXPECT_EQ(b.InsertGraphicEffect(2, nullptr, -1), -1);
    EXPECT_EQ(b.InsertGraphicEffect(2, &e1, -1), 0);
    EXPECT_EQ(b.InsertGraphicEffect(2, &e2, -1), 1);
    EXPECT_EQ(b.InsertGraphicEffect(2, &e3, 0), 2);
    EXPECT_EQ(b.GetGraphicEffect(2, 0)->m_dwEffectID, 3u);
    EXPECT_NE(b.GetGraphicEffect(2, 0), &e3);
    EXPECT_EQ(b.GetGraphicEffect(2, 3), nullptr);

    SBullet copy;
    copy = b;
    EXPECT_EQ(b.DeleteGraphicEffect(2, 0), 1);
    EXPECT_EQ(b.DeleteGraphicEffect(2, 5), 0);
    EXPECT_EQ(b.GetGraphicEffect(2, 0)->m_dwEffectID, 1u);
    ASSERT_EQ(copy.GetGraphicEffectCount(2), 3);
    EXPECT_EQ(copy.GetGraphicEffect(2, 0)->m_dwEffectID, 3u);
    copy.Cleanup();
    EXPECT_EQ(copy.GetGraphicEffectCount(2), 0);
    EXPECT_EQ(copy.m_fSpeed, 1.0f);
}

TEST(BulletLib, ItemsLoadOnFirstUseAndFailedLoadsAreTriedAgain)
{
    kvtest::TempDir dir;
    std::filesystem::create_directories(dir.File("Data"));
    const std::string idx = dir.File("Data/Bullet.idx");
    {
        CBulletLib writer;
        ASSERT_EQ(writer.Create(idx.c_str(), "Bullet", 1), S_OK);
        const kvtest::Bytes good = BulletFile(3);
        const std::string goodPath = dir.WriteFile("in/good.blt", std::string(good.vec().begin(), good.vec().end()));
        const std::string shortPath = dir.WriteFile("in/short.blt", std::string(30, '\x01'));
        DWORD id = 0;
        ASSERT_EQ(writer.Import(goodPath.c_str(), &id), S_OK);
        ASSERT_EQ(writer.Import(shortPath.c_str(), &id), S_OK);
    }
    CBulletLib first;
    CBulletLib second;
    EXPECT_EQ(CBulletLib::GetBulletLib(), &first);
    ASSERT_EQ(first.Load(idx.c_str(), 0, 1, 1, 0), S_OK);
    const DWORD goodID = first.GetItemByIndex(0)->GetID();
    const DWORD shortID = first.GetItemByIndex(1)->GetID();
    EXPECT_EQ(first.GetBullet(goodID)->IsLoaded(), 0);
    SBullet* bullet = first.GetSafeBullet(goodID);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->GetGraphicEffectCount(3), 2);
    EXPECT_EQ(first.GetSafeBulletByIndex(0), bullet);
    EXPECT_EQ(first.GetSafeBullet(shortID), nullptr);
    EXPECT_EQ(first.GetSafeBullet(shortID), nullptr);  // tried again, still short
    EXPECT_EQ(first.GetBullet(shortID)->IsLoaded(), 0);
    EXPECT_EQ(first.GetSafeBullet(0x7777), nullptr);
    EXPECT_EQ(second.GetSafeBulletByIndex(0), nullptr);  // no table
}
}  // namespace
