#include "client/tasks/GameTaskBaseMng.h"

#include <new>

#include "base/log/ErrorReport.h"
#include "win32/clock.h"
#include "win32/thread.h"
#include "win32ui/window.h"

namespace
{
constexpr DWORD kTaskSpinCount = 4000;
}  // namespace

// --- STaskList

void STaskList::Append(STaskRecord* record)
{
    record->pNext = nullptr;
    record->pPrev = pTail;
    (pTail ? pTail->pNext : pHead) = record;
    pTail = record;
    ++dwCount;
}

void STaskList::Unlink(STaskRecord* record)
{
    (record->pPrev ? record->pPrev->pNext : pHead) = record->pNext;
    (record->pNext ? record->pNext->pPrev : pTail) = record->pPrev;
    record->pPrev = record->pNext = nullptr;
    --dwCount;
}

STaskRecord* STaskList::PopHead()
{
    STaskRecord* record = pHead;
    if (record) Unlink(record);
    return record;
}

void STaskList::AppendAll(STaskList& from)
{
    if (!from.pHead) return;
    from.pHead->pPrev = pTail;
    (pTail ? pTail->pNext : pHead) = from.pHead;
    pTail = from.pTail;
    dwCount += from.dwCount;
    from.pHead = from.pTail = nullptr;
    from.dwCount = 0;
}

// --- CGameTaskBaseMng

CGameTaskBaseMng::CGameTaskBaseMng(std::atomic<LONG>* stopped) : m_pStopped(stopped ? stopped : &m_OwnStopped)
{
    m_Submitted.pPool = m_Input.pPool = m_Done.pPool = &m_Pool;
    InitializeCriticalSectionAndSpinCount(&m_csDone, kTaskSpinCount);
    InitializeCriticalSectionAndSpinCount(&m_csInput, kTaskSpinCount);
    InitializeCriticalSectionAndSpinCount(&m_csPass, kTaskSpinCount);
    m_pStopped->exchange(1);
}

CGameTaskBaseMng::~CGameTaskBaseMng()
{
    Shutdown();
    DeleteCriticalSection(&m_csPass);
    DeleteCriticalSection(&m_csInput);
    DeleteCriticalSection(&m_csDone);
}

void CGameTaskBaseMng::ReleaseTask(SGameTaskEvent*) {}

STaskRecord* CGameTaskBaseMng::NewRecord()
{
    void* block = m_Pool.Allocate(sizeof(STaskRecord));
    return block ? new (block) STaskRecord : nullptr;
}

void CGameTaskBaseMng::FreeRecord(STaskRecord* record)
{
    record->~STaskRecord();
    m_Pool.Free(record);
}

void CGameTaskBaseMng::CompleteRecord(CGameTaskBaseMng* mng, STaskRecord* record, uint32_t code)
{
    SGameTaskEvent* task = record->pTask;
    if (!task) return;
    switch (code)
    {
        case GTC_RUN:
            task->Run();
            break;
        case GTC_FINISHED:
            task->OnFinished();
            mng->ReleaseTask(task);
            record->pTask = nullptr;
            break;
        case GTC_CANCELLED:
            task->OnCancelled();
            mng->ReleaseTask(task);
            record->pTask = nullptr;
            break;
        default:
            break;
    }
}

HRESULT CGameTaskBaseMng::Submit(SGameTaskEvent* task, DWORD_PTR key, int32_t ownerID)
{
    if (!task) return E_FAIL;
    STaskRecord* record = NewRecord();
    if (!record) return E_OUTOFMEMORY;
    record->nOwnerID = ownerID;
    record->dwFront = 0;
    record->key = key;
    record->pfnComplete = &CGameTaskBaseMng::CompleteRecord;
    record->pTask = task;
    m_Submitted.Append(record);
    ++m_dwTaskCount;
    return 0;
}

void CGameTaskBaseMng::Pump(int start)
{
    if (m_dwTaskCount == 0) return;
    if (!m_Submitted.IsEmpty())
    {
        plat::CriticalSectionGuard lock(m_csInput);
        m_Input.AppendAll(m_Submitted);
    }
    if (start && m_pStopped->load() != 0)
    {
        m_bQuit.store(0);
        m_pStopped->exchange(0);
        // A worker that ended keeps running to its return; its handle is not needed.
        if (m_hThread) CloseHandle(m_hThread);
        m_hThread = CreateThread(nullptr, 0, &CGameTaskBaseMng::WorkerThreadEntry, this, 0, nullptr);
        if (!m_hThread)
        {
            m_pStopped->exchange(1);
            OutputError(0xE0010000, __FILE__, __LINE__, "CGameTaskBaseMng::Pump: the worker thread did not start\n");
        }
    }
    // The worker appends to the done list at any time: it is looked at under its lock only.
    STaskList done;
    {
        plat::CriticalSectionGuard lock(m_csDone);
        done.AppendAll(m_Done);
    }
    while (STaskRecord* record = done.PopHead())
    {
        if (record->pfnComplete) record->pfnComplete(this, record, GTC_FINISHED);
        --m_dwTaskCount;
        FreeRecord(record);
    }
}

int CGameTaskBaseMng::IsCancelMatch(const STaskRecord& record) const
{
    if (m_bCancelByKey == 0) return record.nOwnerID == m_nCancelOwner || m_nCancelOwner == -1 ? 1 : 0;
    return record.key == m_CancelKey ? 1 : 0;
}

void CGameTaskBaseMng::CancelInList(STaskList& list, int32_t owner)
{
    STaskRecord* record = list.pHead;
    while (record)
    {
        STaskRecord* next = record->pNext;
        if (record->nOwnerID == owner || record->nOwnerID == -1)
        {
            list.Unlink(record);
            --m_dwTaskCount;
            if (record->pfnComplete) record->pfnComplete(this, record, GTC_CANCELLED);
            FreeRecord(record);
        }
        record = next;
    }
}

void CGameTaskBaseMng::Cancel(int32_t owner, int keepSubmitted)
{
    if (m_dwTaskCount == 0) return;
    // The cancel fields are written before the mode that publishes them to the worker.
    m_bCancelByKey = 0;
    m_nCancelOwner = owner;
    m_dwMode.store(kModeCancel);
    {
        plat::CriticalSectionGuard pass(m_csPass);
        {
            plat::CriticalSectionGuard input(m_csInput);
            CancelInList(m_Input, owner);
        }
        {
            plat::CriticalSectionGuard done(m_csDone);
            CancelInList(m_Done, owner);
        }
    }
    if (!keepSubmitted) CancelInList(m_Submitted, owner);
    m_dwMode.store(kModeNormal);
}

int CGameTaskBaseMng::WorkerPass(SWorkerState& state)
{
    if (m_bQuit.load() != 0) return -1;
    int sleep = 0;
    {
        plat::CriticalSectionGuard pass(m_csPass);
        {
            plat::CriticalSectionGuard input(m_csInput);
            state.local.AppendAll(m_Input);
        }
        while (STaskRecord* record = state.local.PopHead())
        {
            if (record->pfnComplete) record->pfnComplete(this, record, GTC_RUN);
            {
                plat::CriticalSectionGuard done(m_csDone);
                m_Done.Append(record);
            }
            if (m_dwMode.load() != kModeNormal) break;
        }
        const bool cancelling = m_dwMode.load() == kModeCancel;
        if (cancelling)
        {
            // A cancel waits for this pass: its tasks go to the done list, where it finds them.
            STaskRecord* record = state.local.pHead;
            while (record)
            {
                STaskRecord* next = record->pNext;
                if (IsCancelMatch(*record))
                {
                    state.local.Unlink(record);
                    plat::CriticalSectionGuard done(m_csDone);
                    m_Done.Append(record);
                }
                record = next;
            }
        }
        if (state.local.IsEmpty())
        {
            sleep = 1;
            if (--state.passesLeft <= 0)
            {
                state.keepRunning = 0;
                state.passesLeft = kIdlePasses;
                sleep = 0;
            }
        }
        else
        {
            state.keepRunning = 1;
            state.passesLeft = kIdlePasses;
        }
        if (cancelling) sleep = 1;
    }
    if (m_bQuit.load() != 0) return -1;
    return sleep;
}

void CGameTaskBaseMng::WorkerEnd(SWorkerState& state)
{
    // Records kept at a quit go to the done list, where the main thread releases them.
    if (!state.local.IsEmpty())
    {
        plat::CriticalSectionGuard done(m_csDone);
        m_Done.AppendAll(state.local);
    }
    // Read before the stop mark: from then on the manager may be gone.
    const HWND wnd = m_hNotifyWnd;
    const UINT msg = m_uNotifyMsg;
    m_pStopped->exchange(1);
    if (wnd) PostMessageA(wnd, msg, 0, 0);
}

void CGameTaskBaseMng::WorkerLoop()
{
    SWorkerState state;
    while (state.keepRunning == 1)
    {
        const int result = WorkerPass(state);
        if (result < 0) break;
        if (result > 0 && state.keepRunning == 1) Sleep(kPassSleepMs);
    }
    WorkerEnd(state);
}

DWORD CGameTaskBaseMng::WorkerThreadEntry(LPVOID param)
{
    static_cast<CGameTaskBaseMng*>(param)->WorkerLoop();
    return 0;
}

int CGameTaskBaseMng::WaitForWorker(DWORD ms)
{
    if (!m_hThread) return 1;
    return WaitForSingleObject(m_hThread, ms) == WAIT_OBJECT_0 ? 1 : 0;
}

void CGameTaskBaseMng::Shutdown()
{
    if (m_hThread)
    {
        m_bQuit.store(1);
        if (!WaitForWorker(kStopWaitMs))
        {
            OutputError(0xE0010000, __FILE__, __LINE__, "CGameTaskBaseMng: the worker thread did not stop\n");
            return;
        }
        CloseHandle(m_hThread);
        m_hThread = nullptr;
    }
    // Whatever is still queued is cancelled, never finished.
    for (STaskList* list : {&m_Submitted, &m_Input, &m_Done})
    {
        while (STaskRecord* record = list->PopHead())
        {
            if (m_dwTaskCount > 0) --m_dwTaskCount;
            if (record->pfnComplete) record->pfnComplete(this, record, GTC_CANCELLED);
            FreeRecord(record);
        }
    }
}
