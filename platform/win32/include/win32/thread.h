#pragma once
// Threads over std::thread.
//
// A thread handle is waitable and becomes signalled when the start routine returns; its exit
// code is the routine's result. Closing the handle early is safe: the thread keeps its own
// reference and runs to its end. Threads are never killed: there is no TerminateThread, code
// asks a thread to stop and waits for it. The stack size is not honoured.

#include "win32/handle.h"
#include "win32/types.h"

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID param);

inline constexpr DWORD CREATE_SUSPENDED = 0x4;
inline constexpr DWORD STILL_ACTIVE = 259;

// `threadId` (may be null) receives the new thread's OS id, as GetCurrentThreadId reads it
// inside the thread. Null on failure.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES attrs, size_t stackSize, LPTHREAD_START_ROUTINE start, LPVOID param,
                    DWORD flags, DWORD* threadId);

// Returns the suspend count before the call (the thread runs when it reaches 0), or
// 0xFFFFFFFF for a bad handle. A resume of a running thread is remembered once, for its next
// SuspendSelf.
DWORD ResumeThread(HANDLE thread);

// The calling thread, whose handle is `self`, suspends itself until ResumeThread is called on
// it. A resume that arrived while the thread was running ends the suspension at once, so a
// wake-up given between the caller's last check and this call is not lost. Returns 0, or
// 0xFFFFFFFF when `self` is not the calling thread's handle.
DWORD SuspendSelf(HANDLE self);

// STILL_ACTIVE while the thread runs, then the routine's result.
BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode);

// The OS thread id of the calling thread.
DWORD GetCurrentThreadId();

inline constexpr int THREAD_PRIORITY_LOWEST = -2;
inline constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
inline constexpr int THREAD_PRIORITY_NORMAL = 0;
inline constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
inline constexpr int THREAD_PRIORITY_HIGHEST = 2;

// The pseudo handle of the calling thread (the value -2, as on Windows); it needs no close.
HANDLE GetCurrentThread();
// Accepted and without effect: the host schedules its threads itself. TRUE.
BOOL SetThreadPriority(HANDLE thread, int priority);
