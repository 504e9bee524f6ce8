#pragma once
// Kernel handles: events, mutexes, threads, open files and file searches.
//
// A HANDLE is the address of a small per-handle object of this layer. Every call checks the
// handle against the table of open handles first, so a closed or made-up handle fails with
// ERROR_INVALID_HANDLE instead of touching freed memory.

#include "win32/types.h"

struct SECURITY_ATTRIBUTES
{
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));

// Closes an event, mutex, thread or file handle. The object lives on while another handle or
// a running thread still uses it. Search handles are closed with FindClose.
BOOL CloseHandle(HANDLE handle);
