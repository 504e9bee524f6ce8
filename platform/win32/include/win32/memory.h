#pragma once
// The machine's memory figures.

#include "win32/types.h"

struct MEMORYSTATUSEX
{
    DWORD dwLength;  // sizeof(MEMORYSTATUSEX), set by the caller
    DWORD dwMemoryLoad;
    ULONGLONG ullTotalPhys;
    ULONGLONG ullAvailPhys;
    ULONGLONG ullTotalPageFile;
    ULONGLONG ullAvailPageFile;
    ULONGLONG ullTotalVirtual;
    ULONGLONG ullAvailVirtual;
    ULONGLONG ullAvailExtendedVirtual;
};

// Physical memory and swap from the kernel (sysinfo); the page file is RAM plus swap, as
// Windows counts its commit limit; the virtual figures are the process's address space
// (no limit: all bits of a 47-bit space). FALSE for a null argument or a wrong dwLength.
BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* status);

namespace plat
{
// Test hook: the total physical memory GlobalMemoryStatusEx reports (available memory is
// then reported as half of it); 0 restores the real figures.
void SetTotalPhysicalMemoryForTest(ULONGLONG bytes);
}  // namespace plat
