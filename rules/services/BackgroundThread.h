#pragma once
// The gate through which database commands reach the server's asynchronous task worker.
//
// A command is built on the main thread, handed over with PushCommand, runs Execute on the
// worker and comes back to OnFinish on the thread that calls the task manager's LogicFrame,
// which then deletes it. The gate owns no thread: it only says whether commands may be
// handed over (refused until started).
//
// Deadlines are times on the 32-bit millisecond tick (GetTickCount), compared by wrap-safe
// difference; NEVER_EXPIRES (0xFFFFFFFF) never passes.

#include <atomic>
#include <cstdint>
#include <utility>

#include "base/time/TimeMonitor.h"
#include "win32/types.h"

class CBackgroundThread
{
public:
    // Result codes of a command.
    enum
    {
        RESULT_NONE = 0,
        RESULT_EXPIRED = 2,
        RESULT_NO_COMMAND = 3,
        RESULT_STOPPED = 4,
        RESULT_QUEUE_REFUSED = 9
    };

    class CThreadCommandHandle
    {
    public:
        static constexpr DWORD NEVER_EXPIRES = 0xFFFFFFFFu;
        // A new command must start within this many ms unless OnPush moves its deadline.
        static constexpr DWORD DEFAULT_WAIT_MS = 10;

        // Deadline now + 10 ms, result 0; a type-36 time monitor with `monitorId` and
        // `limitMs` starts now and reports when the command lives longer than the limit.
        CThreadCommandHandle(CBackgroundThread* owner, int monitorId, DWORD limitMs);
        // Copies the deadline, result and owner; takes over the monitor's type and id, after
        // which neither command reports an overrun.
        CThreadCommandHandle(const CThreadCommandHandle& other);
        // Copies the deadline and result; monitors as for the copy constructor.
        CThreadCommandHandle& operator=(const CThreadCommandHandle& other);
        virtual ~CThreadCommandHandle() = default;

        // Main thread, as the command is pushed; may move the deadline.
        virtual void OnPush() {}
        // Worker thread: the command's work; records its outcome with SetResult.
        virtual void Execute() = 0;
        // Main thread, after the command ran or was refused.
        virtual void OnFinish() {}

        // Stores the result and clears the two database marks of the time monitor.
        void SetResult(int code);
        int GetResult() const { return m_nResult; }

        DWORD GetDeadline() const { return m_dwDeadline; }
        void SetDeadline(DWORD deadline) { m_dwDeadline = deadline; }
        // True when the deadline lies before `now`.
        bool IsExpired(DWORD now) const;
        CBackgroundThread* GetOwner() const { return m_pOwner; }

    private:
        DWORD m_dwDeadline;
        CBackgroundThread* m_pOwner;
        int m_nResult = RESULT_NONE;
        // Copies disarm the source's monitor.
        mutable CTimeMonitor m_Monitor;
    };

    // Owning holder of one command.
    class CCommandPtr
    {
    public:
        explicit CCommandPtr(CBackgroundThread* thread) : m_pThread(thread) {}
        ~CCommandPtr() { reset(); }
        CCommandPtr(const CCommandPtr&) = delete;
        CCommandPtr& operator=(const CCommandPtr&) = delete;
        CCommandPtr(CCommandPtr&& other) noexcept
            : m_pCommand(std::exchange(other.m_pCommand, nullptr)), m_pThread(other.m_pThread)
        {
        }
        CCommandPtr& operator=(CCommandPtr&& other) noexcept;

        // Builds a T(gate, args...) and holds it (deleting the one held before).
        template <class T, class... Args>
        T* New(Args&&... args)
        {
            T* command = new T(m_pThread, std::forward<Args>(args)...);
            reset(command);
            return command;
        }

        void reset(CThreadCommandHandle* command = nullptr);
        CThreadCommandHandle* release() { return std::exchange(m_pCommand, nullptr); }
        CThreadCommandHandle* get() const { return m_pCommand; }
        CThreadCommandHandle* operator->() const { return m_pCommand; }
        explicit operator bool() const { return m_pCommand != nullptr; }
        CBackgroundThread* GetThread() const { return m_pThread; }

    private:
        CThreadCommandHandle* m_pCommand = nullptr;
        CBackgroundThread* m_pThread;
    };

    CBackgroundThread() = default;
    virtual ~CBackgroundThread();
    CBackgroundThread(const CBackgroundThread&) = delete;
    CBackgroundThread& operator=(const CBackgroundThread&) = delete;

    // Opens the gate when `run` is true, closes it otherwise; 0.
    virtual int Start(bool run, DWORD reserved);
    // Closes the gate; 0.
    virtual int Stop(DWORD reserved1, DWORD reserved2);
    bool IsStopped() const { return m_bStopped.load(std::memory_order_relaxed) != 0; }

    // Hands the held command to the task worker: 0 when it was taken (the holder is then
    // empty). Otherwise the command stays in the holder, its OnFinish has been called with
    // the result set, and the result is returned: 3 no command (nothing called), 4 gate
    // stopped, a result already set, 2 deadline passed, 9 the worker's queue refused it.
    int PushCommand(CCommandPtr& holder);

private:
    static const void* RunCommand(const void* data);
    static void FinishCommand(const void* result);

    std::atomic<uint8_t> m_bStopped{1};
};

// The library's one gate; every database container points at it.
extern CBackgroundThread g_DataBaseBackgroundThread;

// Opens g_DataBaseBackgroundThread; 0. The game server calls it, the client never does.
int InitDataBaseBackgroundThread();
