#pragma once
// CKVRefreshMng: the clock of the server-side simulation, nine frequency classes with their
// last pass and elapsed time. Here: the running state, the speed, the fast pass test and the
// single instance, and the queue of delayed logic tasks; the frame work belongs to the
// refresh rules.

#include <cstddef>
#include <cstdint>
#include <list>
#include <set>
#include <vector>

#include "kelmor/TaggedAllocator.h"
#include "win32/types.h"

class CKVRefreshMng
{
public:
    static constexpr int FREQUENCY_COUNT = 9;

    // A delayed piece of logic work: it runs in the pass of its frequency class once its run
    // time (seconds since the epoch) is not after now, and is destroyed after it ran.
    class CLogicTask
    {
    public:
        CLogicTask(int frequency, int64_t runTime) : m_nType(frequency), m_tRunTime(runTime) {}
        virtual ~CLogicTask() = default;
        CLogicTask(const CLogicTask&) = delete;
        CLogicTask& operator=(const CLogicTask&) = delete;

        void Destory() { delete this; }
        virtual void DoTask() = 0;

        void ResetInfo(int frequency, int64_t runTime)
        {
            m_nType = frequency;
            m_tRunTime = runTime;
        }
        int GetType() const { return m_nType; }
        int64_t RunTime() const { return m_tRunTime; }

    private:
        int m_nType;
        int64_t m_tRunTime;
    };

    // Makes itself the single instance; the destructor clears it when it is this one and
    // destroys the tasks still queued.
    CKVRefreshMng();
    virtual ~CKVRefreshMng();
    CKVRefreshMng(const CKVRefreshMng&) = delete;
    CKVRefreshMng& operator=(const CKVRefreshMng&) = delete;

    // Takes now and last now from the game clock (0 without one) and starts running.
    int Start();
    // When running, takes now and last now from the game clock.
    void Run();

    // Queues the task; the manager owns it from then on (null is ignored).
    void PushLogicTask(CLogicTask* task);
    // The task step of a pass of the class: the queued tasks are sorted into their classes
    // (a class outside 0-8 drops the task unrun), then the class's tasks whose run time is
    // not after now run in run-time order and are destroyed.
    void RunLogicTask(int frequency);
    // Tasks queued or waiting in their classes.
    size_t GetLogicTaskCount() const;

    int IsRuning() const { return m_bRuning; }
    // A negative speed is stored as 0.
    void SetSpeed(float speed) { m_fSpeed = speed < 0.0f ? 0.0f : speed; }
    float GetSpeed() const { return m_fSpeed; }

    // When now minus the class's last pass reaches the minimum: that difference becomes the
    // class's elapsed time, now its last pass, and 1 is returned; else 0 and nothing
    // changes. 0 for a class outside 0-8.
    int PassLogicFrameFast(int frequency, float minimum);

    float GetNow() const { return m_fNow; }
    // 0.0 for a class outside 0-8.
    float GetElapsed(int frequency) const;
    float GetLastPass(int frequency) const;

    static CKVRefreshMng* m_pRefreshMng;

protected:
    static bool IsFrequency(int f) { return f >= 0 && f < FREQUENCY_COUNT; }

    int m_bRuning = 0;
    float m_fSpeed = 0.0f;
    float m_fNow = 0.0f;
    float m_fLastNow = 0.0f;
    float m_fElapsed[FREQUENCY_COUNT] = {};
    float m_fLastPass[FREQUENCY_COUNT] = {};

private:
    struct SRunTimeLess
    {
        bool operator()(const CLogicTask* a, const CLogicTask* b) const
        {
            return a && b && a->RunTime() < b->RunTime();
        }
    };
    template <class T>
    using RefreshAlloc = kelmor::TaggedAllocator<T, "__ALLOC__KV_REFRESH_MNG_H__">;
    using TaskSet = std::multiset<CLogicTask*, SRunTimeLess, RefreshAlloc<CLogicTask*>>;

    void UpdataLogicTask();

    std::vector<TaskSet> m_TaskSets = std::vector<TaskSet>(FREQUENCY_COUNT);
    std::list<CLogicTask*, RefreshAlloc<CLogicTask*>> m_PendingTasks;
};

// The single refresh manager; never creates one.
CKVRefreshMng* GetKVRefreshMng();
