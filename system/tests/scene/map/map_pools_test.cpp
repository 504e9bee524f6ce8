#include "system/scene/map/MapPools.h"

#include <gtest/gtest.h>

#include "kelmor/Kelmor.h"

namespace
{
SKMTagUsage TagUsage(const char* tag)
{
    SKMTagUsage usage{};
    KM_GetTagUsage(tag, &usage);
    return usage;
}

TEST(MapBlockPool, BlocksComeFromThePlainAllocatorAndAreCounted)
{
    const SKMTagUsage before = TagUsage("__ALLOC__MAP_BLOCK__H__");
    {
        CMapBlockPool pool(0, 0, 3);
        EXPECT_EQ(pool.GetLength(), 3u);
        EXPECT_EQ(pool.GetNewCount(), 3);
        CMapBlock* a = pool.QueryObject();
        CMapBlock* b = pool.QueryObject();
        EXPECT_EQ(pool.GetNewCount(), 3);
        a->SetLODLevel(2);
        pool.ReturnObject(b);
        pool.ReturnObject(a);
        pool.Decrease(1);  // the oldest idle block
        EXPECT_EQ(pool.QueryObject(), b);
        EXPECT_EQ(pool.QueryObject(), a);
        EXPECT_EQ(a->GetLODLevel(), 2);
        EXPECT_EQ(pool.IsEmpty(), 1);
        EXPECT_EQ(pool.GetDeleteCount(), 1);
        EXPECT_EQ(pool.GetObjectCount(), 2);
        pool.DeleteObject(nullptr);
        EXPECT_EQ(pool.GetDeleteCount(), 1);
        pool.ReturnObject(a);
        pool.ReturnObject(b);
    }
    // Only the idle list's storage is tagged; none is left.
    const SKMTagUsage after = TagUsage("__ALLOC__MAP_BLOCK__H__");
    EXPECT_EQ(after.dwCurBlocks, before.dwCurBlocks);
}

TEST(MBChainPool, HandsOutOwnedChainsAndZeroesReturnedOnes)
{
    const SKMTagUsage before = TagUsage("SMapPoolPointer");
    int owner = 0;
    {
        CMBChainPool pool(0, 0, 2);
        EXPECT_GT(TagUsage("SMapPoolPointer").dwCurBlocks, before.dwCurBlocks + 1);
        CMBChain* chain = pool.QueryObject(&owner);
        ASSERT_NE(chain, nullptr);
        EXPECT_EQ(chain->pOwner, &owner);
        EXPECT_EQ(chain->pNext, nullptr);
        chain->pNext = chain;
        chain->pPrev = chain;
        pool.ReturnObject(chain);
        EXPECT_EQ(chain->pOwner, nullptr);
        EXPECT_EQ(chain->pNext, nullptr);
        EXPECT_EQ(chain->pPrev, nullptr);
        EXPECT_EQ(pool.GetLength(), 2u);
        CMBChain* fresh = pool.QueryObject(nullptr);
        EXPECT_NE(fresh, chain);  // the older idle chain first
        EXPECT_EQ(pool.GetNewCount(), 2);
        pool.ReturnObject(fresh);
    }
    EXPECT_EQ(TagUsage("SMapPoolPointer").dwCurBlocks, before.dwCurBlocks);
}
}  // namespace
