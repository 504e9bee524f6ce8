#include "client/tasks/SmallBlockPool.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace
{
// Chunk headers are padded so that the first slot stays 8-byte aligned.
constexpr size_t kSbpHeaderBytes = 48;

uint64_t ReadBlockSize(const uint8_t* slot)
{
    uint64_t size = 0;
    std::memcpy(&size, slot, sizeof(size));
    return size;
}
}  // namespace

CSmallBlockPool::~CSmallBlockPool()
{
    for (SChunk*& head : m_pBuckets)
    {
        while (head)
        {
            SChunk* next = head->pNext;
            DeleteChunk(head);
            head = next;
        }
    }
}

int CSmallBlockPool::BucketOf(size_t size)
{
    return static_cast<int>((size + 7) / 8);
}

uint32_t CSmallBlockPool::SlotSize(size_t size)
{
    return static_cast<uint32_t>(kPrefix + 8 * BucketOf(size));
}

CSmallBlockPool::SChunk* CSmallBlockPool::NewChunk(uint32_t slotSize, uint32_t capacity)
{
    static_assert(sizeof(SChunk) <= kSbpHeaderBytes);
    auto* raw = static_cast<uint8_t*>(::operator new(kSbpHeaderBytes + capacity, std::nothrow));
    if (!raw) return nullptr;
    auto* chunk = new (raw) SChunk{capacity, slotSize, capacity, raw + kSbpHeaderBytes, nullptr, nullptr};
    // Every slot starts on the free list, lowest address first.
    for (uint32_t off = capacity; off >= slotSize; off -= slotSize)
    {
        uint8_t* slot = chunk->pFirstSlot + off - slotSize;
        std::memcpy(slot, &chunk->pFreeHead, sizeof(uint8_t*));
        chunk->pFreeHead = slot;
    }
    return chunk;
}

void CSmallBlockPool::DeleteChunk(SChunk* chunk)
{
    chunk->~SChunk();
    ::operator delete(static_cast<void*>(chunk));
}

void* CSmallBlockPool::Allocate(size_t size)
{
    if (size > kMaxSmall)
    {
        // A size whose prefix would wrap the request is refused.
        if (size > SIZE_MAX - kPrefix) return nullptr;
        auto* raw = new (std::nothrow) uint8_t[size + kPrefix];
        if (!raw) return nullptr;
        const uint64_t stored = size;
        std::memcpy(raw, &stored, sizeof(stored));
        return raw + kPrefix;
    }
    const int bucket = BucketOf(size);
    const uint32_t slotSize = SlotSize(size);
    SChunk* chunk = m_pBuckets[bucket];
    SChunk* last = nullptr;
    for (; chunk && !chunk->pFreeHead; chunk = chunk->pNext) last = chunk;
    if (!chunk)
    {
        const uint32_t capacity = last ? last->dwCapacity * 2 : kFirstChunkBytes / slotSize * slotSize;
        chunk = NewChunk(slotSize, capacity);
        if (!chunk) return nullptr;
        (last ? last->pNext : m_pBuckets[bucket]) = chunk;
    }
    uint8_t* slot = chunk->pFreeHead;
    std::memcpy(&chunk->pFreeHead, slot, sizeof(uint8_t*));
    chunk->dwFreeBytes -= slotSize;
    const uint64_t stored = size;
    std::memcpy(slot, &stored, sizeof(stored));
    return slot + kPrefix;
}

void CSmallBlockPool::Free(void* block)
{
    if (!block) return;
    uint8_t* slot = static_cast<uint8_t*>(block) - kPrefix;
    const uint64_t size = ReadBlockSize(slot);
    if (size > kMaxSmall)
    {
        delete[] slot;
        return;
    }
    const int bucket = BucketOf(static_cast<size_t>(size));
    SChunk* prev = nullptr;
    for (SChunk* chunk = m_pBuckets[bucket]; chunk; prev = chunk, chunk = chunk->pNext)
    {
        if (slot < chunk->pFirstSlot || slot >= chunk->pFirstSlot + chunk->dwCapacity) continue;
        std::memcpy(slot, &chunk->pFreeHead, sizeof(uint8_t*));
        chunk->pFreeHead = slot;
        chunk->dwFreeBytes += chunk->dwSlotSize;
        if (chunk->dwFreeBytes == chunk->dwCapacity)
        {
            (prev ? prev->pNext : m_pBuckets[bucket]) = chunk->pNext;
            DeleteChunk(chunk);
        }
        return;
    }
}

int CSmallBlockPool::GetChunkCount(size_t size) const
{
    if (size > kMaxSmall) return 0;
    int n = 0;
    for (const SChunk* chunk = m_pBuckets[BucketOf(size)]; chunk; chunk = chunk->pNext) ++n;
    return n;
}

uint32_t CSmallBlockPool::GetChunkCapacity(size_t size, int index) const
{
    if (size > kMaxSmall) return 0;
    const SChunk* chunk = m_pBuckets[BucketOf(size)];
    for (; chunk && index > 0; --index) chunk = chunk->pNext;
    return chunk && index == 0 ? chunk->dwCapacity : 0;
}
