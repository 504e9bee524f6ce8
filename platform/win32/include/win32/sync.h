#pragma once
// Critical sections, events, mutexes and waits.
//
// Waits never lose a wake-up: an auto-reset event that is set before anyone waits stays set
// until exactly one wait takes it. WaitForMultipleObjects with waitAll takes all of its
// objects at once or none. Time-outs are measured on the real monotonic clock, not on the
// test clock of win32/clock.h.
//
// Named events and mutexes are shared within this process only: a second create under the
// same name opens the same object and sets ERROR_ALREADY_EXISTS.

#include <atomic>
#include <mutex>

#include "win32/handle.h"
#include "win32/types.h"

// A recursive lock. Works from construction; Initialize and Delete are kept for the code
// that calls them. Not copyable.
struct CRITICAL_SECTION
{
    std::mutex m_lock;
    std::atomic<DWORD> OwningThread{0};
    LONG RecursionCount = 0;
    DWORD SpinCount = 0;
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

void InitializeCriticalSection(CRITICAL_SECTION* cs);
BOOL InitializeCriticalSectionAndSpinCount(CRITICAL_SECTION* cs, DWORD spinCount);
void DeleteCriticalSection(CRITICAL_SECTION* cs);
void EnterCriticalSection(CRITICAL_SECTION* cs);
BOOL TryEnterCriticalSection(CRITICAL_SECTION* cs);
// Leaving a section the calling thread does not hold does nothing.
void LeaveCriticalSection(CRITICAL_SECTION* cs);

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES attrs, BOOL manualReset, BOOL initialState, LPCSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

// Signalled while no thread owns it; the owner may take it again (counted).
HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES attrs, BOOL initialOwner, LPCSTR name);
// FALSE with ERROR_NOT_OWNER when the calling thread does not own the mutex.
BOOL ReleaseMutex(HANDLE mutex);

// WAIT_OBJECT_0 (+ the lowest signalled index), WAIT_TIMEOUT, or WAIT_FAILED for a bad
// handle or count. Waitable: events, mutexes, threads.
DWORD WaitForSingleObject(HANDLE handle, DWORD ms);
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD ms);

namespace plat
{
// Holds a critical section for one scope.
class CriticalSectionGuard
{
public:
    explicit CriticalSectionGuard(CRITICAL_SECTION& cs) : m_cs(cs) { EnterCriticalSection(&m_cs); }
    ~CriticalSectionGuard() { LeaveCriticalSection(&m_cs); }
    CriticalSectionGuard(const CriticalSectionGuard&) = delete;
    CriticalSectionGuard& operator=(const CriticalSectionGuard&) = delete;

private:
    CRITICAL_SECTION& m_cs;
};
}  // namespace plat
