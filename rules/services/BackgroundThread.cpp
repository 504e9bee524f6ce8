#include "rules/services/BackgroundThread.h"

#include "base/async/ServerAsyncTaskManager.h"
#include "base/log/ErrorReport.h"
#include "win32/clock.h"

CBackgroundThread g_DataBaseBackgroundThread;

namespace
{
constexpr DWORD kBackgroundThreadErrorCode = 0xE0010000u;
constexpr const char* kBackgroundThreadSource = "BackgroundThread";
}  // namespace

int InitDataBaseBackgroundThread()
{
    g_DataBaseBackgroundThread.Start(true, 0);
    return 0;
}

CBackgroundThread::CThreadCommandHandle::CThreadCommandHandle(CBackgroundThread* owner, int monitorId, DWORD limitMs)
    : m_dwDeadline(GetTickCount() + DEFAULT_WAIT_MS), m_pOwner(owner), m_Monitor(TMT_DB_BACKGROUND, monitorId, limitMs)
{
}

CBackgroundThread::CThreadCommandHandle::CThreadCommandHandle(const CThreadCommandHandle& other)
    : m_dwDeadline(other.m_dwDeadline),
      m_pOwner(other.m_pOwner),
      m_nResult(other.m_nResult),
      m_Monitor(TMT_DB_BACKGROUND, 0, CTimeMonitor::NO_LIMIT)
{
    m_Monitor.swap(other.m_Monitor);
}

CBackgroundThread::CThreadCommandHandle& CBackgroundThread::CThreadCommandHandle::operator=(
    const CThreadCommandHandle& other)
{
    if (&other == this) return *this;
    m_dwDeadline = other.m_dwDeadline;
    m_nResult = other.m_nResult;
    {
        // Disarms this command's own monitor: the spent guard takes it over with no limit.
        CTimeMonitor spent(TMT_DB_BACKGROUND, 0, CTimeMonitor::NO_LIMIT);
        spent.swap(m_Monitor);
    }
    m_Monitor.swap(other.m_Monitor);
    return *this;
}

void CBackgroundThread::CThreadCommandHandle::SetResult(int code)
{
    m_nResult = code;
    RecordTimeMonitor_DB_Param1(0);
    RecordTimeMonitor_DB_Param2(0);
}

bool CBackgroundThread::CThreadCommandHandle::IsExpired(DWORD now) const
{
    if (m_dwDeadline == NEVER_EXPIRES) return false;
    return static_cast<int32_t>(now - m_dwDeadline) > 0;
}

CBackgroundThread::CCommandPtr& CBackgroundThread::CCommandPtr::operator=(CCommandPtr&& other) noexcept
{
    if (&other != this)
    {
        reset(other.release());
        m_pThread = other.m_pThread;
    }
    return *this;
}

void CBackgroundThread::CCommandPtr::reset(CThreadCommandHandle* command)
{
    CThreadCommandHandle* old = std::exchange(m_pCommand, command);
    if (old != command) delete old;
}

CBackgroundThread::~CBackgroundThread()
{
    m_bStopped.store(1, std::memory_order_relaxed);
}

int CBackgroundThread::Start(bool run, DWORD)
{
    m_bStopped.store(run ? 0 : 1, std::memory_order_relaxed);
    return 0;
}

int CBackgroundThread::Stop(DWORD, DWORD)
{
    m_bStopped.store(1, std::memory_order_relaxed);
    return 0;
}

int CBackgroundThread::PushCommand(CCommandPtr& holder)
{
    CThreadCommandHandle* command = holder.get();
    if (!command) return RESULT_NO_COMMAND;
    command->OnPush();
    if (IsStopped())
    {
        command->SetResult(RESULT_STOPPED);
        command->OnFinish();
        return RESULT_STOPPED;
    }
    if (const int result = command->GetResult())
    {
        command->OnFinish();
        return result;
    }
    if (command->IsExpired(GetTickCount()))
    {
        command->SetResult(RESULT_EXPIRED);
        command->OnFinish();
        return RESULT_EXPIRED;
    }

    holder.release();
    const SSrvAsyncTask task{0, &RunCommand, command, &FinishCommand};
    CServerAsyncTaskManager* mng = CServerAsyncTaskManager::GetMng();
    if (mng && SUCCEEDED(mng->PushTask(task, TRUE))) return RESULT_NONE;  // the worker owns it now

    OutputError(kBackgroundThreadErrorCode, "后台塞入失败， 添加请求失败", kBackgroundThreadSource, 225);
    holder.reset(command);
    command->SetResult(RESULT_QUEUE_REFUSED);
    command->OnFinish();
    return RESULT_QUEUE_REFUSED;
}

const void* CBackgroundThread::RunCommand(const void* data)
{
    auto* command = static_cast<CThreadCommandHandle*>(const_cast<void*>(data));
    if (command->IsExpired(GetTickCount()))
        command->SetResult(RESULT_EXPIRED);
    else
        command->Execute();
    return command;
}

void CBackgroundThread::FinishCommand(const void* result)
{
    auto* command = static_cast<CThreadCommandHandle*>(const_cast<void*>(result));
    command->OnFinish();
    delete command;
}
