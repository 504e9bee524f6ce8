#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "kelmor/Kelmor.h"
#include "rules/front/BlockReserve.h"
#include "rules/front/KVChildren.h"
#include "rules/items/KVItem.h"

namespace
{
constexpr const char* kItemTag = "__ALLOC__KV_ITEM_ALLOCATE__";
constexpr const char* kChildTag = "CKVChildren";

SKMTagUsage Usage(const char* tag)
{
    SKMTagUsage usage{};
    KM_GetTagUsage(tag, &usage);
    return usage;
}

void MakeAndFreeItems(int count)
{
    std::unique_ptr<CKVItem> items[8];
    for (int i = 0; i < count; ++i) items[i].reset(new CKVItem);
}

// Item blocks freed under a scope serve the items made next on its thread, nested scopes
// share the outermost one, and every kept block is back with the allocator when it ends.
TEST(BlockReserveTest, FreedItemBlocksServeTheNextItemsUntilTheScopeEnds)
{
    MakeAndFreeItems(4);  // the tag exists
    const SKMTagUsage before = Usage(kItemTag);
    {
        const CBlockReserveScope outer;
        MakeAndFreeItems(4);
        const SKMTagUsage kept = Usage(kItemTag);
        EXPECT_EQ(kept.dwCurBlocks, before.dwCurBlocks + 4);
        {
            const CBlockReserveScope inner;
            MakeAndFreeItems(4);
        }
        EXPECT_EQ(Usage(kItemTag).dwCurBlocks, before.dwCurBlocks + 4);
        EXPECT_EQ(Usage(kItemTag).dwAllocCount, kept.dwAllocCount);

        // Another thread has no scope: its blocks go straight back.
        std::thread([] { MakeAndFreeItems(2); }).join();
        EXPECT_EQ(Usage(kItemTag).dwCurBlocks, before.dwCurBlocks + 4);

        MakeAndFreeItems(6);  // four kept blocks and two new
        EXPECT_EQ(Usage(kItemTag).dwCurBlocks, before.dwCurBlocks + 6);
    }
    EXPECT_EQ(Usage(kItemTag).dwCurBlocks, before.dwCurBlocks);

    const CBlockReserveScope off(false);
    MakeAndFreeItems(3);
    EXPECT_EQ(Usage(kItemTag).dwCurBlocks, before.dwCurBlocks);
}

TEST(BlockReserveTest, ChildNodesOfAListAreKeptAndReturned)
{
    const auto fill = [](CKVChildren& list, int from, int count)
    {
        for (int id = from; id < from + count; ++id) list.AddChild(id);
    };
    CKVChildren list;
    fill(list, 0, 3);
    list.ClearChild();
    const SKMTagUsage before = Usage(kChildTag);
    {
        const CBlockReserveScope scope;
        fill(list, 10, 5);
        list.RemoveChild(12);
        list.ClearChild();
        EXPECT_EQ(Usage(kChildTag).dwCurBlocks, before.dwCurBlocks + 5);
        fill(list, 20, 3);
        EXPECT_EQ(Usage(kChildTag).dwCurBlocks, before.dwCurBlocks + 5);
        EXPECT_EQ(list.ChildCount(), 3);
        POSITION pos = list.GetHeadPosChild();
        for (int id = 20; id < 23; ++id) EXPECT_EQ(list.GetNextChild(pos), id);
        EXPECT_EQ(pos, nullptr);
    }
    EXPECT_EQ(Usage(kChildTag).dwCurBlocks, before.dwCurBlocks + 3);
    list.ClearChild();
    EXPECT_EQ(Usage(kChildTag).dwCurBlocks, before.dwCurBlocks);
}
}  // namespace
