#pragma once
// The running process: its priority class, and the COM start of a thread.

#include "win32/types.h"

inline constexpr DWORD NORMAL_PRIORITY_CLASS = 0x00000020;
inline constexpr DWORD IDLE_PRIORITY_CLASS = 0x00000040;
inline constexpr DWORD HIGH_PRIORITY_CLASS = 0x00000080;
inline constexpr DWORD BELOW_NORMAL_PRIORITY_CLASS = 0x00004000;
inline constexpr DWORD ABOVE_NORMAL_PRIORITY_CLASS = 0x00008000;

// A pseudo handle of the running process (needs no closing).
HANDLE GetCurrentProcess();

// Sets the process's scheduling priority: normal is nice 0, above normal -5, high -10,
// below normal 5, idle 19. Raising it needs a privilege an ordinary user lacks: FALSE with
// ERROR_ACCESS_DENIED, the priority unchanged. FALSE with ERROR_INVALID_PARAMETER for another
// class or another process.
BOOL SetPriorityClass(HANDLE process, DWORD priorityClass);
// The class of the process's current priority (the nearest one).
DWORD GetPriorityClass(HANDLE process);

// COM needs no start here: S_OK on a thread's first call, S_FALSE on later ones.
HRESULT CoInitialize(LPVOID reserved);
void CoUninitialize();
