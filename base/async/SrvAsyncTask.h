#pragma once
// A task of the server's asynchronous worker and the result it hands back.
//
// In-process records: the data and the functions are pointer-wide slots.

#include <cstdint>

// The run function gets the task's data and returns the result that the finish function
// receives on the thread that calls CServerAsyncTaskManager::LogicFrame.
using PFN_SRV_ASYNC_RUN = const void* (*)(const void* data);
using PFN_SRV_ASYNC_FINISH = void (*)(const void* result);

struct SSrvAsyncTask
{
    int32_t bCritical = 0;                     // non-zero: never dropped when the lists run over
    PFN_SRV_ASYNC_RUN pfnRun = nullptr;        // called on the worker thread
    const void* pData = nullptr;               // handed to pfnRun
    PFN_SRV_ASYNC_FINISH pfnFinish = nullptr;  // may be null: the task then yields no result

    bool IsValid() const { return pfnRun != nullptr; }
};

struct SSrvAsyncResult
{
    PFN_SRV_ASYNC_FINISH pfnFinish = nullptr;
    const void* pResult = nullptr;  // what pfnRun returned
};
