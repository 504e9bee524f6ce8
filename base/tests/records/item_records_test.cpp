#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/records/ItemChildInfo.h"
#include "base/records/ItemSubRecords.h"
#include "base/records/ItemWholeInfo.h"
#include "testing/base/record_bytes.h"

namespace
{
using ItemRecordsChild = SSTOCUpdateItemChildInfo;

// Hireling block values, typed as they travel.
constexpr int32_t kHFlag = 1;
constexpr float kHF1 = 1.5f, kHF2 = 2.5f;
constexpr int64_t kHExp = 0x0102030405060708LL, kHNext = -2;
constexpr float kHF7 = 3.5f, kHF8 = 4.5f;
constexpr int32_t kHPhase = 7, kHLevel = 8;
constexpr float kHAttr[4] = {5.25f, 6.25f, 7.25f, 8.25f};
constexpr int32_t kHStar = 9, kH16 = 10;
constexpr float kH17 = 11.5f;

template <class T>
void PutWords(ItemRecordsChild& r, int word, T v)
{
    std::memcpy(static_cast<void*>(&r.nHousecarl[word]), &v, sizeof(v));
}

// Every field set, every field distinct from its default.
ItemRecordsChild ItemRecordsFilled(DWORD effectFlag = 0x00010000, DWORD excelID = 490000, DWORD specialFlag = 5)
{
    ItemRecordsChild r;
    r.dwKVID = 0x11111111;
    r.dwExcelID = excelID;
    r.byPos[0] = 1, r.byPos[1] = 2, r.byPos[2] = 3;
    r.byChildNum = 0;
    r.nCurNum = 20;
    r.nWear = -5;
    r.fRepairIntensity = 0.75f;
    r.dwReserve1 = 0x22222222;
    r.dwState = 0x33333333;
    r.dwEffectFlag = effectFlag;
    for (int i = 0; i < 24; ++i) r.byEffectPoint[i / 8][i % 8] = static_cast<uint8_t>(0x40 + i);
    for (int i = 0; i < 8; ++i) r.dwEffectValue[i] = 0x50000000u + i;
    r.dwSpecialFlag = specialFlag;
    for (int i = 0; i < 8; ++i) r.wSpecialValue[i] = static_cast<int16_t>(-100 - i);
    r.byFlag = 1;
    r.byExtra[0] = 7, r.byExtra[1] = 8, r.byExtra[2] = 9;
    PutWords(r, 0, kHFlag);
    PutWords(r, 1, kHF1);
    PutWords(r, 2, kHF2);
    PutWords(r, 3, kHExp);
    PutWords(r, 5, kHNext);
    PutWords(r, 7, kHF7);
    PutWords(r, 8, kHF8);
    PutWords(r, 9, kHPhase);
    PutWords(r, 10, kHLevel);
    for (int i = 0; i < 4; ++i) PutWords(r, 11 + i, kHAttr[i]);
    PutWords(r, 15, kHStar);
    PutWords(r, 16, kH16);
    PutWords(r, 17, kH17);
    for (int i = 0; i < 8; ++i) r.nStone[i] = 100 + i;
    for (int i = 0; i < 32; ++i) r.nAttrib[i] = 200 + i;
    r.nXTValue[0] = 3, r.nXTValue[1] = 4;
    for (int i = 0; i < 4; ++i) r.nXuanTian[i] = 5 + i;
    for (int i = 0; i < 16; ++i) r.fXuanTianA[i] = i + 0.5f, r.fXuanTianB[i] = -i - 0.25f;
    r.nXuanTianEx[0] = 11, r.nXuanTianEx[1] = 12;
    r.sSoldierSoul.nLevel = 13;
    r.sSoldierSoul.dwExp[0] = 0x14, r.sSoldierSoul.dwExp[1] = 0x15;
    for (int i = 0; i < 5; ++i) r.sSoldierSoul.nValue[i] = 16 + i;  // never travel
    for (int i = 0; i < 32; ++i) r.nBingHunA[i] = 300 + i, r.nBingHunB[i] = 400 + i;
    r.sJewelrySetsAppends.nValue[0] = -1, r.sJewelrySetsAppends.nValue[1] = 2;
    for (int i = 0; i < 10; ++i) r.sJewelrySetsAppends.dwValue[i] = 500 + i;
    for (int i = 0; i < 5; ++i) r.sJewelrySetsAppends.byValue[i] = static_cast<uint8_t>(0x60 + i);
    r.sJewelrySetsAppends.wLevel[0] = 0x7071, r.sJewelrySetsAppends.wLevel[1] = 0x7273;
    r.sXingHun.dwValue[0] = 0x81, r.sXingHun.dwValue[1] = 0x82;
    for (int i = 0; i < 8; ++i) r.sJiangHun.nValue[i] = 900 + i;
    return r;
}

// The bytes of ItemRecordsFilled(...) as the child record's table lays them out, read at `version`
// (written with `version` as its first byte).
kvtest::Bytes ChildBytes(int version, DWORD effectFlag = 0x00010000, DWORD excelID = 490000, DWORD special = 5)
{
    const int v = version > 18 ? 18 : version;
    kvtest::Bytes b;
    b.u8(static_cast<uint8_t>(version)).u32(0x11111111).u32(excelID).u8(1).u8(2).u8(3);
    b.i32(20).i32(-5).f32(0.75f).u32(0x22222222).u8(0).u32(effectFlag);
    for (int i = 0; i < 8; ++i) b.u8(static_cast<uint8_t>(0x40 + i));
    if (effectFlag > 0xFFFF)
    {
        for (int i = 8; i < 24; ++i) b.u8(static_cast<uint8_t>(0x40 + i));
        if ((excelID >= 490000 && excelID <= 490029) || (excelID >= 495000 && excelID <= 495043))
            for (int i = 0; i < 8; ++i) b.u32(0x50000000u + i);
    }
    b.u32(special);
    if (special)
        for (int i = 0; i < 8; ++i) b.u16(static_cast<uint16_t>(-100 - i));
    if (v >= 1) b.u8(1);
    if (v >= 2) b.u32(0x33333333);
    if (v >= 3) b.i32(kHFlag).f32(kHF1).f32(kHF2).i64(kHExp).i64(kHNext).f32(kHF7).f32(kHF8).i32(kHPhase).i32(kHLevel);
    if (v >= 4)
        for (float f : kHAttr) b.f32(f);
    if (v >= 5) b.i32(kHStar);
    if (v >= 6) b.i32(kH16).f32(kH17);
    if (v >= 7) b.u8(7);
    if (v >= 8) b.u8(8);
    if (v >= 9) b.u8(9);
    if (v >= 10)
    {
        for (int i = 0; i < 8; ++i) b.i32(100 + i);
        for (int i = 0; i < 32; ++i) b.i32(200 + i);
    }
    if (v >= 11) b.i32(3).i32(4);
    if (v >= 12) b.i32(5).i32(6).u32(7).u32(8);
    if (v >= 13)
        for (int i = 0; i < 16; ++i) b.f32(i + 0.5f).f32(-i - 0.25f);
    if (v >= 14) b.i32(11).i32(12);
    if (v >= 15)
    {
        b.i32(13).i64(0x0000001500000014LL);
        for (int i = 0; i < 32; ++i) b.i32(300 + i).i32(400 + i);
    }
    if (v >= 16)
    {
        b.i32(-1).i32(2);
        for (int i = 0; i < 10; ++i) b.u32(500 + i);
        for (int i = 0; i < 5; ++i) b.u8(static_cast<uint8_t>(0x60 + i));
        b.u16(0x7071).u16(0x7273);
    }
    if (v >= 17) b.i64(0x0000008200000081LL);
    if (v >= 18)
        for (int i = 0; i < 8; ++i) b.i32(900 + i);
    return b;
}

// What a reader holds after reading ChildBytes(version): ItemRecordsFilled() with the fields the version
// lacks at their defaults.
ItemRecordsChild LoadedAt(int version)
{
    const int v = version > 18 ? 18 : version;
    ItemRecordsChild r = ItemRecordsFilled();
    const ItemRecordsChild d;
    for (int i = 0; i < 5; ++i) r.sSoldierSoul.nValue[i] = 0;  // never travel
    if (v < 1) r.byFlag = 0;
    if (v < 2) r.dwState = 0;
    auto clearWords = [&](int from, int to)
    {
        for (int i = from; i <= to; ++i) r.nHousecarl[i] = 0;
    };
    if (v < 3) clearWords(0, 10);
    if (v < 4) clearWords(11, 14);
    if (v < 5) clearWords(15, 15);
    if (v < 6) clearWords(16, 17);
    for (int i = 0; i < 3; ++i)
        if (v < 7 + i) r.byExtra[i] = 0;
    if (v < 10)
    {
        for (auto& x : r.nStone) x = 0;
        for (auto& x : r.nAttrib) x = 0;
    }
    if (v < 11) r.nXTValue[0] = 1, r.nXTValue[1] = 0;
    if (v < 12) r.nXuanTian[0] = -1, r.nXuanTian[1] = -1, r.nXuanTian[2] = 0, r.nXuanTian[3] = 0;
    if (v < 13)
        for (int i = 0; i < 16; ++i) r.fXuanTianA[i] = 0, r.fXuanTianB[i] = 0;
    if (v < 14) r.nXuanTianEx[0] = 0, r.nXuanTianEx[1] = 0;
    if (v < 15)
    {
        r.sSoldierSoul.nLevel = -1;  // none
        r.sSoldierSoul.dwExp[0] = r.sSoldierSoul.dwExp[1] = 0xFFFFFFFFu;
        for (int i = 0; i < 32; ++i) r.nBingHunA[i] = 0, r.nBingHunB[i] = 0;
    }
    if (v < 16) r.sJewelrySetsAppends.Clear();
    if (v < 17) r.sXingHun.Clear();
    if (v < 18) r.sJiangHun.Clear();
    return r;
}

bool SameBytes(const ItemRecordsChild& a, const ItemRecordsChild& b)
{
    return std::memcmp(&a, &b, sizeof(ItemRecordsChild)) == 0;
}

std::vector<uint8_t> StoreChild(ItemRecordsChild& r)
{
    return kvtest::Store([&](CBXArchive& ar) { return r.Serialize(ar); });
}
}  // namespace

TEST(ItemChildInfo, WriterLaysOutEveryRowOfVersion18)
{
    ItemRecordsChild r = ItemRecordsFilled();
    EXPECT_EQ(kvtest::Hex(StoreChild(r)), kvtest::Hex(ChildBytes(18)));

    // A constructed record: the defaults, no conditional block.
    ItemRecordsChild d;
    EXPECT_EQ(kvtest::Hex(StoreChild(d)), kvtest::Hex(kvtest::DefaultChildBytes()));
}

TEST(ItemChildInfo, ConditionalBlocksFollowTheFlagsAndTheTableIds)
{
    const struct
    {
        DWORD effectFlag;
        DWORD excelID;
        DWORD special;
        size_t size;
    } cases[] = {
        {0x0000FFFF, 490000, 0, 810}, {0x00010000, 490000, 0, 858}, {0x00010000, 490029, 0, 858},
        {0x00010000, 495000, 0, 858}, {0x00010000, 495043, 0, 858}, {0x00010000, 489999, 0, 826},
        {0x00010000, 490030, 0, 826}, {0x00010000, 494999, 0, 826}, {0x00010000, 495044, 0, 826},
        {0x0000FFFF, 495000, 1, 826}, {0xFFFF0000, 490005, 7, 874},
    };
    for (const auto& c : cases)
    {
        ItemRecordsChild r = ItemRecordsFilled(c.effectFlag, c.excelID, c.special);
        const std::vector<uint8_t> bytes = StoreChild(r);
        EXPECT_EQ(bytes.size(), c.size) << c.effectFlag << " " << c.excelID;
        EXPECT_EQ(kvtest::Hex(bytes), kvtest::Hex(ChildBytes(18, c.effectFlag, c.excelID, c.special)));

        // The blocks that did not travel arrive at 0.
        ItemRecordsChild loaded;
        const kvtest::SLoadResult res = kvtest::Load(bytes, [&](CBXArchive& ar) { return loaded.Serialize(ar); });
        EXPECT_EQ(res.result, 1);
        EXPECT_EQ(res.consumed, static_cast<int64_t>(c.size));
        EXPECT_EQ(loaded.byEffectPoint[1][0], c.effectFlag > 0xFFFF ? 0x48 : 0);
        EXPECT_EQ(loaded.dwEffectValue[7], bytes.size() >= 858 ? 0x50000007u : 0u);
        EXPECT_EQ(loaded.wSpecialValue[0], c.special ? -100 : 0);
    }
}

// Every version a reader accepts, and one beyond: the reader takes exactly the version's
// bytes, fills the rest with defaults, and the record saves again as version 18.
class ItemChildVersion : public ::testing::TestWithParam<int>
{
};

TEST_P(ItemChildVersion, ReadsItsRowsAndDefaultsTheRest)
{
    const int version = GetParam();
    const kvtest::Bytes bytes = ChildBytes(version);
    ItemRecordsChild loaded = ItemRecordsFilled(0, 0, 0);  // stale values must not survive a load
    const kvtest::SLoadResult res = kvtest::Load(bytes.vec(), [&](CBXArchive& ar) { return loaded.Serialize(ar); });
    ASSERT_EQ(res.result, 1);
    EXPECT_EQ(res.consumed, static_cast<int64_t>(bytes.size()));
    const ItemRecordsChild expected = LoadedAt(version);
    EXPECT_TRUE(SameBytes(loaded, expected));
    if (version == 9)
    {
        EXPECT_EQ(loaded.nStone[0], 0);
        EXPECT_EQ(loaded.nAttrib[31], 0);
        EXPECT_EQ(loaded.nXTValue[0], 1);
        EXPECT_EQ(loaded.nXuanTian[1], -1);
    }

    const std::vector<uint8_t> again = StoreChild(loaded);
    EXPECT_EQ(again[0], 18);
    ItemRecordsChild reloaded;
    ASSERT_EQ(kvtest::Load(again, [&](CBXArchive& ar) { return reloaded.Serialize(ar); }).result, 1);
    EXPECT_TRUE(SameBytes(reloaded, expected));
}

INSTANTIATE_TEST_SUITE_P(AllVersions, ItemChildVersion, ::testing::Range(0, 20));

TEST(ItemChildInfo, ClearRestoresEveryDefault)
{
    ItemRecordsChild r = ItemRecordsFilled();
    r.Clear();
    EXPECT_TRUE(SameBytes(r, ItemRecordsChild()));
    EXPECT_EQ(r.dwKVID, 0xFFFFFFFFu);
    EXPECT_EQ(r.nHousecarl[0], 0) << "no stale hireling flag on a reused record";
}

TEST(ItemWholeInfo, CarriesItsCountOfChildren)
{
    const kvtest::Bytes one = ChildBytes(18);
    const struct
    {
        uint8_t count;
        int saved;
    } cases[] = {{0, 876}, {1, 876 + 874}, {6, 876 + 6 * 874}, {7, -1}, {255, -1}};
    for (const auto& c : cases)
    {
        SSTOCUpdateItemWholeInfo w;
        w.sItemInfo = ItemRecordsFilled();
        w.sItemInfo.byChildNum = c.count;
        for (ItemRecordsChild& child : w.sChildInfo) child = ItemRecordsFilled();
        std::vector<uint8_t> buffer(8192);
        EXPECT_EQ(w.SaveToBuffer(buffer.data(), static_cast<unsigned>(buffer.size())), c.saved) << int(c.count);

        // The same form made by hand: the item's record, the children, the trailing length.
        kvtest::Bytes body;
        std::vector<uint8_t> head = one.vec();
        head[28] = c.count;  // byChildNum
        body.raw(head.data(), head.size());
        for (int i = 0; i < (c.count <= 6 ? c.count : 0); ++i) body.raw(one.data(), one.size());
        const kvtest::Bytes saved = kvtest::Saved(body);
        if (c.saved > 0)
        {
            buffer.resize(static_cast<size_t>(c.saved));
            EXPECT_EQ(kvtest::Hex(buffer), kvtest::Hex(saved));
        }
        SSTOCUpdateItemWholeInfo r;
        r.sChildInfo[5] = ItemRecordsFilled();
        EXPECT_EQ(r.LoadFromBuffer(saved.data(), static_cast<unsigned>(saved.size())), c.saved) << int(c.count);
        EXPECT_EQ(r.sItemInfo.byChildNum, c.count <= 6 ? c.count : 0) << "a refused count is not kept";
        if (c.count < 6)
        {
            EXPECT_TRUE(SameBytes(r.sChildInfo[5], ItemRecordsChild())) << "no stale child past the count";
        }
    }
}

TEST(ItemSubRecords, TravelInDeclaredOrder)
{
    SJewelrySets_Appends appends;
    appends.nValue[0] = -2;
    appends.dwValue[9] = 0xA0B0C0D0;
    appends.byValue[4] = 0xEE;
    appends.wLevel[1] = 0x0304;
    SJewelrySetsEffects effects;
    effects.dwValue[2] = 9;
    effects.sEffect[3].dwEffectID = 0x77;
    effects.sEffect[3].fValue = -1.0f;
    SKVXingHunInfo xing;
    xing.dwValue[0] = 0x11223344, xing.dwValue[1] = 0x55667788;
    SKVJiangHunInfo jiang;
    jiang.nValue[0] = 1, jiang.nValue[7] = -8;
    SKVSoldierSoul soul;
    soul.nValue[4] = 6;
    soul.Clear();

    const struct
    {
        const char* name;
        std::function<int(CBXArchive&)> serialize;
        kvtest::Bytes bytes;
    } cases[] = {
        {"appends", [&](CBXArchive& ar) { return appends.Serialize(ar); },
         kvtest::Bytes().i32(-2).i32(0).fill(0, 36).u32(0xA0B0C0D0).fill(0, 4).u8(0xEE).u16(0).u16(0x0304)},
        {"effects", [&](CBXArchive& ar) { return effects.Serialize(ar); },
         kvtest::Bytes().u32(0).u32(0).u32(9).fill(0, 24).u32(0x77).f32(-1.0f)},
        {"xinghun", [&](CBXArchive& ar) { return xing.Serialize(ar); }, kvtest::Bytes().u64(0x5566778811223344ull)},
        {"jianghun", [&](CBXArchive& ar) { return jiang.Serialize(ar); }, kvtest::Bytes().i32(1).fill(0, 24).i32(-8)},
        {"soldier soul", [&](CBXArchive& ar) { return soul.Serialize(ar); },
         kvtest::Bytes().i32(-1).i64(-1).i32(0).i32(0).i32(0).i32(0).i32(6)},
    };
    for (const auto& c : cases)
    {
        int result = 0;
        EXPECT_EQ(kvtest::Hex(kvtest::Store(c.serialize, &result)), kvtest::Hex(c.bytes)) << c.name;
        EXPECT_EQ(result, 1) << c.name;
    }
}
