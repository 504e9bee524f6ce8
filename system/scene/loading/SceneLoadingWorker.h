#pragma once
// The scene-loading worker: one thread that runs the loading and unloading work the main
// thread queues as task records (system/scene/loading/SceneLoadingTask.h) and hands the finished
// ones back as results. It keeps a fixed number of map slots, each holding one client scene
// with its loading state.
//
// Threads: the pending task list is the main thread's, the pending result list the worker
// thread's; the shared task list is touched only under the task lock and the shared result
// list only under the result lock. No code holds both locks, and no lock is held while a
// task runs. Emptiness tests without a lock read the lists' atomic counts. The worker
// suspends itself (while the device is lost) by waiting on its own mutex and condition over
// the running flag; Run (0) sets the flag under the same mutex. The thread is never killed:
// Release asks it to quit and waits for its end.

#include <atomic>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

#include "brelix/ObjectPool.h"
#include "system/scene/loading/SceneLoadingTask.h"
#include "win32/handle.h"
#include "win32/sync.h"
#include "win32/types.h"

class CActorFigure;
class CClientScene;
class CAttackPlayer;
class CRideAttackPlayer;
class CSkinSet;
class IVirtualFile;
struct SLoadingMapInfo;
struct SSkinSetInfo;

// Skin-set infos are made with new and freed with delete wherever they go (the main thread
// deletes the infos of its results), so the worker's pool does the same.
class CSkinSetInfoPool : public CObjectPool<SSkinSetInfo>
{
public:
    explicit CSkinSetInfoPool(DWORD length);
    ~CSkinSetInfoPool() override;
    SSkinSetInfo* NewObject() override;
    void DeleteObject(SSkinSetInfo* info) override;
};

class CSceneLoadingWorker
{
public:
    using TaskList = std::list<SSceneLoadingTask*>;
    // Deletes a task through DeleteTask (for owners of a popped task).
    struct TaskDeleter
    {
        void operator()(SSceneLoadingTask* task) const { DeleteTask(task); }
    };
    using TaskPtr = std::unique_ptr<SSceneLoadingTask, TaskDeleter>;

    // Slot states.
    static constexpr DWORD kSlotFree = 0;
    static constexpr DWORD kSlotInUse = 1;
    static constexpr DWORD kSlotNoNeed = 2;
    // Idle records the two static task pools hold after construction, and the most they
    // keep after a return.
    static constexpr DWORD kTaskPoolLength = 256;
    static constexpr DWORD kTaskPoolMaxIdle = 1024;
    // How long Release waits for the thread before it logs and waits again (ms).
    static constexpr DWORD kQuitWaitMs = 32000;

    CSceneLoadingWorker();
    virtual ~CSceneLoadingWorker();
    CSceneLoadingWorker(const CSceneLoadingWorker&) = delete;
    CSceneLoadingWorker& operator=(const CSceneLoadingWorker&) = delete;

    // Makes slotCount map slots and the thread (suspended until the first SubmitTask). A
    // built worker is released first. S_OK, E_OUTOFMEMORY or E_FAIL.
    HRESULT Build(DWORD slotCount);
    // Stops and joins the thread (it cleans up and ends), releases and deletes every task
    // still queued or returned, and frees the slots.
    void Release();
    int IsBuilt() const { return m_bBuilt; }
    int IsRunning() const { return m_bRunning.load(); }
    // Run (0) resumes the thread; Run (1), on the worker thread, suspends it until the next
    // Run (0). 1 without a thread, and for a suspension while the exit flag is set; E_FAIL
    // for a suspension asked from another thread.
    HRESULT Run(int suspend);
    void SetExit() { m_bExit.store(1); }
    int IsExit() const { return m_bExit.load(); }
    // Every slot scene's device objects dropped or made again (main thread, with the
    // thread idle).
    void Invalidate();
    void Restore();

    // Main thread: queues a task (null is ignored); submitNow non-zero, or more pending
    // tasks than the buffering maximum, hands the pending tasks over.
    void PushTask(SSceneLoadingTask* task, int submitNow);
    void SubmitTask();
    // The oldest result, or null (the lock is not taken when there is none).
    SSceneLoadingTask* PopResult();
    // Tasks handed over and not yet taken by the thread, and results not yet popped.
    size_t GetNumSharedTasks() const { return m_nSharedTasks.load(); }
    size_t GetNumSharedResults() const { return m_nSharedResults.load(); }
    size_t GetNumPendingTasks() const { return m_listPendingTasks.size(); }
    // Tasks queued and not yet taken by the thread (main thread).
    size_t GetNumQueued() const { return m_listPendingTasks.size() + m_nSharedTasks.load(); }
    // Tasks handed over whose work is not done yet: while none is, no result can come that is
    // not handed back already (the results of a task go back before its work counts as done).
    size_t GetNumUnfinished() const { return m_nUnfinished.load(); }
    // Hand-overs of pending tasks so far.
    DWORD GetNumSubmits() const { return m_dwSubmits; }
    // For a worker whose thread does not run: takes the oldest task queued (handed over
    // first, then pending), or null.
    TaskPtr PopTask();

    HRESULT PushLoadTextureTask(DWORD textureID, ENUM_SCENE_WORKER_TEX_MNG_ID mngID, int submitNow);
    HRESULT PushLoadTressTask(DWORD resourceID, ENUM_SCENE_WORKER_TRESS_MNG_ID mngID, int submitNow);
    HRESULT PushLeaveGameTask();

    // A record of the kind with its defaults (the pooled kinds 2 and 3 from their pool);
    // null for a kind above 15.
    static SSceneLoadingTask* NewTask(DWORD kind);
    template <class T>
    static T* NewTaskOf(ENUM_SCENE_WORKER_TASK kind)
    {
        return static_cast<T*>(NewTask(kind));
    }
    static void BatchNewTask(TaskList& list, DWORD kind, DWORD count);
    // Null is ignored; the pooled kinds go back to their pool, which is emptied when it then
    // holds more than 1024 idle records; the others are destroyed.
    static void DeleteTask(SSceneLoadingTask* task);
    static void BatchDeleteTask(TaskList& list, DWORD kind);
    // Releases what a task still carries, without deleting it (work thrown away).
    static void ReleaseTask(SSceneLoadingTask* task);
    // Idle records of the static pools (kinds 2 and 3).
    static DWORD GetNumIdleBatchLoadObjsTasks();
    static DWORD GetNumIdleUnloadObjTasks();

    void SetMaxNumBufferingTasks(DWORD n) { m_dwMaxBufferingTasks = n; }
    DWORD GetMaxNumBufferingTasks() const { return m_dwMaxBufferingTasks; }
    void SetMaxNumBufferingResults(DWORD n) { m_dwMaxBufferingResults = n; }
    DWORD GetMaxNumBufferingResults() const { return m_dwMaxBufferingResults; }
    HANDLE GetAbortLoadEvent() const { return m_hEvents[kEventAbort]; }
    HANDLE GetResultEvent() const { return m_hEvents[kEventResult]; }

    // A slot's scene made ready for its build: the device, the client manager's terrain
    // pools, the camera, the slot index.
    static void InitSlotScene(CClientScene* scene, DWORD slot);

    // The slots, for the main thread while the worker is idle (its results are taken).
    DWORD GetNumSlots() const { return m_dwNumSlots; }
    // The state of a slot (0 free, 1 in use, 2 no longer needed); 0 outside the slots.
    DWORD GetSlotState(DWORD slot) const;
    SLoadingMapInfo* GetSlot(DWORD slot);
    // The slot of the current scene, published by the main thread for the worker, whose
    // objects load first (0xFFFFFFFF: none).
    void SetCurrentSlot(DWORD slot) { m_dwCurrentSlot.store(slot); }
    // The priority the thread gave itself (-1 before it started).
    int GetThreadPriority() const { return m_nPriority.load(); }

    // The worker's attack-player and skin-set info pools (worker thread).
    CObjectPool<CAttackPlayer>& GetAttackPlayerPool() { return m_AttackPlayerPool; }
    CSkinSetInfoPool& GetSkinSetInfoPool() { return m_SkinSetInfoPool; }

private:
    enum
    {
        kEventTask = 0,
        kEventQuit = 1,
        kEventAbort = 2,
        kEventResult = 3,
        kNumEvents = 4
    };
    struct SThreadPara;

    static DWORD LoadingThreadFunc(LPVOID param);
    DWORD ThreadMain();
    bool IsWorkerThread() const;

    // Worker thread.
    void Work(int hot);
    void PushResult(SSceneLoadingTask* task, int submitNow);
    void SubmitResult();
    void CleanUpLoadTask();
    void CleanUpResult();
    void LoadMap(SBuildMapTask* task, bool deviceLost);
    // The slot's copy of the scene-object part, read from the map file once.
    static bool ReadSceneObjPart(SLoadingMapInfo& info, CClientScene* scene);
    void MarkNoNeedMap(SNoNeedMapTask* task);
    void MarkNoNeedAllMap(SNoNeedAllMapTask* task);
    void LoadObjsOneMap(std::vector<SBatchLoadObjsTask*>& queue, DWORD slot, bool deviceLost);
    void BatchLoadObjs(SBatchLoadObjsTask* task, IVirtualFile* file, DWORD headerVersion, const char* mapName,
                       bool deviceLost);
    void AdaptPriority(int hot, bool leaving);
    void RunTressTasks(std::vector<SLoadTressTask*>& list, std::vector<SLoadTextureTask*> (&textures)[3],
                       std::vector<SSceneLoadingTask*>& merged);
    void RunTextureTasks(std::vector<SLoadTextureTask*>& list, std::vector<SSceneLoadingTask*>& merged);
    bool LoadTress(SLoadTressTask* task, std::vector<SLoadTextureTask*> (&textures)[3]);
    bool LoadTexture(SLoadTextureTask* task);
    void LoadAttackPlayer(SLoadAttackPlayerDataTask* task);
    void UnloadAttackPlayer(SUnloadAttackPlayerDataTask* task);
    void LoadSkinSet(SLoadSkinSetTask* task);
    void UnloadSkinSet(SUnloadSkinSetTask* task);
    void LoadRideAttackPlayer(SLoadRideAttackPlayerTask* task);
    void UnloadRideAttackPlayer(SUnloadRideAttackPlayerTask* task);
    void LoadAction(SLoadActionTask* task);
    // Queries count skin sets of the ids into pool infos; a figure given supplies the
    // default of an id of -1 (written back).
    void QuerySkinSets(IDirect3DDevice8* device, DWORD* ids, SSkinSetInfo** infos, DWORD count,
                       const CActorFigure* figure);
    void ReleaseSkinSetInfos(SSkinSetInfo** infos, DWORD count);
    void ReturnAttackPlayer(CAttackPlayer* player);
    static void DropTaskList(TaskList& list);
    // Gives a skin set back to its manager (destroyed when there is none to take it).
    static void GiveBackSkinSet(CSkinSet*& set);
    // The skin set of an info given back and the info deleted.
    static void DisposeSkinSetInfo(SSkinSetInfo*& info);
    static void DisposeAttackPlayer(CAttackPlayer*& player);
    static void DisposeRidePlayer(CRideAttackPlayer*& player);

    int m_bBuilt = 0;
    std::atomic<int> m_bRunning{0};
    HANDLE m_hThread = nullptr;
    DWORD m_dwThreadID = 0;
    std::atomic<DWORD> m_dwWorkerThreadID{0};
    DWORD m_dwHotCount = 0;
    DWORD m_dwColdCount = 0;
    std::atomic<int> m_nPriority{-1};
    std::unique_ptr<SLoadingMapInfo[]> m_pSlots;
    std::unique_ptr<DWORD[]> m_pSlotStates;
    DWORD m_dwNumSlots = 0;
    std::unique_ptr<std::vector<SBatchLoadObjsTask*>[]> m_pObjQueues;
    std::atomic<DWORD> m_dwCurrentSlot{0xFFFFFFFFu};
    TaskList m_listPendingTasks;
    DWORD m_dwMaxBufferingTasks = 256;
    DWORD m_dwSubmits = 0;
    TaskList m_listPendingResults;
    DWORD m_dwMaxBufferingResults = 16;
    TaskList m_listTasks;
    TaskList m_listResults;
    std::atomic<size_t> m_nSharedTasks{0};
    std::atomic<size_t> m_nSharedResults{0};
    std::atomic<size_t> m_nUnfinished{0};
    CRITICAL_SECTION m_csTask;
    CRITICAL_SECTION m_csResult;
    HANDLE m_hEvents[kNumEvents] = {};
    std::atomic<int> m_bExit{0};
    // The self-suspension: the thread waits here while the running flag is clear.
    std::mutex m_RunLock;
    std::condition_variable m_RunSignal;
    bool m_bStarted = false;
    std::unique_ptr<SThreadPara> m_pThreadPara;
    DWORD m_dwLastHotWork = 0;
    bool m_bHadTaskWork = false;
    CObjectPool<CAttackPlayer> m_AttackPlayerPool;
    CSkinSetInfoPool m_SkinSetInfoPool;
};
