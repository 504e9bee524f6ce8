#include "base/async/ServerAsyncTaskManager.h"

#include <cstdio>

#include "base/log/ErrorReport.h"
#include "base/time/TimeMonitor.h"
#include "win32/clock.h"
#include "win32/last_error.h"
#include "win32/system.h"
#include "win32/thread.h"

namespace
{
constexpr DWORD kServerAsyncTaskManagerErrorCode = 0xE0010000u;
constexpr const char* kServerAsyncTaskManagerSource = "ServerAsyncTaskManager";
}  // namespace

int32_t CServerAsyncTaskManager::m_nMaxThreadTryTimes = 8;
std::atomic<int32_t> CServerAsyncTaskManager::m_nAsyncThreadErrorType{0};
std::atomic<int32_t> CServerAsyncTaskManager::m_nThreadTryCount{0};
CServerAsyncTaskManager* CServerAsyncTaskManager::m_pSrvAsyncTaskMng = nullptr;

CServerAsyncTaskManager::CServerAsyncTaskManager()
{
    InitializeCriticalSection(&m_csTask);
    InitializeCriticalSection(&m_csResult);
    InitializeCriticalSection(&m_csThread);
    for (HANDLE& event : m_hEvents) event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    m_pSrvAsyncTaskMng = this;
}

CServerAsyncTaskManager::~CServerAsyncTaskManager()
{
    Release();
    {
        plat::CriticalSectionGuard guard(m_csThread);
        if (m_hWorkerThread) JoinWorker();
    }
    for (HANDLE& event : m_hEvents)
    {
        if (event) CloseHandle(event);
        event = nullptr;
    }
    DeleteCriticalSection(&m_csThread);
    DeleteCriticalSection(&m_csResult);
    DeleteCriticalSection(&m_csTask);
    if (m_pSrvAsyncTaskMng == this) m_pSrvAsyncTaskMng = nullptr;
}

HRESULT CServerAsyncTaskManager::Build(DWORD, DWORD)
{
    plat::CriticalSectionGuard guard(m_csThread);
    if (m_bRunning) Release();
    DWORD threadId = 0;
    HANDLE thread = CreateThread(nullptr, 0, &ThreadFunc, this, 0, &threadId);
    if (!thread)
    {
        OutputError(kServerAsyncTaskManagerErrorCode, kServerAsyncTaskManagerSource, 124,
                    "m_hWorkerThread线程建立失败!");
        return E_FAIL;
    }
    m_hWorkerThread = thread;
    m_dwThreadID.store(threadId);
    m_bRunning = 1;
    return S_OK;
}

void CServerAsyncTaskManager::Release()
{
    plat::CriticalSectionGuard guard(m_csThread);
    if (!m_bRunning) return;
    SetEvent(m_hEvents[EVENT_QUIT]);
    if (m_hWorkerThread)
    {
        // Waits in slices so that the limit follows the tick count (and a test clock).
        const DWORD start = GetTickCount();
        while (WaitForSingleObject(m_hWorkerThread, 10) == WAIT_TIMEOUT)
        {
            const DWORD elapsed = GetTickCount() - start;
            if (elapsed < RELEASE_WAIT_MS) continue;
            OutputError(kServerAsyncTaskManagerErrorCode, kServerAsyncTaskManagerSource, 100,
                        "CServerAsyncTaskManager::Release()工作线程%u毫秒后仍未结束,等待其结束", elapsed);
            break;
        }
    }
    JoinWorker();
    m_bRunning = 0;
}

void CServerAsyncTaskManager::JoinWorker()
{
    if (m_hWorkerThread)
    {
        WaitForSingleObject(m_hWorkerThread, INFINITE);
        CloseHandle(m_hWorkerThread);
    }
    m_hWorkerThread = nullptr;
    m_dwThreadID.store(0);
    // A quit meant for a worker that had already ended must not stop the next one.
    ResetEvent(m_hEvents[EVENT_QUIT]);
}

void CServerAsyncTaskManager::CheckWorker()
{
    // A run function that pushes a task is the worker itself, alive; it must not wait for the
    // thread lock, which Release may hold while it waits for this very thread.
    if (GetCurrentThreadId() == m_dwThreadID.load()) return;
    plat::CriticalSectionGuard guard(m_csThread);
    DWORD exitCode = 0;
    if (GetExitCodeThread(m_hWorkerThread, &exitCode) && exitCode == STILL_ACTIVE) return;

    const int32_t tries = m_nThreadTryCount.fetch_add(1);
    JoinWorker();
    m_bRunning = 0;
    if (tries < m_nMaxThreadTryTimes)
    {
        m_nAsyncThreadErrorType.store(1);
        OutputError(kServerAsyncTaskManagerErrorCode, kServerAsyncTaskManagerSource, 146,
                    "CServerAsyncTaskManager线程已经挂掉了!重新尝试建立线程!");
        try
        {
            Build(0, 0);
        }
        catch (...)
        {
            OutputError(kServerAsyncTaskManagerErrorCode, kServerAsyncTaskManagerSource, 155,
                        "CServerAsyncTaskManager线程已经挂掉了!杀死线程失败!");
        }
    }
    else
    {
        m_nAsyncThreadErrorType.store(2);
        OutputError(kServerAsyncTaskManagerErrorCode, kServerAsyncTaskManagerSource, 161,
                    "CServerAsyncTaskManager线程已经挂掉了<%d>次!关闭服务器!", tries);
    }
}

HRESULT CServerAsyncTaskManager::PushTask(const SSrvAsyncTask& task, int immediate)
{
    CheckWorker();

    plat::CriticalSectionGuard guard(m_csTask);
    const size_t waiting = m_TaskList.size();
    if (waiting > MAX_LIST_LENGTH && !task.bCritical)
    {
        OutputError(kServerAsyncTaskManagerErrorCode, kServerAsyncTaskManagerSource, 170,
                    "CServerAsyncTaskManager长度超常m_TaskList,<%d>,丢弃1个不关键任务", static_cast<int>(waiting));
        return E_FAIL;
    }
    if (immediate)
    {
        m_TaskList.push_back(task);
        SetEvent(m_hEvents[EVENT_TASK_READY]);
    }
    else
    {
        m_BufferTaskList.push_back(task);
        if (m_BufferTaskList.size() > m_nMaxNumBufferingTasks) SubmitTask();
    }
    return S_OK;
}

void CServerAsyncTaskManager::SubmitTask()
{
    plat::CriticalSectionGuard guard(m_csTask);
    if (m_BufferTaskList.empty()) return;
    m_TaskList.splice(m_TaskList.end(), m_BufferTaskList);
    SetEvent(m_hEvents[EVENT_TASK_READY]);
}

void CServerAsyncTaskManager::PushResult(const SSrvAsyncResult& result, int immediate)
{
    size_t length = 0;
    {
        plat::CriticalSectionGuard guard(m_csResult);
        if (immediate)
        {
            m_ResultList.push_back(result);
            SetEvent(m_hEvents[EVENT_RESULT_READY]);
        }
        else
        {
            m_BufferResultList.push_back(result);
            if (m_BufferResultList.size() > m_nMaxNumBufferingResults) SubmitResult();
        }
        length = m_ResultList.size();
    }
    ReportResultListLength(length);
}

void CServerAsyncTaskManager::SubmitResult()
{
    plat::CriticalSectionGuard guard(m_csResult);
    m_ResultList.splice(m_ResultList.end(), m_BufferResultList);
    SetEvent(m_hEvents[EVENT_RESULT_READY]);
}

void CServerAsyncTaskManager::ReportResultListLength(size_t length)
{
    if (length > MAX_LIST_LENGTH)
        OutputError(kServerAsyncTaskManagerErrorCode, kServerAsyncTaskManagerSource, 409,
                    "CServerAsyncTaskManager长度超常m_ResultList,<%d>", static_cast<int>(length));
}

void CServerAsyncTaskManager::Work()
{
    TaskList batch;
    {
        plat::CriticalSectionGuard guard(m_csTask);
        batch.splice(batch.end(), m_TaskList);
    }
    if (batch.empty()) return;
    const size_t startSize = batch.size();
    DWORD start = GetTickCount();

    while (!batch.empty())
    {
        const SSrvAsyncTask task = batch.front();
        if (task.pfnRun)
        {
            const void* result = task.pfnRun(task.pData);
            if (task.pfnFinish) PushResult(SSrvAsyncResult{task.pfnFinish, result}, TRUE);
        }
        batch.pop_front();

        if (batch.size() > startSize && batch.size() > MAX_LIST_LENGTH)
        {
            const size_t before = batch.size();
            batch.remove_if([](const SSrvAsyncTask& t) { return t.bCritical == 0; });
            OutputError(kServerAsyncTaskManagerErrorCode, kServerAsyncTaskManagerSource, 359,
                        "CServerAsyncTaskManager::Work()处理TaskList 越积越长，已经超过%u项，被迫丢弃了%u项非关键任务,"
                        "将有内存泄露",
                        static_cast<unsigned>(before), static_cast<unsigned>(before - batch.size()));
        }

        const DWORD elapsed = GetTickCount() - start;
        if (elapsed > BATCH_REPORT_MS)
        {
            {
                plat::CriticalSectionGuard guard(m_csTask);
                batch.splice(batch.end(), m_TaskList);
            }
            OutputError(kServerAsyncTaskManagerErrorCode, kServerAsyncTaskManagerSource, 372,
                        "CServerAsyncTaskManager::Work()处理TaskList达%u豪秒", elapsed);
            start = GetTickCount();
        }
    }
}

void CServerAsyncTaskManager::LogicFrame()
{
    if (WaitForSingleObject(m_hEvents[EVENT_RESULT_READY], 0) != WAIT_OBJECT_0) return;
    CTimeMonitor monitor(TMT_ASYNC_TASK_LOGIC_FRAME, 0, CTimeMonitor::NO_LIMIT);
    ResultList results;
    {
        plat::CriticalSectionGuard guard(m_csResult);
        results.splice(results.end(), m_ResultList);
    }
    for (const SSrvAsyncResult& result : results)
    {
        if (result.pfnFinish) result.pfnFinish(result.pResult);
    }
}

DWORD CServerAsyncTaskManager::ThreadFunc(LPVOID param)
{
    auto* mng = static_cast<CServerAsyncTaskManager*>(param);
    const DWORD threadId = GetCurrentThreadId();
    char text[128];
    std::snprintf(text, sizeof text, "************* SvrAsyncThreadFunc id %x(%d) *************\n", threadId,
                  static_cast<int>(threadId));
    OutputDebugStringA(text);

    const HANDLE events[2] = {mng->m_hEvents[EVENT_TASK_READY], mng->m_hEvents[EVENT_QUIT]};
    for (;;)
    {
        const DWORD wait = WaitForMultipleObjects(2, events, FALSE, INFINITE);
        if (wait == WAIT_OBJECT_0)
        {
            mng->Work();
        }
        else if (wait == WAIT_OBJECT_0 + 1)
        {
            mng->Work();
            return 0;
        }
        else if (wait != WAIT_TIMEOUT)
        {
            std::snprintf(text, sizeof text, "SvrAsyncThreadFunc() Wait error: %d\n", static_cast<int>(GetLastError()));
            OutputDebugStringA(text);
            return 0xFFFFFFFFu;
        }
    }
}
