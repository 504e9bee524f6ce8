#pragma once
// CKVRefreshMng: the clock of the server-side simulation. The host calls Run and PassAllLogic
// every frame; each of nine frequency classes (0.5 s to one hour) whose period has passed
// runs its queued tasks and its share of the world's work. One instance lives with the
// library.

#include <cstddef>
#include <cstdint>
#include <list>
#include <set>
#include <vector>

#include "kelmor/TaggedAllocator.h"
#include "win32/types.h"

class CStoreBoxMng;

// The census step of the object-list watch ("DEBUG", "IncCount").
extern int32_t g_nDebugIncCount;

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

    // Resets a running manager first; then takes now and last now from the game clock (0
    // without one) and starts running. 1.
    int Start();
    // When running, takes now and last now from the game clock.
    void Run();
    // Stops; speed 1.0, every time 0, every queued task destroyed.
    void Reset();
    // Non-zero stops running; 0 resumes with the clock's last time as last now. 1.
    int Pause(int pause);
    // Takes the clock's times and stops. 1.
    int Stop();
    // 1 when 1/fps seconds lie between now and the class's last pass (the pass is then
    // taken); 0 otherwise, and for a class outside 0-8 or fps not above 0.
    int PassLogicFrame(int frequency, float fps);
    // Every class in order whose period has passed since its last pass runs LogicFrame. 1.
    int PassAllLogic();
    // The class's due tasks, then its work. 1.
    int LogicFrame(int frequency);
    CStoreBoxMng* GetStoreBoxMng() const { return m_pStoreBoxMng; }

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
    void LogicFrameFast();
    void LogicFrameSecond();
    void LogicFrameMinute(int frequency);

    std::vector<TaskSet> m_TaskSets = std::vector<TaskSet>(FREQUENCY_COUNT);
    std::list<CLogicTask*, RefreshAlloc<CLogicTask*>> m_PendingTasks;
    CStoreBoxMng* m_pStoreBoxMng = nullptr;
};

// The object-list watch of the minute pass: a census every g_nDebugIncCount objects, and
// above 1048576 objects a four-minute shutdown notice.
void RefreshObjectListWatch();
// The watch for an object list of n objects (negative: no list).
void RefreshObjectListWatchCount(int n);
// The census of the object list: the items by Excel ID, then the persons by name text ID,
// largest count first, one error-log line each.
void RefreshObjectCensus();
// Forgets the watch's countdown and last census count.
void ResetRefreshObjectWatch();
// Forgets the watch and the housekeeping counters of the minute pass (remembered day,
// memory-usage and command-statistics counters).
void ResetRefreshWatchState();

// The single refresh manager; never creates one.
CKVRefreshMng* GetKVRefreshMng();
