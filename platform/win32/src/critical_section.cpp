#include "win32/sync.h"
#include "win32/thread.h"

void InitializeCriticalSection(CRITICAL_SECTION* cs)
{
    cs->OwningThread.store(0, std::memory_order_relaxed);
    cs->RecursionCount = 0;
}

BOOL InitializeCriticalSectionAndSpinCount(CRITICAL_SECTION* cs, DWORD spinCount)
{
    InitializeCriticalSection(cs);
    cs->SpinCount = spinCount;
    return TRUE;
}

void DeleteCriticalSection(CRITICAL_SECTION*) {}

void EnterCriticalSection(CRITICAL_SECTION* cs)
{
    const DWORD me = GetCurrentThreadId();
    if (cs->OwningThread.load(std::memory_order_relaxed) == me)
    {
        ++cs->RecursionCount;
        return;
    }
    cs->m_lock.lock();
    cs->OwningThread.store(me, std::memory_order_relaxed);
    cs->RecursionCount = 1;
}

BOOL TryEnterCriticalSection(CRITICAL_SECTION* cs)
{
    const DWORD me = GetCurrentThreadId();
    if (cs->OwningThread.load(std::memory_order_relaxed) == me)
    {
        ++cs->RecursionCount;
        return TRUE;
    }
    if (!cs->m_lock.try_lock()) return FALSE;
    cs->OwningThread.store(me, std::memory_order_relaxed);
    cs->RecursionCount = 1;
    return TRUE;
}

void LeaveCriticalSection(CRITICAL_SECTION* cs)
{
    if (cs->OwningThread.load(std::memory_order_relaxed) != GetCurrentThreadId()) return;
    if (--cs->RecursionCount > 0) return;
    cs->RecursionCount = 0;
    cs->OwningThread.store(0, std::memory_order_relaxed);
    cs->m_lock.unlock();
}
