#pragma once
// Runs the game server's slow work (loading and saving players, database work) on one worker
// thread and hands the results back to the thread that calls LogicFrame.
//
// Tasks flow: PushTask -> (caller-side buffer ->) shared task list -> worker (run function)
// -> shared result list -> LogicFrame (finish function). The shared lists are capped at
// 8192 entries by refusing or dropping tasks that are not critical; a worker that has ended
// is rebuilt by the next PushTask, at most m_nMaxThreadTryTimes times in the process.
//
// Threads: PushTask may be called from several threads at once (the server's main thread and
// run functions on the worker); LogicFrame from one thread. The worker is never killed:
// Release asks it to quit, lets it run a last Work and waits for it to end.

#include <atomic>
#include <list>

#include "base/async/SrvAsyncTask.h"
#include "kelmor/TaggedAllocator.h"
#include "win32/handle.h"
#include "win32/sync.h"
#include "win32/types.h"

class CServerAsyncTaskManager
{
public:
    static constexpr const char* ALLOC_TAG = "__ALLOC__SERVER_ASYNC_TASK_MANAGER__H__";
    // Entries a shared list holds before tasks that are not critical are refused.
    static constexpr unsigned MAX_LIST_LENGTH = 8192;
    // A batch that keeps the worker busy longer than this is reported.
    static constexpr DWORD BATCH_REPORT_MS = 16000;
    // How long Release waits before it reports a worker that is still busy.
    static constexpr DWORD RELEASE_WAIT_MS = 8000;

    // How many times the worker is rebuilt in the process (8 at load).
    static int32_t m_nMaxThreadTryTimes;
    // 0 at load; 1 after a rebuild; 2 once the rebuilds are used up (the host then shuts down).
    static std::atomic<int32_t> m_nAsyncThreadErrorType;

    // Empty lists, no worker; becomes the one manager.
    CServerAsyncTaskManager();
    // Releases the worker; unfinished tasks and results are dropped without their functions.
    virtual ~CServerAsyncTaskManager();
    CServerAsyncTaskManager(const CServerAsyncTaskManager&) = delete;
    CServerAsyncTaskManager& operator=(const CServerAsyncTaskManager&) = delete;

    static CServerAsyncTaskManager* GetMng() { return m_pSrvAsyncTaskMng; }

    // Starts the worker (releasing a running one first). Both arguments are ignored.
    // S_OK, or E_FAIL (reported) when the thread cannot be made.
    HRESULT Build(DWORD reserved1, DWORD reserved2);
    // Asks the worker to quit and waits until it has run its last Work and ended.
    void Release();

    // Rebuilds an ended worker, then queues the task. 0 when queued; E_FAIL when the shared
    // list is over its cap and the task is not critical.
    HRESULT PushTask(const SSrvAsyncTask& task, int immediate);
    // Hands the caller-side task buffer over to the worker.
    void SubmitTask();

    // Calls the finish functions of the results the worker has handed back, in order.
    void LogicFrame();

    unsigned GetMaxNumBufferingResults() const { return m_nMaxNumBufferingResults; }

    static CServerAsyncTaskManager* m_pSrvAsyncTaskMng;

protected:
    enum
    {
        EVENT_TASK_READY = 0,
        EVENT_QUIT = 1,
        EVENT_RESULT_READY = 2,
        EVENT_COUNT = 3
    };

    template <class T>
    using TagAlloc = kelmor::TaggedAllocator<T, "__ALLOC__SERVER_ASYNC_TASK_MANAGER__H__">;
    using TaskList = std::list<SSrvAsyncTask, TagAlloc<SSrvAsyncTask>>;
    using ResultList = std::list<SSrvAsyncResult, TagAlloc<SSrvAsyncResult>>;

    void PushResult(const SSrvAsyncResult& result, int immediate);
    void SubmitResult();
    // The worker's step: runs the whole shared task list as one batch.
    void Work();

    // Rebuilds the worker when it has ended or was never built.
    void CheckWorker();
    // Waits for an ended or quitting worker and forgets it (thread lock held).
    void JoinWorker();
    void ReportResultListLength(size_t length);

    static DWORD ThreadFunc(LPVOID param);

    // Rebuilds so far in the process (0 at load).
    static std::atomic<int32_t> m_nThreadTryCount;

    int32_t m_bRunning = 0;
    // The caller-side buffers are shared by every calling thread, so they are kept under the
    // lock of their shared list.
    TaskList m_BufferTaskList;
    unsigned m_nMaxNumBufferingTasks = 0;
    ResultList m_BufferResultList;
    unsigned m_nMaxNumBufferingResults = 0;
    TaskList m_TaskList;
    ResultList m_ResultList;
    CRITICAL_SECTION m_csTask;
    CRITICAL_SECTION m_csResult;
    HANDLE m_hEvents[EVENT_COUNT] = {};
    HANDLE m_hWorkerThread = nullptr;
    std::atomic<DWORD> m_dwThreadID{0};
    // Serialises Build, Release and the rebuild check between calling threads. Never held
    // together with the list locks by the worker, which never takes it.
    CRITICAL_SECTION m_csThread;
};
