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

// The older record: the same figures, each held in a pointer-wide SIZE_T (so nothing is cut
// on a 64-bit host). dwLength is set by the call.
using SIZE_T = size_t;
struct MEMORYSTATUS
{
    DWORD dwLength;
    DWORD dwMemoryLoad;
    SIZE_T dwTotalPhys;
    SIZE_T dwAvailPhys;
    SIZE_T dwTotalPageFile;
    SIZE_T dwAvailPageFile;
    SIZE_T dwTotalVirtual;
    SIZE_T dwAvailVirtual;
};
// As GlobalMemoryStatusEx; a null argument does nothing.
void GlobalMemoryStatus(MEMORYSTATUS* status);

// Movable memory blocks (the clipboard's currency). The flags are accepted (GMEM_MOVEABLE,
// GMEM_ZEROINIT, GMEM_DDESHARE); blocks are always zeroed. GlobalLock counts locks and gives
// the bytes; GlobalFree returns null on success and the handle for an unknown one.
using HGLOBAL = HANDLE;
inline constexpr UINT GMEM_FIXED = 0x0;
inline constexpr UINT GMEM_MOVEABLE = 0x2;
inline constexpr UINT GMEM_ZEROINIT = 0x40;
inline constexpr UINT GHND = 0x42;
inline constexpr UINT GMEM_DDESHARE = 0x2000;
inline constexpr UINT GMEM_SHARE = 0x2000;
HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
LPVOID GlobalLock(HGLOBAL mem);
BOOL GlobalUnlock(HGLOBAL mem);
size_t GlobalSize(HGLOBAL mem);
HGLOBAL GlobalFree(HGLOBAL mem);

namespace plat
{
// Test hook: the total physical memory GlobalMemoryStatusEx reports (available memory is
// then reported as half of it); 0 restores the real figures.
void SetTotalPhysicalMemoryForTest(ULONGLONG bytes);
}  // namespace plat
