#include <sys/sysinfo.h>

#include <atomic>

#include "win32/memory.h"

namespace
{
std::atomic<ULONGLONG> g_testTotalPhys{0};
constexpr ULONGLONG kAddressSpace = (ULONGLONG{1} << 47) - 1;
}  // namespace

BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* status)
{
    if (!status || status->dwLength != sizeof(MEMORYSTATUSEX)) return FALSE;
    struct sysinfo info
    {
    };
    if (::sysinfo(&info) != 0) return FALSE;
    const ULONGLONG unit = info.mem_unit ? info.mem_unit : 1;
    ULONGLONG total = static_cast<ULONGLONG>(info.totalram) * unit;
    ULONGLONG avail = static_cast<ULONGLONG>(info.freeram + info.bufferram) * unit;
    if (const ULONGLONG forced = g_testTotalPhys.load())
    {
        total = forced;
        avail = forced / 2;
    }
    if (avail > total) avail = total;
    const ULONGLONG swapTotal = static_cast<ULONGLONG>(info.totalswap) * unit;
    const ULONGLONG swapFree = static_cast<ULONGLONG>(info.freeswap) * unit;
    status->dwMemoryLoad = total ? static_cast<DWORD>((total - avail) * 100 / total) : 0;
    status->ullTotalPhys = total;
    status->ullAvailPhys = avail;
    status->ullTotalPageFile = total + swapTotal;
    status->ullAvailPageFile = avail + swapFree;
    status->ullTotalVirtual = kAddressSpace;
    status->ullAvailVirtual = kAddressSpace;
    status->ullAvailExtendedVirtual = 0;
    return TRUE;
}

void GlobalMemoryStatus(MEMORYSTATUS* status)
{
    if (!status) return;
    MEMORYSTATUSEX ex{};
    ex.dwLength = sizeof ex;
    *status = MEMORYSTATUS{};
    status->dwLength = sizeof(MEMORYSTATUS);
    if (!GlobalMemoryStatusEx(&ex)) return;
    status->dwMemoryLoad = ex.dwMemoryLoad;
    status->dwTotalPhys = static_cast<SIZE_T>(ex.ullTotalPhys);
    status->dwAvailPhys = static_cast<SIZE_T>(ex.ullAvailPhys);
    status->dwTotalPageFile = static_cast<SIZE_T>(ex.ullTotalPageFile);
    status->dwAvailPageFile = static_cast<SIZE_T>(ex.ullAvailPageFile);
    status->dwTotalVirtual = static_cast<SIZE_T>(ex.ullTotalVirtual);
    status->dwAvailVirtual = static_cast<SIZE_T>(ex.ullAvailVirtual);
}

namespace plat
{
void SetTotalPhysicalMemoryForTest(ULONGLONG bytes)
{
    g_testTotalPhys.store(bytes);
}
}  // namespace plat
