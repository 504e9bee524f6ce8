#pragma once
// SGameTaskEvent, a task of the game task worker, and CGameTaskBaseMng, its manager. Tasks
// are submitted on the main thread, run on one worker thread and handed back to the main
// thread, which finishes (or cancels) and releases them. The worker exists only while there is work: the main thread's
// pump starts it, and it ends itself after ten passes without work (100 ms apart). Tasks can be cancelled by owner id;
// a cancelled task is never finished.
//
// Lists and locks: the submitted list belongs to the main thread; the worker input list and
// the done list each have a lock; the pass lock is held by the worker for a whole pass, so a
// cancel waits for the task that runs. Lock order: pass lock, then either list lock.

#include <atomic>
#include <cstdint>

#include "client/tasks/SmallBlockPool.h"
#include "win32/sync.h"
#include "win32/types.h"

// A task. Run is called on the worker thread, the others on the main thread.
struct SGameTaskEvent
{
    virtual ~SGameTaskEvent() = default;
    virtual void Run() {}
    virtual void OnCancelled() {}
    virtual void OnFinished() {}
    virtual void OnRequeue() { OnCancelled(); }
};

class CGameTaskBaseMng;
struct STaskRecord;

// Completion codes of a task record.
enum ENUM_GAME_TASK_CODE : uint32_t
{
    GTC_RUN = 8,
    GTC_FINISHED = 16,
    GTC_CANCELLED = 32,
};

using PFN_GAME_TASK_COMPLETE = void (*)(CGameTaskBaseMng* mng, STaskRecord* record, uint32_t code);

// One queued task. The key, the completion function and the task are pointer-wide.
struct STaskRecord
{
    STaskRecord* pPrev = nullptr;
    STaskRecord* pNext = nullptr;
    int32_t nOwnerID = -1;
    uint32_t dwFront = 0;
    DWORD_PTR key = 0;
    PFN_GAME_TASK_COMPLETE pfnComplete = nullptr;
    SGameTaskEvent* pTask = nullptr;
};

// A doubly linked list of records from one pool.
struct STaskList
{
    STaskRecord* pHead = nullptr;
    STaskRecord* pTail = nullptr;
    uint32_t dwCount = 0;
    CSmallBlockPool* pPool = nullptr;

    int IsEmpty() const { return pHead ? 0 : 1; }
    void Append(STaskRecord* record);
    void Unlink(STaskRecord* record);
    STaskRecord* PopHead();
    // Moves every record of `from` to the end of this list.
    void AppendAll(STaskList& from);
};

class CGameTaskBaseMng
{
public:
    // Worker modes.
    static constexpr uint32_t kModeNormal = 1;
    static constexpr uint32_t kModeCancel = 32;
    static constexpr int kIdlePasses = 10;
    static constexpr DWORD kPassSleepMs = 100;
    static constexpr UINT kDefaultNotifyMsg = 1000;
    // The destructor waits this long for a running worker to end.
    static constexpr DWORD kStopWaitMs = 10000;

    // `stopped`: the flag that is 1 while no worker runs (null: one of the manager's own).
    explicit CGameTaskBaseMng(std::atomic<LONG>* stopped = nullptr);
    // Asks a running worker to stop and waits for it; tasks still queued are cancelled.
    virtual ~CGameTaskBaseMng();
    CGameTaskBaseMng(const CGameTaskBaseMng&) = delete;
    CGameTaskBaseMng& operator=(const CGameTaskBaseMng&) = delete;

    // Releases a task after its completion; the base keeps it (the owner deletes it).
    virtual void ReleaseTask(SGameTaskEvent* task);

    // Main thread. Queues a task; the manager owns it from now on. E_OUTOFMEMORY (the caller
    // keeps the task) when no record can be had, else 0.
    HRESULT Submit(SGameTaskEvent* task, DWORD_PTR key, int32_t ownerID);
    // Main thread, once a frame: hands submitted tasks to the worker, starts the worker when
    // `start` is non-zero and none runs, and finishes the tasks the worker has done.
    void Pump(int start);
    // Main thread: cancels the tasks of `owner` in the worker's lists (waiting for a pass
    // that runs) and, unless `keepSubmitted`, in the submitted list.
    void Cancel(int32_t owner, int keepSubmitted);

    // The worker: passes until ten of them found nothing, or until asked to quit.
    void WorkerLoop();

    // The state of one worker between its passes (tests drive passes with it).
    struct SWorkerState
    {
        STaskList local;
        int keepRunning = 1;
        int passesLeft = kIdlePasses;
    };
    // One pass over `state`: 1 when the worker should sleep before the next, 0 when it goes
    // on at once, -1 when it must quit.
    int WorkerPass(SWorkerState& state);
    // The worker's end: marks it stopped, notifies the window and hands back what it kept.
    void WorkerEnd(SWorkerState& state);

    void SetNotifyWnd(HWND wnd, UINT msg = kDefaultNotifyMsg)
    {
        m_hNotifyWnd = wnd;
        m_uNotifyMsg = msg;
    }
    uint32_t GetTaskCount() const { return m_dwTaskCount; }
    int IsWorkerStopped() const { return m_pStopped->load() != 0 ? 1 : 0; }
    // Waits for the worker thread started last to return; 1 when it has (or none was
    // started), 0 on time-out.
    int WaitForWorker(DWORD ms);
    CSmallBlockPool& GetPool() { return m_Pool; }

private:
    static void CompleteRecord(CGameTaskBaseMng* mng, STaskRecord* record, uint32_t code);
    static DWORD WorkerThreadEntry(LPVOID param);
    STaskRecord* NewRecord();
    void FreeRecord(STaskRecord* record);
    // The worker's cancel test.
    int IsCancelMatch(const STaskRecord& record) const;
    // Cancels the records of `list` whose owner is `owner` or who have none.
    void CancelInList(STaskList& list, int32_t owner);
    // Stops and joins the worker, then cancels every queued task.
    void Shutdown();

protected:
    // Derived managers call it from their destructor, while their ReleaseTask still works.
    void StopAndDrain() { Shutdown(); }

private:
    STaskList m_Submitted;
    STaskList m_Input;
    STaskList m_Done;
    CRITICAL_SECTION m_csDone;
    CRITICAL_SECTION m_csInput;
    CRITICAL_SECTION m_csPass;
    uint32_t m_dwTaskCount = 0;
    HANDLE m_hThread = nullptr;
    HWND m_hNotifyWnd = nullptr;
    UINT m_uNotifyMsg = kDefaultNotifyMsg;
    std::atomic<uint32_t> m_dwMode{kModeNormal};
    int32_t m_bCancelByKey = 1;
    int32_t m_nCancelOwner = -1;
    DWORD_PTR m_CancelKey = 0;
    std::atomic<int32_t> m_bQuit{0};
    std::atomic<LONG> m_OwnStopped{1};
    std::atomic<LONG>* m_pStopped;
    CSmallBlockPool m_Pool;
};
