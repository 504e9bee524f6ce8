#include "base/packs/SwitchPackPool.h"

#include <mutex>
#include <new>
#include <utility>

template <size_t N, kelmor::TagName Tag>
TSwitchPackPool<N, Tag>::TSwitchPackPool(int firstCountdown, int limit, DWORD initialBuffers)
    : m_nFirstCountdown(firstCountdown), m_nLimit(limit)
{
    if (initialBuffers > 0)
    {
        m_pFirstPool = NewPool(initialBuffers);
        m_pSecondPool = NewPool(initialBuffers);
    }
}

template <size_t N, kelmor::TagName Tag>
TSwitchPackPool<N, Tag>::~TSwitchPackPool()
{
    delete m_pFirstPool;
    delete m_pSecondPool;
}

template <size_t N, kelmor::TagName Tag>
typename TSwitchPackPool<N, Tag>::CBufferPool* TSwitchPackPool<N, Tag>::NewPool(DWORD n)
{
    auto* pool = new (std::nothrow) CBufferPool;
    if (pool && n > 0) pool->Increase(n);
    return pool;
}

template <size_t N, kelmor::TagName Tag>
bool TSwitchPackPool<N, Tag>::EnsurePools()
{
    if (!m_pFirstPool) m_pFirstPool = NewPool(0);
    if (!m_pSecondPool) m_pSecondPool = NewPool(0);
    return m_pFirstPool && m_pSecondPool;
}

template <size_t N, kelmor::TagName Tag>
char* TSwitchPackPool<N, Tag>::GetBuffer(int bMainThread)
{
    std::lock_guard<kelmor::SpinLock> guard(m_Lock);
    int& countdown = bMainThread ? m_nFirstCountdown : m_nSecondCountdown;
    if (--countdown < 0)
    {
        countdown = m_nCheckInterval;
        Balance();
    }
    if (!EnsurePools()) return nullptr;
    CBuffer* buffer = (bMainThread ? m_pFirstPool : m_pSecondPool)->QueryObject();
    return buffer ? buffer->GetBuffer() : nullptr;
}

template <size_t N, kelmor::TagName Tag>
void TSwitchPackPool<N, Tag>::ReturnBuffer(char* buffer, int bMainThread)
{
    if (!buffer) return;
    // The bytes are the first member of the buffer object.
    auto* object = reinterpret_cast<CBuffer*>(buffer);
    std::lock_guard<kelmor::SpinLock> guard(m_Lock);
    int& countdown = bMainThread ? m_nFirstCountdown : m_nSecondCountdown;
    if (--countdown < 0)
    {
        countdown = m_nCheckInterval;
        Balance();
    }
    if (!EnsurePools())
    {
        CBufferPool().DeleteObject(object);
        return;
    }
    (bMainThread ? m_pFirstPool : m_pSecondPool)->ReturnObject(object);
}

template <size_t N, kelmor::TagName Tag>
void TSwitchPackPool<N, Tag>::Balance()
{
    const int64_t first = m_pFirstPool ? m_pFirstPool->GetLength() : 0;
    const int64_t second = m_pSecondPool ? m_pSecondPool->GetLength() : 0;
    const int64_t d = first > second ? first - second : second - first;
    if (d <= m_nLimit) return;
    std::swap(m_pFirstPool, m_pSecondPool);
    const DWORD keep = static_cast<DWORD>(m_nLimit / 4);
    for (CBufferPool* pool : {m_pFirstPool, m_pSecondPool})
    {
        if (pool && pool->GetLength() > static_cast<DWORD>(m_nLimit)) pool->Decrease(pool->GetLength() - keep);
    }
}

template <size_t N, kelmor::TagName Tag>
DWORD TSwitchPackPool<N, Tag>::GetFreeCount(int bMainThread) const
{
    std::lock_guard<kelmor::SpinLock> guard(m_Lock);
    const CBufferPool* pool = bMainThread ? m_pFirstPool : m_pSecondPool;
    return pool ? pool->GetLength() : 0;
}

template <size_t N, kelmor::TagName Tag>
int TSwitchPackPool<N, Tag>::GetLimit() const
{
    std::lock_guard<kelmor::SpinLock> guard(m_Lock);
    return m_nLimit;
}

template <size_t N, kelmor::TagName Tag>
int TSwitchPackPool<N, Tag>::GetCheckInterval() const
{
    std::lock_guard<kelmor::SpinLock> guard(m_Lock);
    return m_nCheckInterval;
}

template <size_t N, kelmor::TagName Tag>
bool TSwitchPackPool<N, Tag>::HasBufferPools() const
{
    std::lock_guard<kelmor::SpinLock> guard(m_Lock);
    return m_pFirstPool && m_pSecondPool;
}

template <size_t N, kelmor::TagName Tag>
void TSwitchPackPool<N, Tag>::SetLimit(int limit, int checkInterval)
{
    std::lock_guard<kelmor::SpinLock> guard(m_Lock);
    m_nLimit = limit;
    m_nCheckInterval = checkInterval;
}

template <size_t N, kelmor::TagName Tag>
int TSwitchPackPool<N, Tag>::CreateMissingPools(DWORD n)
{
    std::lock_guard<kelmor::SpinLock> guard(m_Lock);
    int result = 1;
    for (CBufferPool** slot : {&m_pFirstPool, &m_pSecondPool})
    {
        if (*slot) continue;
        *slot = new (std::nothrow) CBufferPool;
        if (!*slot || !(*slot)->Increase(n)) result = 0;
    }
    return result;
}

template <size_t N, kelmor::TagName Tag>
int TSwitchPackPool<N, Tag>::ResetSecondPool(DWORD n)
{
    std::lock_guard<kelmor::SpinLock> guard(m_Lock);
    if (!m_pSecondPool) m_pSecondPool = NewPool(0);
    return m_pSecondPool ? m_pSecondPool->ResetLength(n) : 0;
}

template class TSwitchPackPool<HPACK_BUFFER_SIZE, HPACK_POOL_TAG>;
template class TSwitchPackPool<SPACK_BUFFER_SIZE, SPACK_POOL_TAG>;

// Small pool: first countdown 256, limit 1024, 32 free buffers on each side.
CSwitchHPackPool::CSwitchHPackPool() : CSwitchHPackPoolBase(256, 1024, 32) {}

void CSwitchHPackPool::AdjustClientLimit()
{
    SetLimit(1024, 256);
}

void CSwitchHPackPool::AdjustServerLimit()
{
    SetLimit(4096, 1024);
    ResetSecondPool(2048);
}

// Large pool: first countdown 128, limit 512, no buffers until a limit setting.
CSwitchSPackPool::CSwitchSPackPool() : CSwitchSPackPoolBase(128, 512, 0) {}

void CSwitchSPackPool::AdjustClientLimit()
{
    CreateMissingPools(128);
    SetLimit(512, 128);
}

void CSwitchSPackPool::AdjustServerLimit()
{
    SetLimit(4096, 1024);
    CreateMissingPools(128);
    ResetSecondPool(2048);
}

CSwitchHPackPool g_SwitchHPackPool;
CSwitchSPackPool g_SwitchSPackPool;
