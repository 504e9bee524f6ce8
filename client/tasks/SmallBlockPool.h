#pragma once
// CSmallBlockPool: an allocator for many small blocks of a few sizes (the task records).
// Requests up to 128 bytes come from per-size buckets of 8-byte steps; each bucket is a chain
// of chunks, the first of about 4096 bytes, each new one twice the bytes of the last, and a
// chunk that becomes entirely free is released. Larger requests go to the heap. Every block
// carries an 8-byte size prefix, so the addresses handed out are 8-byte aligned. Not locked:
// one thread at a time.

#include <cstddef>
#include <cstdint>

class CSmallBlockPool
{
public:
    static constexpr size_t kMaxSmall = 128;
    static constexpr size_t kPrefix = 8;
    static constexpr uint32_t kFirstChunkBytes = 4096;
    static constexpr int kBuckets = static_cast<int>(kMaxSmall / 8) + 1;

    CSmallBlockPool() = default;
    ~CSmallBlockPool();
    CSmallBlockPool(const CSmallBlockPool&) = delete;
    CSmallBlockPool& operator=(const CSmallBlockPool&) = delete;

    // A block of at least `size` bytes, 8-byte aligned; null when memory runs out or the size
    // leaves no room for the prefix.
    void* Allocate(size_t size);
    // Gives a block of Allocate back; null is ignored, as is an address no chunk holds.
    void Free(void* block);

    // The slot bytes (prefix included) of a small request.
    static uint32_t SlotSize(size_t size);
    // The chunks of the bucket serving `size`, and the byte capacity of one of them (0 when
    // there is no such chunk).
    int GetChunkCount(size_t size) const;
    uint32_t GetChunkCapacity(size_t size, int index) const;

private:
    struct SChunk
    {
        uint32_t dwFreeBytes;
        uint32_t dwSlotSize;
        uint32_t dwCapacity;
        uint8_t* pFirstSlot;
        uint8_t* pFreeHead;
        SChunk* pNext;
    };

    static int BucketOf(size_t size);
    static SChunk* NewChunk(uint32_t slotSize, uint32_t capacity);
    static void DeleteChunk(SChunk* chunk);

    SChunk* m_pBuckets[kBuckets] = {};
};
