#include "brelix/BXBuffer.h"
#include "brelix/ObjectPool.h"

#include <gtest/gtest.h>

#include <vector>

#include "kelmor/Kelmor.h"
#include "kelmor/TaggedAllocator.h"

namespace
{
KM_TAG_ALLOCATOR(PoolTestAlloc, "__ALLOC__OBJECT_POOL_TEST__");
using BufferPool = CObjectPool<CBXBuffer<488>, PoolTestAlloc<void>>;

uint32_t CurBlocks()
{
    SKMTagUsage u{};
    KM_GetTagUsage("__ALLOC__OBJECT_POOL_TEST__", &u);
    return u.dwCurBlocks;
}
}  // namespace

TEST(ObjectPool, TakesTheFirstFreeAndReturnsToTheTail)
{
    BufferPool pool;
    CBXBuffer<488>* a = pool.QueryObject();  // empty pool: a new buffer
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(pool.GetNewCount(), 1);
    EXPECT_EQ(pool.GetPeakObjectCount(), 1);
    CBXBuffer<488>* b = pool.QueryObject();
    pool.ReturnObject(a);
    pool.ReturnObject(b);
    pool.ReturnObject(nullptr);
    EXPECT_EQ(pool.GetLength(), 2u);
    EXPECT_EQ(pool.QueryObject(), a);  // first returned, first taken
    EXPECT_EQ(pool.QueryObject(), b);
    EXPECT_EQ(pool.GetNewCount(), 2);
    pool.ReturnObject(b);
    pool.ReturnObject(a);

    EXPECT_EQ(pool.Increase(3), 1);  // fill appends new buffers after the returned ones
    EXPECT_EQ(pool.GetLength(), 5u);
    pool.Decrease(1);  // trim frees from the front
    EXPECT_EQ(pool.QueryObject(), a);
    pool.ReturnObject(a);
    EXPECT_EQ(pool.ResetLength(2), 1);
    EXPECT_EQ(pool.GetLength(), 2u);
    EXPECT_EQ(pool.GetDeleteCount(), 3);
    pool.CleanUp();
    EXPECT_EQ(pool.IsEmpty(), 1);
    EXPECT_EQ(pool.GetObjectCount(), 0);
    EXPECT_EQ(pool.GetNewCount(), 5);
    EXPECT_EQ(CurBlocks(), 1u);  // only the idle list's ring remains
}

TEST(ObjectPool, WarmPoolAllocatesNothing)
{
    {
        BufferPool pool(0, 0, 32);
        EXPECT_EQ(pool.GetLength(), 32u);
        EXPECT_EQ(CurBlocks(), 32u + 1u);

        std::vector<CBXBuffer<488>*> taken;
        uint64_t before = KM_GetAllocCount();
        for (int round = 0; round < 100; ++round)
        {
            for (int i = 0; i < 32; ++i) taken.push_back(pool.QueryObject());
            for (auto* p : taken) pool.ReturnObject(p);
            taken.clear();
            taken.reserve(32);
        }
        EXPECT_EQ(KM_GetAllocCount(), before);
        EXPECT_EQ(pool.GetNewCount(), 32);
    }
    EXPECT_EQ(CurBlocks(), 0u);  // the destructor frees idle buffers and the ring
}

TEST(ObjectPool, UntaggedPoolsUseThePlainAllocator)
{
    struct Counted
    {
        int value = 7;
    };
    CObjectPool<Counted> pool;
    Counted* c = pool.QueryObject();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->value, 7);
    pool.DeleteObject(c);
    pool.DeleteObject(nullptr);
    EXPECT_EQ(pool.GetDeleteCount(), 1);
    EXPECT_EQ(pool.GetObjectCount(), 0);
}
