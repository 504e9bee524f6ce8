#include "base/records/ConsignShopView.h"

#include <gtest/gtest.h>

#include "testing/base/serialize_adapter.h"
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
        EXPECT_EQ(DWORD{item.sItem.dwKVID}, i + 1);
        EXPECT_EQ(item.byShopData[259], static_cast<uint8_t>(i + 1 + 259));
        ASSERT_EQ(item.vecChildren.size(), children[i]);
    }
    EXPECT_EQ(DWORD{back.value.m_Items[1].vecChildren[0].dwKVID}, 20u);
    EXPECT_EQ(DWORD{back.value.m_Items[1].vecChildren[1].dwKVID}, 21u);
    EXPECT_EQ(int32_t{back.value.m_Items[1].vecChildren[1].nCurNum}, 42);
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
