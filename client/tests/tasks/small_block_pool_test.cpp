#include "client/tasks/SmallBlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "client/tasks/GameTaskBaseMng.h"

TEST(SmallBlockPool, BlocksOfEverySizeAreAlignedAndTheirChunksGoWhenFree)
{
    CSmallBlockPool pool;
    std::vector<void*> blocks;
    for (size_t size : {size_t{0}, size_t{1}, size_t{4}, size_t{7}, size_t{8}, size_t{9}, size_t{56}, size_t{100},
                        size_t{127}, size_t{128}, size_t{129}, size_t{5000}})
    {
        void* block = pool.Allocate(size);
        ASSERT_NE(nullptr, block) << size;
        EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(block) % 8) << size;
        std::memset(block, 0xA5, size);  // the whole request is usable
        blocks.push_back(block);
    }
    EXPECT_EQ(1, pool.GetChunkCount(100));
    EXPECT_EQ(0, pool.GetChunkCount(129));  // large blocks come from the heap
    for (void* block : blocks) pool.Free(block);
    for (size_t size : {size_t{0}, size_t{8}, size_t{56}, size_t{100}, size_t{128}})
        EXPECT_EQ(0, pool.GetChunkCount(size));
    pool.Free(nullptr);
}

TEST(SmallBlockPool, ChunksStartAt4096BytesAndDouble)
{
    CSmallBlockPool pool;
    // A task record (48 bytes) takes a 56-byte slot; 56 bytes make 64-byte slots, 64 to the
    // first chunk.
    EXPECT_EQ(56u, CSmallBlockPool::SlotSize(sizeof(STaskRecord)));
    constexpr size_t kSize = 56;
    EXPECT_EQ(64u, CSmallBlockPool::SlotSize(kSize));
    EXPECT_EQ(112u, CSmallBlockPool::SlotSize(100));
    std::vector<void*> blocks;
    for (int i = 0; i < 64; ++i) blocks.push_back(pool.Allocate(kSize));
    EXPECT_EQ(1, pool.GetChunkCount(kSize));
    EXPECT_EQ(4096u, pool.GetChunkCapacity(kSize, 0));
    blocks.push_back(pool.Allocate(kSize));
    EXPECT_EQ(2, pool.GetChunkCount(kSize));
    EXPECT_EQ(8192u, pool.GetChunkCapacity(kSize, 1));
    for (int i = 0; i < 128; ++i) blocks.push_back(pool.Allocate(kSize));
    EXPECT_EQ(3, pool.GetChunkCount(kSize));
    EXPECT_EQ(16384u, pool.GetChunkCapacity(kSize, 2));

    // The third chunk holds one block: freeing it frees the chunk; the others stay.
    pool.Free(blocks.back());
    blocks.pop_back();
    EXPECT_EQ(2, pool.GetChunkCount(kSize));
    // A freed slot of the first chunk is taken again before any new chunk.
    pool.Free(blocks[3]);
    void* again = pool.Allocate(kSize);
    EXPECT_EQ(blocks[3], again);
    EXPECT_EQ(2, pool.GetChunkCount(kSize));

    // 100-byte blocks: 36 slots of 112 bytes in the first chunk.
    void* hundred = pool.Allocate(100);
    EXPECT_EQ(4032u, pool.GetChunkCapacity(100, 0));
    pool.Free(hundred);
    for (void* block : blocks) pool.Free(block);
    EXPECT_EQ(0, pool.GetChunkCount(kSize));
}

// Sizes whose prefix would run past the largest size are refused before anything is taken.
TEST(SmallBlockPool, SizesThatLeaveNoRoomForThePrefixAreRefused)
{
    CSmallBlockPool pool;
    for (size_t size : {SIZE_MAX, SIZE_MAX - 4, SIZE_MAX - CSmallBlockPool::kPrefix + 1})
        EXPECT_EQ(nullptr, pool.Allocate(size)) << size;
    void* block = pool.Allocate(3);
    ASSERT_NE(nullptr, block);
    std::memset(block, 0x5A, 3);
    pool.Free(block);
    EXPECT_EQ(0, pool.GetChunkCount(3));
}
