// Process priority over the nice value; COM start per thread.

#include <sys/resource.h>

#include <cerrno>

#include "win32/last_error.h"
#include "win32/process.h"

namespace
{
HANDLE const kCurrentProcessHandle = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));

struct PriorityNice
{
    DWORD priorityClass;
    int nice;
};
constexpr PriorityNice kPriorityNice[] = {{HIGH_PRIORITY_CLASS, -10},
                                          {ABOVE_NORMAL_PRIORITY_CLASS, -5},
                                          {NORMAL_PRIORITY_CLASS, 0},
                                          {BELOW_NORMAL_PRIORITY_CLASS, 5},
                                          {IDLE_PRIORITY_CLASS, 19}};

thread_local int t_comStarts = 0;
}  // namespace

HANDLE GetCurrentProcess()
{
    return kCurrentProcessHandle;
}

BOOL SetPriorityClass(HANDLE process, DWORD priorityClass)
{
    if (process != kCurrentProcessHandle)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    for (const PriorityNice& p : kPriorityNice)
    {
        if (p.priorityClass != priorityClass) continue;
        if (setpriority(PRIO_PROCESS, 0, p.nice) != 0)
        {
            SetLastError(errno == EACCES || errno == EPERM ? ERROR_ACCESS_DENIED : ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        return TRUE;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

DWORD GetPriorityClass(HANDLE process)
{
    if (process != kCurrentProcessHandle) return 0;
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, 0);
    if (nice <= -8) return HIGH_PRIORITY_CLASS;
    if (nice < 0) return ABOVE_NORMAL_PRIORITY_CLASS;
    if (nice == 0) return NORMAL_PRIORITY_CLASS;
    if (nice < 15) return BELOW_NORMAL_PRIORITY_CLASS;
    return IDLE_PRIORITY_CLASS;
}

HRESULT CoInitialize(LPVOID)
{
    return t_comStarts++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize()
{
    if (t_comStarts > 0) --t_comStarts;
}
