#pragma once
// Waits until the server's task worker has run every task pushed before: a task that signals
// an event is queued behind them (the worker runs its tasks one by one, in order).

#include "base/async/ServerAsyncTaskManager.h"
#include "win32/handle.h"
#include "win32/sync.h"

namespace kvtest
{
inline const void* SignalAsyncWorkerFence(const void* event)
{
    SetEvent(const_cast<void*>(event));
    return nullptr;
}

// True when the worker reached the fence within the time-out (generous: a loaded machine
// may hold the worker for seconds). After a time-out the event stays open for the fence.
inline bool WaitForAsyncWorker(CServerAsyncTaskManager& tasks, DWORD timeoutMs = 120000)
{
    HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (tasks.PushTask(SSrvAsyncTask{1, &SignalAsyncWorkerFence, done, nullptr}, 1) != S_OK)
    {
        CloseHandle(done);
        return false;
    }
    if (WaitForSingleObject(done, timeoutMs) != WAIT_OBJECT_0) return false;
    CloseHandle(done);
    return true;
}
}  // namespace kvtest
