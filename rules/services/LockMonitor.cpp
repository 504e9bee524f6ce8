#include "rules/services/LockMonitor.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/log/ErrorReport.h"
#include "rules/services/LogFileEx.h"
#include "win32/clock.h"
#include "win32/file.h"
#include "win32/system.h"

CLockMonitor* g_pLockMonitor = nullptr;

namespace
{
constexpr size_t kMaxNameLength = 260;
constexpr int kStopWaitSteps = 100;  // 100 steps of 50 ms: 5 seconds
constexpr DWORD kStopWaitStepMs = 50;

// "<program folder>..\log\[Client]LockMonitorLog_<program>[_<name>]", or "LockMonitorLog"
// when the program's file name cannot be read.
std::string LogPath(const char* szName, int bClient)
{
    char module[1024];
    if (GetModuleFileNameA(nullptr, module, sizeof(module)) == 0) return "LockMonitorLog";
    char drive[_MAX_DRIVE];
    char dir[_MAX_DIR];
    char fname[_MAX_FNAME];
    _splitpath(module, drive, dir, fname, nullptr);
    std::string path = std::string(drive) + dir + "..\\log\\" + (bClient ? "ClientLockMonitorLog_" : "LockMonitorLog_");
    path += fname;
    if (szName) path += std::string("_") + szName;
    return path;
}
}  // namespace

CLockMonitor::CLockMonitor(int nThreshold)
    : m_bBuilt(0),
      m_dwProgress(0),
      m_dwLastValue(0),
      m_dwStallCount(0),
      m_hWake(CreateEventA(nullptr, FALSE, FALSE, nullptr)),
      m_hQuit(CreateEventA(nullptr, FALSE, FALSE, nullptr)),
      m_hExited(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      m_bExited(0),
      m_bStop(0),
      m_nThreshold(nThreshold)
{
    InitializeCriticalSectionAndSpinCount(&m_csBuf, 128);
}

CLockMonitor::~CLockMonitor()
{
    if (m_Thread.joinable())
    {
        RequestStop();
        m_Thread.join();
    }
    DeleteCriticalSection(&m_csBuf);
    if (m_hWake) CloseHandle(m_hWake);
    if (m_hQuit) CloseHandle(m_hQuit);
    if (m_hExited) CloseHandle(m_hExited);
    m_bExited.store(1);
}

int CLockMonitor::BuildLog(const char* szPath)
{
    if (!m_bBuilt)
    {
        g_LockMonitorLog.Open(1, 10000, szPath);
        if (m_hWake && m_hQuit && m_hExited && !m_Thread.joinable())
        {
            try
            {
                m_Thread = std::thread(&CLockMonitor::ThreadProc, this);
                m_bBuilt = 1;
            }
            catch (...)
            {
            }
        }
    }
    return m_bBuilt;
}

void CLockMonitor::ThreadProc()
{
    while (WaitForSingleObject(m_hQuit, 0) != WAIT_OBJECT_0)
    {
        if (WaitForSingleObject(m_hWake, kTickMs) == WAIT_OBJECT_0) break;
        if (m_bStop.load()) break;
        Logic();
    }
    m_bExited.store(1);
    SetEvent(m_hExited);
}

void CLockMonitor::RequestStop()
{
    m_bStop.store(1);
    if (m_hWake) SetEvent(m_hWake);
}

bool CLockMonitor::WaitExited(DWORD ms) const
{
    if (m_bExited.load()) return true;
    if (!m_hExited || WaitForSingleObject(m_hExited, ms) == WAIT_FAILED) Sleep(ms);
    return m_bExited.load() != 0;
}

void CLockMonitor::Logic()
{
    const uint32_t value = m_dwProgress.load(std::memory_order_relaxed);
    if (value != m_dwLastValue)
    {
        m_dwLastValue = value;
        m_dwStallCount = 0;
        return;
    }
    ++m_dwStallCount;
    if (m_dwStallCount == static_cast<uint32_t>(m_nThreshold) && value != 0)
    {
        m_dwStallCount = 0;
        char line[64];
        std::snprintf(line, sizeof(line), "[%u]流程死锁", value);
        g_LockMonitorLog.Write(line);
    }
}

int CLockMonitor::WriteLog(DWORD dwCheckpoint)
{
    m_dwProgress.store(dwCheckpoint, std::memory_order_relaxed);
    return 1;
}

void CLockMonitor::LockBuf()
{
    EnterCriticalSection(&m_csBuf);
}

void CLockMonitor::UnLockBuf()
{
    LeaveCriticalSection(&m_csBuf);
}

void CLockMonitor::ReleaseLog()
{
    m_bExited.store(1);
    m_bBuilt = 0;
}

bool CLockMonitor::JoinThread()
{
    if (!m_Thread.joinable()) return true;
    if (!m_bExited.load())
    {
        m_Thread.detach();
        return false;
    }
    m_Thread.join();
    return true;
}

int InitLockMonitor(const char* szName, int bClient, int nThreshold)
{
    if (szName)
    {
        const size_t length = strnlen(szName, kMaxNameLength + 1);
        if (length == 0 || length > kMaxNameLength) return 0;
    }
    if (g_pLockMonitor) return g_pLockMonitor->IsBuilt();
    const std::string path = LogPath(szName, bClient);
    g_pLockMonitor = new CLockMonitor(nThreshold);
    return g_pLockMonitor->BuildLog(path.c_str());
}

void UnInitLockMonitor()
{
    CLockMonitor* monitor = g_pLockMonitor;
    if (!monitor) return;
    monitor->RequestStop();
    if (monitor->IsBuilt())
    {
        // Steps of 50 real ms (also while a test holds the game clock), each ended early
        // when the thread leaves its loop.
        for (int i = 0; i < kStopWaitSteps; ++i)
            if (monitor->WaitExited(kStopWaitStepMs)) break;
    }
    g_pLockMonitor = nullptr;
    if (!monitor->JoinThread())
    {
        // The thread is still inside a tick: leave it the monitor it uses.
        OutputError(0xE0010000u, "LockMonitor", __LINE__, "LockMonitor线程5秒内未退出");
        return;
    }
    monitor->ReleaseLog();
    delete monitor;
}

int WriteLogMonitor(DWORD dwCheckpoint)
{
    CLockMonitor* monitor = g_pLockMonitor;
    return monitor ? monitor->WriteLog(dwCheckpoint) : 0;
}

void WriteLogMonitor(const char*) {}
