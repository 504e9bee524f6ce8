#include "rules/records/KVRefreshMng.h"

#include <ctime>

#include "base/time/GameClock.h"

CKVRefreshMng* CKVRefreshMng::m_pRefreshMng = nullptr;

namespace
{
// The library's refresh manager.
CKVRefreshMng g_KVRefreshMng;
}  // namespace

CKVRefreshMng::CKVRefreshMng()
{
    m_pRefreshMng = this;
}

CKVRefreshMng::~CKVRefreshMng()
{
    if (m_pRefreshMng == this) m_pRefreshMng = nullptr;
    for (CLogicTask* task : m_PendingTasks) task->Destory();
    for (TaskSet& set : m_TaskSets)
        for (CLogicTask* task : set) task->Destory();
}

void CKVRefreshMng::PushLogicTask(CLogicTask* task)
{
    if (task) m_PendingTasks.push_back(task);
}

void CKVRefreshMng::UpdataLogicTask()
{
    for (CLogicTask* task : m_PendingTasks)
    {
        if (IsFrequency(task->GetType()))
            m_TaskSets[static_cast<size_t>(task->GetType())].insert(task);
        else
            delete task;
    }
    m_PendingTasks.clear();
}

void CKVRefreshMng::RunLogicTask(int frequency)
{
    UpdataLogicTask();
    if (!IsFrequency(frequency)) return;
    TaskSet& set = m_TaskSets[static_cast<size_t>(frequency)];
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    // Tasks pushed while running join the pending list, so the set stays as it is here.
    auto it = set.begin();
    while (it != set.end() && (*it)->RunTime() <= now)
    {
        (*it)->DoTask();
        (*it)->Destory();
        ++it;
    }
    set.erase(set.begin(), it);
}

size_t CKVRefreshMng::GetLogicTaskCount() const
{
    size_t count = m_PendingTasks.size();
    for (const TaskSet& set : m_TaskSets) count += set.size();
    return count;
}

int CKVRefreshMng::Start()
{
    Run();
    CGameClock* clock = CGameClock::GetClock();
    m_fNow = clock ? clock->GetAppTime() : 0.0f;
    m_fLastNow = clock ? clock->GetLastAppTime() : 0.0f;
    m_bRuning = 1;
    return 1;
}

void CKVRefreshMng::Run()
{
    if (!m_bRuning) return;
    CGameClock* clock = CGameClock::GetClock();
    m_fNow = clock ? clock->GetAppTime() : 0.0f;
    m_fLastNow = clock ? clock->GetLastAppTime() : 0.0f;
}

int CKVRefreshMng::PassLogicFrameFast(int frequency, float minimum)
{
    if (!IsFrequency(frequency)) return 0;
    const float elapsed = m_fNow - m_fLastPass[frequency];
    if (!(elapsed >= minimum)) return 0;
    m_fElapsed[frequency] = elapsed;
    m_fLastPass[frequency] = m_fNow;
    return 1;
}

float CKVRefreshMng::GetElapsed(int frequency) const
{
    return IsFrequency(frequency) ? m_fElapsed[frequency] : 0.0f;
}

float CKVRefreshMng::GetLastPass(int frequency) const
{
    return IsFrequency(frequency) ? m_fLastPass[frequency] : 0.0f;
}

CKVRefreshMng* GetKVRefreshMng()
{
    return CKVRefreshMng::m_pRefreshMng;
}
