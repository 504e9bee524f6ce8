#include "ai/TaskAI.h"

namespace tai
{
CTaskAI::~CTaskAI()
{
    ClearTask();
}

EAddTaskResult CTaskAI::AddTask(CTaskBase* task)
{
    if (!task) return ATR_SAME_EXISTED;
    if (FindTask(task))
    {
        delete task;
        return ATR_SAME_EXISTED;
    }
    task->SetOwner(this);
    m_listPending.push_back(task);
    return ATR_ADDED;
}

CTaskBase* CTaskAI::FindTask(const CTaskBase* task) const
{
    for (const TaskList* list : {&m_listTasks, &m_listPending})
        for (CTaskBase* held : *list)
            if (held->IsSame(task)) return held;
    return nullptr;
}

CTaskBase* CTaskAI::FindTask(int type) const
{
    for (const TaskList* list : {&m_listTasks, &m_listPending})
        for (CTaskBase* held : *list)
            if (held->GetType() == type) return held;
    return nullptr;
}

void CTaskAI::ClearTask()
{
    for (TaskList* list : {&m_listTasks, &m_listPending})
    {
        for (CTaskBase* held : *list) delete held;
        list->clear();
    }
    m_pCurTask = nullptr;
}

void CTaskAI::OnLogic()
{
    bool active = false;
    for (const CTaskBase* task : m_listTasks)
        if (task->GetState() == TS_READY || task->GetState() == TS_RUNNING) active = true;
    if (!active) OnIdle();
    ProcessTask();
    m_listTasks.splice(m_listTasks.end(), m_listPending);
}

void CTaskAI::ProcessTask()
{
    for (auto it = m_listTasks.begin(); it != m_listTasks.end();)
    {
        CTaskBase* task = *it;
        if (task->GetState() == TS_PAUSED) task->SetState(TS_READY);
        task->Update();
        switch (task->GetState())
        {
            case TS_READY:
                if (task->Execute())
                {
                    task->SetState(TS_RUNNING);
                    m_pCurTask = task;
                }
                else
                {
                    task->SetState(TS_DONE);
                }
                if (task->IsPersistent())
                {
                    for (auto next = std::next(it); next != m_listTasks.end(); ++next)
                    {
                        if ((*next)->GetState() != TS_RUNNING) continue;
                        (*next)->SetState(TS_DONE);
                        break;
                    }
                }
                return;
            case TS_RUNNING:
                return;
            case TS_PAUSED:
                if (task->IsPersistent())
                {
                    ++it;
                    continue;
                }
                break;
            default:
                break;
        }
        delete task;
        it = m_listTasks.erase(it);
        m_pCurTask = nullptr;
    }
}
}  // namespace tai
