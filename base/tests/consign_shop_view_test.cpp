#include "base/records/ConsignShopView.h"

#include <gtest/gtest.h>

#include "serialize_adapter.h"
#include "testing/bytes.h"

namespace
{
using CChildRecord = CSerializeAdapter<SSTOCUpdateItemChildInfo>;
using CShopView = CSerializeAdapter<SConsignForSaleReturn_ViewShopItem>;

// The body of a child record (its saved form without the trailing word).
std::vector<uint8_t> ChildBody(const SSTOCUpdateItemChildInfo& child)
{
    CChildRecord r;
    r.value = child;
    std::vector<uint8_t> bytes = SavedBytes(r);
    if (bytes.size() >= 2) bytes.resize(bytes.size() - 2);
    return bytes;
}

SSTOCUpdateItemChildInfo Child(uint32_t id, uint8_t children = 0)
{
    SSTOCUpdateItemChildInfo c;
    c.dwKVID = id;
    c.dwExcelID = 1000 + id;
    c.nCurNum = static_cast<int32_t>(id * 2);
    c.byChildNum = children;
    return c;
}

SShopItem Item(uint32_t id, int children)
{
    SShopItem item;
    for (uint32_t i = 0; i < SShopItem::kShopDataSize; ++i) item.byShopData[i] = static_cast<uint8_t>(id + i);
    item.sItem = Child(id, static_cast<uint8_t>(children));
    for (int i = 0; i < children; ++i) item.vecChildren.push_back(Child(id * 10 + i));
    return item;
}

kvtest::Bytes& AppendItem(kvtest::Bytes& b, const SShopItem& item)
{
    b.raw(item.byShopData, sizeof(item.byShopData));
    const std::vector<uint8_t> main = ChildBody(item.sItem);
    b.raw(main.data(), main.size());
    for (const auto& child : item.vecChildren)
    {
        const std::vector<uint8_t> body = ChildBody(child);
        b.raw(body.data(), body.size());
    }
    return b;
}
}  // namespace

TEST(ItemChildInfo, OptionalBlocksFollowTheFlagsAndTheItemRanges)
{
    const struct
    {
        uint32_t excelID, effectFlag, specialFlag;
        size_t size;
    } cases[] = {
        {1, 0, 0, 810},
        {1, 0xFFFF, 0, 810},
        {1, 0x10000, 0, 826},
        {490000, 0x10000, 0, 858},
        {490029, 0x10000, 0, 858},
        {489999, 0x10000, 0, 826},
        {490030, 0x10000, 0, 826},
        {495000, 0x10000, 0, 858},
        {495043, 0x10000, 0, 858},
        {495044, 0x10000, 0, 826},
        {490000, 0xFFFF, 0, 810},
        {1, 0, 1, 826},
    };
    for (const auto& c : cases)
    {
        SSTOCUpdateItemChildInfo child;
        child.dwExcelID = c.excelID;
        child.dwEffectFlag = c.effectFlag;
        child.dwSpecialFlag = c.specialFlag;
        EXPECT_EQ(ChildBody(child).size(), c.size) << c.excelID << " " << c.effectFlag;
    }

    // The head of the record: version 18 and the fields in wire order.
    SSTOCUpdateItemChildInfo child = Child(5, 2);
    child.byPos[0] = 7;
    child.byPos[2] = 9;
    child.fRepairIntensity = 0.5f;
    kvtest::Bytes head;
    head.u8(18).u32(5).u32(1005).u8(7).u8(0).u8(9).i32(10).i32(0).f32(0.5f).u32(0).u8(2).u32(0).fill(0, 8).u32(0);
    const std::vector<uint8_t> body = ChildBody(child);
    ASSERT_GE(body.size(), head.size());
    EXPECT_EQ(kvtest::Hex(body.data(), head.size()), kvtest::Hex(head.vec()));
}

TEST(ItemChildInfo, OlderVersionsGetTheDefaults)
{
    // Version 9: rows up to the third extra byte.
    kvtest::Bytes b;
    b.u8(9).u32(1).u32(2).fill(0, 3).i32(4).i32(0).f32(0).u32(0).u8(0).u32(0).fill(0, 8).u32(0);
    b.u8(1).u32(0).fill(0, 44 + 16 + 4 + 8).u8(0).u8(0).u8(0).u16(0);
    CChildRecord r;
    std::fill(std::begin(r.value.nStone), std::end(r.value.nStone), 5);
    std::fill(std::begin(r.value.nAttrib), std::end(r.value.nAttrib), 5);
    r.value.nXTValue[0] = r.value.nXuanTian[0] = 5;
    ASSERT_EQ(r.LoadFromBuffer(b.data(), static_cast<unsigned>(b.size())), 0);
    EXPECT_EQ(r.value.nCurNum, 4);
    EXPECT_EQ(r.value.byFlag, 1);
    for (int v : r.value.nStone) EXPECT_EQ(v, 0);
    for (int v : r.value.nAttrib) EXPECT_EQ(v, 0);
    EXPECT_EQ(r.value.nXTValue[0], 1);
    EXPECT_EQ(r.value.nXTValue[1], 0);
    EXPECT_EQ(r.value.nXuanTian[0], -1);
    EXPECT_EQ(r.value.nXuanTian[1], -1);
    EXPECT_EQ(r.value.nXuanTian[2], 0);
}

TEST(ConsignShopView, BodyIsCountThenItemsWithTheirChildren)
{
    CShopView view;
    view.value.m_Items.push_back(Item(1, 1));
    kvtest::Bytes expected;
    expected.i32(1);
    AppendItem(expected, view.value.m_Items[0]);
    expected.u16(static_cast<uint16_t>(expected.size() + 2));
    EXPECT_EQ(kvtest::Hex(SavedBytes(view)), kvtest::Hex(expected.vec()));
}

TEST(ConsignShopView, ItemsAndChildrenComeBackInOrder)
{
    CShopView view;
    view.value.m_Items = {Item(1, 0), Item(2, 2), Item(3, 0)};
    const std::vector<uint8_t> saved = SavedBytes(view);
    ASSERT_FALSE(saved.empty());

    CShopView back;
    back.value.m_Items.push_back(Item(9, 1));  // replaced by the load
    ASSERT_EQ(back.LoadFromBuffer(saved.data(), static_cast<unsigned>(saved.size())), static_cast<int>(saved.size()));
    ASSERT_EQ(back.value.size(), 3u);
    const std::vector<size_t> children = {0, 2, 0};
    for (size_t i = 0; i < 3; ++i)
    {
        const SShopItem& item = back.value.m_Items[i];
        EXPECT_EQ(item.sItem.dwKVID, i + 1);
        EXPECT_EQ(item.byShopData[259], static_cast<uint8_t>(i + 1 + 259));
        ASSERT_EQ(item.vecChildren.size(), children[i]);
    }
    EXPECT_EQ(back.value.m_Items[1].vecChildren[0].dwKVID, 20u);
    EXPECT_EQ(back.value.m_Items[1].vecChildren[1].dwKVID, 21u);
    EXPECT_EQ(back.value.m_Items[1].vecChildren[1].nCurNum, 42);
}

TEST(ConsignShopView, BadCountsAndChildNumbersAreRefused)
{
    kvtest::Bytes oneItem;
    AppendItem(oneItem, Item(1, 0));
    SShopItem tooMany = Item(2, 0);
    tooMany.sItem.byChildNum = 7;
    kvtest::Bytes badItem;
    AppendItem(badItem, tooMany);

    const struct
    {
        const char* name;
        int32_t count;
        std::vector<const kvtest::Bytes*> items;
        int result;
        size_t kept;
    } cases[] = {
        {"seven children stop the list", 2, {&oneItem, &badItem}, -1, 1},
        {"count beyond the bytes", 0x7FFFFFFF, {&oneItem}, -1, 0},
        {"count one too many", 2, {&oneItem}, -1, 1},
        {"negative count", -5, {}, 6, 0},
        {"zero count", 0, {}, 6, 0},
    };
    for (const auto& c : cases)
    {
        kvtest::Bytes b;
        b.i32(c.count);
        for (const kvtest::Bytes* item : c.items) b.raw(item->data(), item->size());
        b.u16(6);
        CShopView view;
        EXPECT_EQ(view.LoadFromBuffer(b.data(), static_cast<unsigned>(b.size())), c.result) << c.name;
        EXPECT_EQ(view.value.size(), c.kept) << c.name;
    }
}

TEST(ConsignShopView, WriterRefusesChildNumbersItCannotSend)
{
    const struct
    {
        uint8_t childNum;
        int children;
    } cases[] = {{7, 7}, {2, 1}, {0, 1}};
    for (const auto& c : cases)
    {
        CShopView view;
        SShopItem item = Item(1, c.children);
        item.sItem.byChildNum = c.childNum;
        view.value.m_Items.push_back(item);
        EXPECT_TRUE(SavedBytes(view).empty()) << int(c.childNum);
    }
}
