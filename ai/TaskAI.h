#pragma once
// A small task AI: a list of tasks started one at a time from the front, each watching its own
// progress, and an owner asked for new tasks when nothing is left to do.

#include <list>

#include "kelmor/TaggedAllocator.h"

namespace tai
{
class CTaskAI;

enum EAddTaskResult
{
    ATR_ADDED = 0,
    ATR_SAME_EXISTED = 1,
};

enum ETaskState
{
    TS_READY = 0,
    TS_RUNNING = 1,
    TS_DONE = 2,
    TS_PAUSED = 3,
};

class CTaskBase
{
public:
    // Flag bit: the task stays in the list while paused.
    static constexpr int kFlagPersistent = 2;

    CTaskBase(int type, int flags) : m_nType(type), m_nFlags(flags) {}
    virtual ~CTaskBase() = default;
    CTaskBase(const CTaskBase&) = delete;
    CTaskBase& operator=(const CTaskBase&) = delete;

    // Starts the task; true when it started.
    virtual bool Execute() = 0;
    // Watches the task; may change its state.
    virtual void Update() = 0;
    // True when both tasks would do the same work: type and flags here.
    virtual bool IsSame(const CTaskBase* other) const
    {
        return other && other->m_nType == m_nType && other->m_nFlags == m_nFlags;
    }

    int GetType() const { return m_nType; }
    int GetState() const { return m_nState; }
    void SetState(int state) { m_nState = state; }
    int GetFlags() const { return m_nFlags; }
    void SetFlags(int flags) { m_nFlags = flags; }
    bool IsPersistent() const { return (m_nFlags & kFlagPersistent) != 0; }
    CTaskAI* GetOwner() const { return m_pOwner; }
    void SetOwner(CTaskAI* owner) { m_pOwner = owner; }

protected:
    int m_nType;
    int m_nState = TS_READY;
    int m_nFlags;
    CTaskAI* m_pOwner = nullptr;
};

class CTaskAI
{
public:
    using TaskList = std::list<CTaskBase*, kelmor::TaggedAllocator<CTaskBase*, "__ALLOC_TASK_AI__H__">>;

    CTaskAI() = default;
    virtual ~CTaskAI();
    // The lists own their tasks: a copy would delete them twice.
    CTaskAI(const CTaskAI&) = delete;
    CTaskAI& operator=(const CTaskAI&) = delete;

    // Asked for new tasks when none is ready or running.
    virtual void OnIdle() {}

    // Takes the task: ATR_SAME_EXISTED (the task deleted) when a same one is held in either
    // list, else ATR_ADDED with the task pending until the end of the frame.
    EAddTaskResult AddTask(CTaskBase* task);
    // The first held task that is the same as the given one, tasks before pending ones.
    CTaskBase* FindTask(const CTaskBase* task) const;
    // The first held task of the type, tasks before pending ones.
    CTaskBase* FindTask(int type) const;
    void ClearTask();
    CTaskBase* GetCurTask() const { return m_pCurTask; }
    // Tasks of the task list; pending ones are not counted.
    int GetTaskCount() const { return static_cast<int>(m_listTasks.size()); }
    // One frame: the idle call, the pass, then the pending tasks joining the list.
    void OnLogic();

protected:
    void ProcessTask();

    TaskList m_listTasks;
    TaskList m_listPending;
    CTaskBase* m_pCurTask = nullptr;
};
}  // namespace tai
