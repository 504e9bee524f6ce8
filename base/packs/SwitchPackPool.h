#pragma once
// Pack pools: pairs of free lists of fixed-size pack buffers that serve two threads.
//
// Each side (bMainThread nonzero: the first side, 0: the second) takes and returns
// buffers through its own free list; buffers drift from one list to the other when packs
// are made on one side and destroyed on the other. Every (interval + 1)-th operation of a
// side runs the balance: when the free counts differ by more than the limit, the sides
// swap their lists and any list above the limit is trimmed to limit / 4 buffers.
// One lock guards both lists, the swap and the limit settings; it is held for a few list
// operations only, so a waiter spins briefly rather than sleeping.

#include <cstddef>

#include "base/packs/PackHeader.h"
#include "brelix/BXBuffer.h"
#include "brelix/ObjectPool.h"
#include "kelmor/SpinLock.h"
#include "kelmor/TaggedAllocator.h"
#include "win32/types.h"

template <size_t N, kelmor::TagName Tag>
class TSwitchPackPool
{
public:
    using CBuffer = CBXBuffer<N>;
    using CBufferPool = CObjectPool<CBuffer, kelmor::TaggedAllocator<void, Tag>>;

    // `initialBuffers` > 0 creates both lists with that many free buffers; 0 creates none
    // (they are made by a limit setting, or empty at first use).
    TSwitchPackPool(int firstCountdown, int limit, DWORD initialBuffers);
    virtual ~TSwitchPackPool();
    TSwitchPackPool(const TSwitchPackPool&) = delete;
    TSwitchPackPool& operator=(const TSwitchPackPool&) = delete;

    // A buffer of N bytes from the side's list (a new one when the list is empty); null
    // when none can be had.
    char* GetBuffer(int bMainThread);
    // Appends a buffer of GetBuffer to the side's list; null is ignored.
    void ReturnBuffer(char* buffer, int bMainThread);

    // Free buffers of a side's list (0 when the list does not exist yet).
    DWORD GetFreeCount(int bMainThread) const;
    int GetLimit() const;
    int GetCheckInterval() const;
    bool HasBufferPools() const;

protected:
    // Limit settings, all under the lock.
    void SetLimit(int limit, int checkInterval);
    // Creates each missing list with `n` free buffers; 0 when a fill stopped short.
    int CreateMissingPools(DWORD n);
    // Fills or trims the second list to exactly `n` free buffers; 0 when a fill stopped short.
    int ResetSecondPool(DWORD n);

private:
    void Balance();      // caller holds the lock
    bool EnsurePools();  // caller holds the lock
    static CBufferPool* NewPool(DWORD n);

    CBufferPool* m_pFirstPool = nullptr;
    int m_nFirstCountdown;
    CBufferPool* m_pSecondPool = nullptr;
    int m_nSecondCountdown = 0;
    int m_nLimit;
    int m_nCheckInterval = 0;
    mutable kelmor::SpinLock m_Lock;
};

// Allocation tags of the buffers and list storage of each pool.
inline constexpr char HPACK_POOL_TAG[] = "__ALLOCATOR__CONNECT_PACK_HIGH__CPP__";
inline constexpr char SPACK_POOL_TAG[] = "__ALLOC__CONNECT_PACK_SHARP__CPP__";

using CSwitchHPackPoolBase = TSwitchPackPool<HPACK_BUFFER_SIZE, HPACK_POOL_TAG>;
using CSwitchSPackPoolBase = TSwitchPackPool<SPACK_BUFFER_SIZE, SPACK_POOL_TAG>;
extern template class TSwitchPackPool<HPACK_BUFFER_SIZE, HPACK_POOL_TAG>;
extern template class TSwitchPackPool<SPACK_BUFFER_SIZE, SPACK_POOL_TAG>;

// The small-pack pool: 488-byte buffers, 32 free on each side from the start.
class CSwitchHPackPool : public CSwitchHPackPoolBase
{
public:
    CSwitchHPackPool();
    // Limit 1024, interval 256.
    void AdjustClientLimit();
    // Limit 4096, interval 1024, then the second list filled or trimmed to 2048.
    void AdjustServerLimit();
};

// The large-pack pool: 48800-byte buffers. Its lists are made by a limit setting; a pool
// used before any setting makes them empty at its first use.
class CSwitchSPackPool : public CSwitchSPackPoolBase
{
public:
    CSwitchSPackPool();
    // Missing lists made with 128 free buffers; limit 512, interval 128.
    void AdjustClientLimit();
    // Limit 4096, interval 1024; missing lists made with 128, then the second list filled
    // or trimmed to 2048.
    void AdjustServerLimit();
};

// The process-wide pools of the pack functions.
extern CSwitchHPackPool g_SwitchHPackPool;
extern CSwitchSPackPool g_SwitchSPackPool;
