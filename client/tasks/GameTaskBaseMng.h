#pragma once
// SGameTaskEvent, a task of the game task worker, and CGameTaskBaseMng, the manager that runs
// tasks off the main thread and completes them on it. Least form: tasks wait in one list and
// Pump runs and finishes them on the calling thread.

#include <vector>

#include "win32/types.h"

struct SGameTaskEvent
{
    virtual ~SGameTaskEvent() = default;
    // The work (on the worker thread).
    virtual void Run() {}
    // Main thread: the task was cancelled, or has run.
    virtual void OnCancelled() {}
    virtual void OnFinished() {}
};

class CGameTaskBaseMng
{
public:
    CGameTaskBaseMng() = default;
    virtual ~CGameTaskBaseMng() { Cancel(0xFFFFFFFFu, 0); }
    CGameTaskBaseMng(const CGameTaskBaseMng&) = delete;
    CGameTaskBaseMng& operator=(const CGameTaskBaseMng&) = delete;

    virtual void ReleaseTask(SGameTaskEvent*) {}

    // Queues a task of an owner (main thread); the manager owns it from here.
    void Submit(SGameTaskEvent* task, DWORD key, DWORD owner)
    {
        if (task) m_Tasks.push_back({task, key, owner});
    }
    // Runs and finishes every queued task.
    void Pump(int start)
    {
        if (!start) return;
        std::vector<STask> tasks;
        tasks.swap(m_Tasks);
        for (STask& t : tasks)
        {
            t.task->Run();
            t.task->OnFinished();
            ReleaseTask(t.task);
        }
    }
    // Cancels the tasks of an owner (every task for owner -1).
    void Cancel(DWORD owner, int /*keepSubmitted*/)
    {
        std::vector<STask> kept;
        std::vector<STask> tasks;
        tasks.swap(m_Tasks);
        for (STask& t : tasks)
        {
            if (owner != 0xFFFFFFFFu && t.owner != owner && t.owner != 0xFFFFFFFFu)
            {
                kept.push_back(t);
                continue;
            }
            t.task->OnCancelled();
            ReleaseTask(t.task);
        }
        m_Tasks.swap(kept);
    }
    DWORD GetTaskCount() const { return static_cast<DWORD>(m_Tasks.size()); }

private:
    struct STask
    {
        SGameTaskEvent* task;
        DWORD key;
        DWORD owner;
    };
    std::vector<STask> m_Tasks;
};
