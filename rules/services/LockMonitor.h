#pragma once
// The lock monitor: a watchdog thread that writes "[<checkpoint>]流程死锁" to
// g_LockMonitorLog when the checkpoint last given to WriteLogMonitor stays at one non-zero
// value for its threshold of 100 ms ticks, and again every threshold ticks while it stays.

#include <atomic>
#include <cstdint>
#include <thread>

#include "win32/handle.h"
#include "win32/sync.h"
#include "win32/types.h"

class CLockMonitor
{
public:
    static constexpr DWORD kTickMs = 100;

    explicit CLockMonitor(int nThreshold);
    ~CLockMonitor();
    CLockMonitor(const CLockMonitor&) = delete;
    CLockMonitor& operator=(const CLockMonitor&) = delete;

    // Opens g_LockMonitorLog (mode 1, cap 10000) at `szPath` and starts the thread once;
    // returns the built flag (1 when the thread runs).
    int BuildLog(const char* szPath);
    // One tick.
    void Logic();
    int WriteLog(DWORD dwCheckpoint);
    void LockBuf();
    void UnLockBuf();
    void ReleaseLog();

    // Asks the thread to end and wakes it, so that it ends without finishing its wait.
    void RequestStop();
    int IsBuilt() const { return m_bBuilt; }
    int HasExited() const { return m_bExited.load(); }
    // Waits up to `ms` for the thread to leave its loop; true once it has.
    bool WaitExited(DWORD ms) const;
    // Joins the thread once it has left its loop (detaches it otherwise); true when joined.
    bool JoinThread();

private:
    void ThreadProc();

    int m_bBuilt;
    std::atomic<uint32_t> m_dwProgress;
    uint32_t m_dwLastValue;
    uint32_t m_dwStallCount;
    CRITICAL_SECTION m_csBuf;
    HANDLE m_hWake;
    HANDLE m_hQuit;
    HANDLE m_hExited;  // manual-reset, set with the exited flag by the thread
    std::atomic<int> m_bExited;
    std::atomic<int> m_bStop;
    int m_nThreshold;
    std::thread m_Thread;
};

// The one monitor, null while none exists.
extern CLockMonitor* g_pLockMonitor;

// Starts the monitor. `szName` may be null; otherwise 1 to 260 characters (else 0, no
// monitor). The log is "<program folder>..\log\[Client]LockMonitorLog_<program>[_<name>]"
// with the date and extension of the dated log. Returns 1 when the monitor runs. While a
// monitor exists a second call creates nothing and returns that monitor's built flag.
int InitLockMonitor(const char* szName, int bClient, int nThreshold);
// Stops the thread (waiting at most 5 seconds) and deletes the monitor.
void UnInitLockMonitor();
// Stores the checkpoint: 1, or 0 without a monitor.
int WriteLogMonitor(DWORD dwCheckpoint);
// Text checkpoints are not kept.
void WriteLogMonitor(const char* szText);
