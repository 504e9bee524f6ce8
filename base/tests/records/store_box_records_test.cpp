#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "base/records/CurrencyActivityInfo.h"
#include "base/records/StoreBoxRecords.h"
#include "testing/base/record_bytes.h"

using namespace std::string_literals;

namespace
{
std::vector<uint8_t> StoreBoxRecordsSave(CSendInfoBase& r, int* result)
{
    std::vector<uint8_t> buffer(8192);
    *result = r.SaveToBuffer(buffer.data(), static_cast<unsigned>(buffer.size()));
    buffer.resize(*result > 0 ? static_cast<size_t>(*result) : 0);
    return buffer;
}

int Load(CSendInfoBase& r, const kvtest::Bytes& b)
{
    return r.LoadFromBuffer(b.data(), static_cast<unsigned>(b.size()));
}
}  // namespace

TEST(StoreBoxRecords, BodiesAsLaidOut)
{
    CTOS_CStoreBox box;
    for (int i = 0; i < 5; ++i) box.dwValue[i] = 0x100 + i, box.wValue[i] = static_cast<WORD>(0x20 + i);
    STOC_CStoreBoxCour emptyCour, cour;
    cour.dwValue1 = 1, cour.dwValue2 = 2;
    cour.strText = u"ab"s;
    CTOS_CStonePro stone;
    stone.dwValue1 = 3, stone.dwValue2 = 4;
    stone.vecValue = {10, 11, 12, 13, 14};
    STOC_CStoreBoxGoods goods;
    goods.dwValue1 = 5, goods.dwValue2 = 6;
    goods.vecValue.assign(11, 0xCAFE);
    STOC_CStoreBoxGoods refusedChild = goods;
    refusedChild.sGoodsA.sItemInfo.byChildNum = 7;  // the item record refuses, the body goes on
    STOC_CurrencyActivityInfo activity;
    activity.lstActivity.resize(2);
    for (int i = 0; i < 6; ++i) activity.lstActivity[0].nValue[i] = i + 1, activity.lstActivity[1].nValue[i] = -i;

    kvtest::Bytes boxBody, emptyCourBody, courBody, stoneBody, goodsBody, refusedBody, activityBody;
    boxBody.u8(0);
    for (int i = 0; i < 5; ++i) boxBody.u32(0x100 + i);
    for (int i = 0; i < 5; ++i) boxBody.u16(static_cast<uint16_t>(0x20 + i));
    emptyCourBody.u8(0).u32(0).u32(0).u8(0);
    courBody.u8(0).u32(1).u32(2).u8(2).u16(u'a').u16(u'b');
    stoneBody.u8(0).u32(3).u32(4);
    for (DWORD v : {10, 11, 12, 13, 14}) stoneBody.u32(v);
    const kvtest::Bytes child = kvtest::DefaultChildBytes();
    std::vector<uint8_t> child7 = child.vec();
    child7[28] = 7;  // byChildNum
    for (int refused = 0; refused < 2; ++refused)
    {
        kvtest::Bytes& b = refused ? refusedBody : goodsBody;
        b.u8(0);
        if (refused)
            b.raw(child7.data(), child7.size());
        else
            b.raw(child.data(), child.size());
        b.raw(child.data(), child.size()).u32(5).u32(6);
        for (int i = 0; i < 11; ++i) b.u32(0xCAFE);
    }
    activityBody.i32(2).i32(1).i32(2).i32(3).i32(4).i32(5).i32(0).i32(-1).i32(-2).i32(-3).i32(-4);

    const struct
    {
        const char* name;
        CSendInfoBase* record;
        std::function<CSendInfoBase*()> fresh;
        kvtest::Bytes body;
    } cases[] = {
        {"store box", &box, [] { return new CTOS_CStoreBox; }, boxBody},
        {"empty courier text", &emptyCour, [] { return new STOC_CStoreBoxCour; }, emptyCourBody},
        {"courier", &cour, [] { return new STOC_CStoreBoxCour; }, courBody},
        {"stone", &stone, [] { return new CTOS_CStonePro; }, stoneBody},
        {"goods", &goods, [] { return new STOC_CStoreBoxGoods; }, goodsBody},
        {"goods with a refused item", &refusedChild, [] { return new STOC_CStoreBoxGoods; }, refusedBody},
        {"activities", &activity, [] { return new STOC_CurrencyActivityInfo; }, activityBody},
    };
    for (const auto& c : cases)
    {
        const kvtest::Bytes saved = kvtest::Saved(c.body);
        int n = 0;
        EXPECT_EQ(kvtest::Hex(StoreBoxRecordsSave(*c.record, &n)), kvtest::Hex(saved)) << c.name;
        std::unique_ptr<CSendInfoBase> loaded(c.fresh());
        EXPECT_EQ(Load(*loaded, saved), static_cast<int>(saved.size())) << c.name;
    }
    EXPECT_EQ(kvtest::Saved(boxBody).size(), 33u);

    // The goods load although their first item refuses; its count is not kept.
    STOC_CStoreBoxGoods loaded;
    const kvtest::Bytes saved = kvtest::Saved(refusedBody);
    ASSERT_EQ(Load(loaded, saved), static_cast<int>(saved.size()));
    EXPECT_EQ(loaded.sGoodsA.sItemInfo.byChildNum, 0);
    EXPECT_EQ(loaded.vecValue, std::vector<DWORD>(11, 0xCAFE));
}

TEST(StoreBoxRecords, FixedValueListsHoldExactlyTheirCount)
{
    const struct
    {
        size_t held;
        int saved;
    } cases[] = {{0, 31}, {4, 31}, {5, 31}, {6, 31}};
    for (const auto& c : cases)
    {
        // Exactly five values travel: missing ones as 0, extra ones cut.
        CTOS_CStonePro stone;
        stone.vecValue.assign(c.held, 9);
        int n = 0;
        const std::vector<uint8_t> bytes = StoreBoxRecordsSave(stone, &n);
        EXPECT_EQ(n, c.saved) << c.held;
        CTOS_CStonePro loaded;
        ASSERT_EQ(loaded.LoadFromBuffer(bytes.data(), static_cast<unsigned>(bytes.size())), 31) << c.held;
        std::vector<DWORD> expected(5, 0);
        for (size_t i = 0; i < std::min<size_t>(c.held, 5); ++i) expected[i] = 9;
        EXPECT_EQ(loaded.vecValue, expected) << c.held;
    }
    CTOS_CStonePro stone;
    stone.vecValue.assign(5, 9);
    int n = 0;
    const std::vector<uint8_t> bytes = StoreBoxRecordsSave(stone, &n);
    CTOS_CStonePro loaded;
    loaded.vecValue.assign(7, 1);
    EXPECT_EQ(loaded.LoadFromBuffer(bytes.data(), static_cast<unsigned>(bytes.size())), 31);
    EXPECT_EQ(loaded.vecValue, std::vector<DWORD>(5, 9));
    loaded.Clear();
    EXPECT_EQ(loaded.vecValue.capacity(), 0u);

    STOC_CStoreBoxGoods goods;
    goods.vecValue.assign(10, 1);
    std::vector<uint8_t> goodsBytes(8192);
    const int goodsSize = goods.SaveToBuffer(goodsBytes.data(), 8192);
    ASSERT_GT(goodsSize, 0);
    STOC_CStoreBoxGoods goodsBack;
    ASSERT_GT(goodsBack.LoadFromBuffer(goodsBytes.data(), static_cast<unsigned>(goodsSize)), 0);
    std::vector<DWORD> padded(10, 1);
    padded.push_back(0);
    EXPECT_EQ(goodsBack.vecValue, padded);
    goods.dwValue1 = 4;
    goods.sGoodsA.sItemInfo.dwKVID = 1;
    goods.Clear();
    EXPECT_EQ(goods.dwValue1, 4u) << "Clear keeps the two values";
    EXPECT_EQ(goods.sGoodsA.sItemInfo.dwKVID, 0xFFFFFFFFu);
    EXPECT_TRUE(goods.vecValue.empty());
}

TEST(CurrencyActivityInfo, LoadingAppendsAndBoundsItsCount)
{
    const kvtest::Bytes one = kvtest::Saved(kvtest::Bytes().i32(1).i32(1).i32(2).i32(3).i32(4).i32(5));
    const struct
    {
        const char* name;
        kvtest::Bytes saved;
        int result;
        size_t entries;  // after loading into a list of one entry
    } cases[] = {
        {"one entry", one, static_cast<int>(one.size()), 2},
        {"negative count", kvtest::Saved(kvtest::Bytes().i32(-3)), 6, 1},
        {"zero count", kvtest::Saved(kvtest::Bytes().i32(0)), 6, 1},
        {"count over the maximum", kvtest::Saved(kvtest::Bytes().i32(3277).fill(0, 20)), -1, 1},
        {"count beyond the bytes: the whole entry is kept", kvtest::Saved(kvtest::Bytes().i32(1000).fill(0, 20)), -1,
         2},
        {"count beyond the bytes: a part entry is not", kvtest::Bytes().i32(3).fill(7, 20).fill(7, 19), -1, 2},
        {"huge count", kvtest::Saved(kvtest::Bytes().i32(0x7FFFFFFF)), -1, 1},
    };
    for (const auto& c : cases)
    {
        STOC_CurrencyActivityInfo info;
        info.lstActivity.resize(1);
        info.lstActivity[0].nValue[0] = 99;
        EXPECT_EQ(Load(info, c.saved), c.result) << c.name;
        EXPECT_EQ(info.lstActivity.size(), c.entries) << c.name;
        EXPECT_EQ(info.lstActivity[0].nValue[0], 99) << c.name;
    }
    STOC_CurrencyActivityInfo twice;
    Load(twice, one);
    Load(twice, one);
    ASSERT_EQ(twice.lstActivity.size(), 2u);
    EXPECT_EQ(twice.lstActivity[1].nValue[4], 5);
    EXPECT_EQ(twice.lstActivity[1].nValue[5], 0) << "the sixth value does not travel";

    STOC_CurrencyActivityInfo most;
    most.lstActivity.resize(STOC_CurrencyActivityInfo::MAX_ACTIVITY_NUM);
    std::vector<uint8_t> buffer(70000);
    EXPECT_EQ(most.SaveToBuffer(buffer.data(), static_cast<unsigned>(buffer.size())), 4 + 3276 * 20 + 2);
    most.lstActivity.resize(STOC_CurrencyActivityInfo::MAX_ACTIVITY_NUM + 1);
    EXPECT_EQ(most.SaveToBuffer(buffer.data(), static_cast<unsigned>(buffer.size())), -1);
}

TEST(CPlayerStoreBox, FourZeroedValues)
{
    CPlayerStoreBox box;
    for (DWORD v : box.dwValue) EXPECT_EQ(v, 0u);
    box.dwValue[3] = 8;
    box.Clear();
    EXPECT_EQ(box.dwValue[3], 0u);
}
