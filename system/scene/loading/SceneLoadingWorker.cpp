#include "system/scene/loading/SceneLoadingWorker.h"

#include <algorithm>
#include <cstdio>

#include "base/log/ErrorReport.h"
#include "system/actor/ActorSkeleton.h"
#include "system/actor/AttackPlayer.h"
#include "system/actor/RideAttackPlayer.h"
#include "system/actor/SkinSet.h"
#include "system/core/SysGlobals.h"
#include "system/scene/ClientScene.h"
#include "system/scene/map/MapFile.h"
#include "system/sceneobj/SceneObj.h"
#include "vantor/MeshAniData.h"
#include "vantor/MeshAniMng.h"
#include "vantor/Texture.h"
#include "vantor/TextureMng.h"
#include "win32/clock.h"
#include "win32/system.h"
#include "win32/thread.h"

namespace
{
constexpr const char* kWorkerSource = "SceneLoadingWorker";
constexpr const char* kWorkerThreadSource = "SceneLoadingWorker_LoadThread";

// The two static pools of task records, each with its own lock.
template <class T>
struct SSceneTaskPool
{
    CRITICAL_SECTION lock;
    CObjectPool<T> pool;
};

SSceneTaskPool<SBatchLoadObjsTask>& BatchLoadObjsTaskPool()
{
    static SSceneTaskPool<SBatchLoadObjsTask> pool;
    return pool;
}

SSceneTaskPool<SUnloadObjTask>& UnloadObjTaskPool()
{
    static SSceneTaskPool<SUnloadObjTask> pool;
    return pool;
}

template <class T>
T* QueryPooledTask(SSceneTaskPool<T>& p)
{
    plat::CriticalSectionGuard hold(p.lock);
    T* task = p.pool.QueryObject();
    if (task) task->Reset();
    return task;
}

template <class T>
void ReturnPooledTask(SSceneTaskPool<T>& p, T* task)
{
    plat::CriticalSectionGuard hold(p.lock);
    p.pool.ReturnObject(task);
    if (p.pool.GetLength() > CSceneLoadingWorker::kTaskPoolMaxIdle) p.pool.CleanUp();
}

template <class T>
void BringPoolTo(SSceneTaskPool<T>& p, DWORD length)
{
    plat::CriticalSectionGuard hold(p.lock);
    if (p.pool.GetLength() < length) p.pool.Increase(length - p.pool.GetLength());
}

template <class T>
void EmptyPool(SSceneTaskPool<T>& p)
{
    plat::CriticalSectionGuard hold(p.lock);
    p.pool.CleanUp();
}

SSceneLoadingTask* NewPlainTask(DWORD kind)
{
    switch (kind)
    {
        case SCENE_WORKER_TASK_BUILD_MAP:
            return new SBuildMapTask;
        case SCENE_WORKER_TASK_NO_NEED_MAP:
            return new SNoNeedMapTask;
        case SCENE_WORKER_TASK_LOAD_ATTACK_PLAYER:
            return new SLoadAttackPlayerDataTask;
        case SCENE_WORKER_TASK_RELEASE_ATTACK_PLAYER:
            return new SUnloadAttackPlayerDataTask;
        case SCENE_WORKER_TASK_LOAD_SKIN_SET:
            return new SLoadSkinSetTask;
        case SCENE_WORKER_TASK_UNLOAD_SKIN_SET:
            return new SUnloadSkinSetTask;
        case SCENE_WORKER_TASK_LOAD_RIDE_PLAYER:
            return new SLoadRideAttackPlayerTask;
        case SCENE_WORKER_TASK_RELEASE_RIDE_PLAYER:
            return new SUnloadRideAttackPlayerTask;
        case SCENE_WORKER_TASK_SET_USE_WEAPON_STATE:
            return new CSetUseWeaponStateTask;
        case SCENE_WORKER_TASK_MSG:
            return new SSceneWorkerMsg;
        case SCENE_WORKER_TASK_LOAD_TEXTURE:
            return new SLoadTextureTask;
        case SCENE_WORKER_TASK_LOAD_TRESS:
            return new SLoadTressTask;
        case SCENE_WORKER_TASK_LOAD_ACTION:
            return new SLoadActionTask;
        case SCENE_WORKER_TASK_NO_NEED_ALL_MAP:
            return new SNoNeedAllMapTask;
        default:
            return nullptr;
    }
}

}  // namespace

void CSceneLoadingWorker::GiveBackSkinSet(CSkinSet*& set)
{
    if (!set) return;
    CSkinSetMng* mng = CSkinSetMng::GetSkinSetMng();
    if (!mng || FAILED(mng->ReleaseSkinSet(set))) delete set;
    set = nullptr;
}

void CSceneLoadingWorker::DisposeSkinSetInfo(SSkinSetInfo*& info)
{
    if (!info) return;
    GiveBackSkinSet(info->m_pSkinSet);
    delete info;
    info = nullptr;
}

void CSceneLoadingWorker::DisposeAttackPlayer(CAttackPlayer*& player)
{
    if (!player) return;
    player->Release();
    delete player;
    player = nullptr;
}

void CSceneLoadingWorker::DisposeRidePlayer(CRideAttackPlayer*& player)
{
    if (!player) return;
    player->Release();
    delete player;
    player = nullptr;
}

struct CSceneLoadingWorker::SThreadPara
{
    HANDLE* pEvents;
    CSceneLoadingWorker* pWorker;
};

CSkinSetInfoPool::CSkinSetInfoPool(DWORD length)
{
    Increase(length);
}

CSkinSetInfoPool::~CSkinSetInfoPool()
{
    CleanUp();
}

SSkinSetInfo* CSkinSetInfoPool::NewObject()
{
    auto* info = new (std::nothrow) SSkinSetInfo;
    if (info) CountCreated();
    return info;
}

void CSkinSetInfoPool::DeleteObject(SSkinSetInfo* info)
{
    if (!info) return;
    delete info;
    CountDeleted();
}

CSceneLoadingWorker::CSceneLoadingWorker() : m_AttackPlayerPool(0, 0, 256), m_SkinSetInfoPool(256)
{
    BringPoolTo(BatchLoadObjsTaskPool(), kTaskPoolLength);
    BringPoolTo(UnloadObjTaskPool(), kTaskPoolLength);
}

CSceneLoadingWorker::~CSceneLoadingWorker()
{
    Release();
    EmptyPool(BatchLoadObjsTaskPool());
    EmptyPool(UnloadObjTaskPool());
}

// ---------------------------------------------------------------- task records

SSceneLoadingTask* CSceneLoadingWorker::NewTask(DWORD kind)
{
    if (kind == SCENE_WORKER_TASK_BATCH_LOAD_OBJS) return QueryPooledTask(BatchLoadObjsTaskPool());
    if (kind == SCENE_WORKER_TASK_UNLOAD_OBJ) return QueryPooledTask(UnloadObjTaskPool());
    return NewPlainTask(kind);
}

void CSceneLoadingWorker::BatchNewTask(TaskList& list, DWORD kind, DWORD count)
{
    if (count == 0 || kind >= SCENE_WORKER_TASK_NUM) return;
    const auto batch = [&](auto& p)
    {
        plat::CriticalSectionGuard hold(p.lock);
        for (DWORD i = 0; i < count; ++i)
            if (auto* task = p.pool.QueryObject())
            {
                task->Reset();
                list.push_back(task);
            }
    };
    if (kind == SCENE_WORKER_TASK_BATCH_LOAD_OBJS)
        batch(BatchLoadObjsTaskPool());
    else if (kind == SCENE_WORKER_TASK_UNLOAD_OBJ)
        batch(UnloadObjTaskPool());
    else
        for (DWORD i = 0; i < count; ++i) list.push_back(NewPlainTask(kind));
}

void CSceneLoadingWorker::DeleteTask(SSceneLoadingTask* task)
{
    if (!task) return;
    switch (task->GetTaskType())
    {
        case SCENE_WORKER_TASK_BATCH_LOAD_OBJS:
            ReturnPooledTask(BatchLoadObjsTaskPool(), static_cast<SBatchLoadObjsTask*>(task));
            break;
        case SCENE_WORKER_TASK_UNLOAD_OBJ:
            ReturnPooledTask(UnloadObjTaskPool(), static_cast<SUnloadObjTask*>(task));
            break;
        default:
            delete task;
    }
}

void CSceneLoadingWorker::BatchDeleteTask(TaskList& list, DWORD kind)
{
    const auto batch = [&](auto& p, auto* typed)
    {
        using T = std::remove_pointer_t<decltype(typed)>;
        plat::CriticalSectionGuard hold(p.lock);
        for (SSceneLoadingTask* task : list)
            if (task) p.pool.ReturnObject(static_cast<T*>(task));
        if (p.pool.GetLength() > kTaskPoolMaxIdle) p.pool.CleanUp();
    };
    if (kind == SCENE_WORKER_TASK_BATCH_LOAD_OBJS)
        batch(BatchLoadObjsTaskPool(), static_cast<SBatchLoadObjsTask*>(nullptr));
    else if (kind == SCENE_WORKER_TASK_UNLOAD_OBJ)
        batch(UnloadObjTaskPool(), static_cast<SUnloadObjTask*>(nullptr));
    else
        for (SSceneLoadingTask* task : list) delete task;
    list.clear();
}

DWORD CSceneLoadingWorker::GetNumIdleBatchLoadObjsTasks()
{
    plat::CriticalSectionGuard hold(BatchLoadObjsTaskPool().lock);
    return BatchLoadObjsTaskPool().pool.GetLength();
}

DWORD CSceneLoadingWorker::GetNumIdleUnloadObjTasks()
{
    plat::CriticalSectionGuard hold(UnloadObjTaskPool().lock);
    return UnloadObjTaskPool().pool.GetLength();
}

void CSceneLoadingWorker::ReleaseTask(SSceneLoadingTask* task)
{
    if (!task) return;
    switch (task->GetTaskType())
    {
        case SCENE_WORKER_TASK_LOAD_ATTACK_PLAYER:
        {
            auto* t = static_cast<SLoadAttackPlayerDataTask*>(task);
            DisposeAttackPlayer(t->m_pAttackPlayer);
            for (SSkinSetInfo*& info : t->m_pSkinSetInfo) DisposeSkinSetInfo(info);
            break;
        }
        case SCENE_WORKER_TASK_RELEASE_ATTACK_PLAYER:
            DisposeAttackPlayer(static_cast<SUnloadAttackPlayerDataTask*>(task)->m_pAttackPlayer);
            break;
        case SCENE_WORKER_TASK_LOAD_SKIN_SET:
            DisposeSkinSetInfo(static_cast<SLoadSkinSetTask*>(task)->m_pSkinSetInfo);
            break;
        case SCENE_WORKER_TASK_UNLOAD_SKIN_SET:
            DisposeSkinSetInfo(static_cast<SUnloadSkinSetTask*>(task)->m_pSkinSetInfo);
            break;
        case SCENE_WORKER_TASK_LOAD_RIDE_PLAYER:
        {
            auto* t = static_cast<SLoadRideAttackPlayerTask*>(task);
            DisposeAttackPlayer(t->m_pAttackPlayer);
            DisposeRidePlayer(t->m_pRideAttackPlayer);
            for (SSkinSetInfo*& info : t->m_pSkinSetInfo) DisposeSkinSetInfo(info);
            for (SSkinSetInfo*& info : t->m_pRideSkinSetInfo) DisposeSkinSetInfo(info);
            break;
        }
        case SCENE_WORKER_TASK_RELEASE_RIDE_PLAYER:
        {
            auto* t = static_cast<SUnloadRideAttackPlayerTask*>(task);
            DisposeAttackPlayer(t->m_pAttackPlayer);
            DisposeRidePlayer(t->m_pRideAttackPlayer);
            break;
        }
        case SCENE_WORKER_TASK_BUILD_MAP:
        {
            // A scene built for a result nobody takes.
            auto* t = static_cast<SBuildMapTask*>(task);
            delete t->m_pScene;
            t->m_pScene = nullptr;
            break;
        }
        case SCENE_WORKER_TASK_NO_NEED_MAP:
        {
            // The scene handed back for unloading.
            auto* t = static_cast<SNoNeedMapTask*>(task);
            delete t->m_pScene;
            t->m_pScene = nullptr;
            break;
        }
        case SCENE_WORKER_TASK_BATCH_LOAD_OBJS:
        {
            // Objects read for a result nobody takes.
            auto* t = static_cast<SBatchLoadObjsTask*>(task);
            for (CSceneObj* obj : t->m_listObjs)
                if (obj)
                {
                    if (obj->IsBuilt()) obj->Release();
                    delete obj;
                }
            t->m_listObjs.clear();
            break;
        }
        default:
            break;
    }
}

// ---------------------------------------------------------------- building and the thread

HRESULT CSceneLoadingWorker::Build(DWORD slotCount)
{
    if (m_bBuilt) Release();
    m_pSlots.reset(new (std::nothrow) SLoadingMapInfo[slotCount]);
    m_pObjQueues.reset(new (std::nothrow) std::vector<SBatchLoadObjsTask*>[slotCount]);
    m_pSlotStates.reset(new (std::nothrow) DWORD[slotCount]());
    if (!m_pSlots || !m_pObjQueues || !m_pSlotStates)
    {
        m_pSlots.reset();
        m_pObjQueues.reset();
        m_pSlotStates.reset();
        return E_OUTOFMEMORY;
    }
    m_dwNumSlots = slotCount;
    for (HANDLE& event : m_hEvents) event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    m_pThreadPara = std::make_unique<SThreadPara>(SThreadPara{m_hEvents, this});
    m_bExit.store(0);
    m_bStarted = false;
    m_hThread = CreateThread(nullptr, 0, &CSceneLoadingWorker::LoadingThreadFunc, m_pThreadPara.get(), CREATE_SUSPENDED,
                             &m_dwThreadID);
    if (!m_hThread)
    {
        OutputInformation(0x60010000u, kWorkerSource, 322, "CodePass");
        m_bBuilt = 1;  // what was made is freed by Release
        Release();
        return E_FAIL;
    }
    m_dwHotCount = m_dwColdCount = 0;
    m_bRunning.store(0);
    m_nPriority.store(-1);
    m_bBuilt = 1;
    return S_OK;
}

bool CSceneLoadingWorker::IsWorkerThread() const
{
    return m_hThread && m_dwWorkerThreadID.load() == GetCurrentThreadId();
}

HRESULT CSceneLoadingWorker::Run(int suspend)
{
    if (!m_hThread) return 1;
    if (!suspend)
    {
        std::lock_guard<std::mutex> hold(m_RunLock);
        if (!m_bStarted)
        {
            if (ResumeThread(m_hThread) == 0xFFFFFFFFu) return E_FAIL;
            m_bStarted = true;
        }
        m_bRunning.store(1);
        m_RunSignal.notify_all();
        return S_OK;
    }
    if (m_bExit.load()) return 1;
    if (!IsWorkerThread()) return E_FAIL;
    std::unique_lock<std::mutex> hold(m_RunLock);
    m_dwHotCount = m_dwColdCount = 0;
    m_bRunning.store(0);
    m_RunSignal.wait(hold, [this] { return m_bRunning.load() != 0 || m_bExit.load() != 0; });
    return S_OK;
}

DWORD CSceneLoadingWorker::LoadingThreadFunc(LPVOID param)
{
    return static_cast<SThreadPara*>(param)->pWorker->ThreadMain();
}

DWORD CSceneLoadingWorker::ThreadMain()
{
    const DWORD id = GetCurrentThreadId();
    m_dwWorkerThreadID.store(id);
    char line[96];
    std::snprintf(line, sizeof(line), "************* LoadingThreadFunc id %x(%d)", id, static_cast<int>(id));
    OutputDebugStringA(line);
    m_nPriority.store(0);
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL);
    for (;;)
    {
        const DWORD r = WaitForMultipleObjects(3, m_hEvents, FALSE, INFINITE);
        if (r == WAIT_OBJECT_0 + kEventTask)
        {
            const DWORD start = GetTickCount();
            const int hot = m_bHadTaskWork && start - m_dwLastHotWork <= 1 ? 1 : 0;
            Work(hot);
            m_dwLastHotWork = GetTickCount();
            m_bHadTaskWork = true;
        }
        else if (r == WAIT_OBJECT_0 + kEventAbort)
        {
            Work(0);
        }
        else if (r == WAIT_OBJECT_0 + kEventQuit)
        {
            CleanUpLoadTask();
            Work(0);
            CleanUpResult();
            return 0;
        }
        else
        {
            std::snprintf(line, sizeof(line), "LoadingThreadFunc() Wait error: %d\n", static_cast<int>(r));
            OutputDebugStringA(line);
            OutputInformation(0x60010000u, kWorkerThreadSource, 160, "LoadingThreadFunc() Wait error: %d\n",
                              static_cast<int>(r));
            return 0;
        }
    }
}

void CSceneLoadingWorker::DropTaskList(TaskList& list)
{
    for (SSceneLoadingTask* task : list)
    {
        ReleaseTask(task);
        DeleteTask(task);
    }
    list.clear();
}

void CSceneLoadingWorker::Release()
{
    if (!m_bBuilt) return;
    if (m_hThread)
    {
        m_bExit.store(1);
        if (!m_bRunning.load()) Run(0);
        {
            // Wakes a self-suspended thread, which now sees the exit flag.
            std::lock_guard<std::mutex> hold(m_RunLock);
            m_RunSignal.notify_all();
        }
        SetEvent(m_hEvents[kEventQuit]);
        while (WaitForSingleObject(m_hThread, kQuitWaitMs) == WAIT_TIMEOUT)
            OutputInformation(0x60010000u, kWorkerSource, 0,
                              "CSceneLoadingWorker::Release(), the loading thread has not ended yet");
        CloseHandle(m_hThread);
        m_hThread = nullptr;
    }
    m_bExit.store(0);
    DropTaskList(m_listPendingTasks);
    {
        plat::CriticalSectionGuard hold(m_csTask);
        DropTaskList(m_listTasks);
        m_nSharedTasks.store(0);
        m_nUnfinished.store(0);
    }
    {
        plat::CriticalSectionGuard hold(m_csResult);
        DropTaskList(m_listResults);
        m_nSharedResults.store(0);
    }
    DropTaskList(m_listPendingResults);
    for (DWORD i = 0; i < m_dwNumSlots; ++i)
    {
        for (SBatchLoadObjsTask* task : m_pObjQueues[i]) DeleteTask(task);
        m_pObjQueues[i].clear();
    }
    // Slot scenes are made by the client scene's build; none is made here yet, so a slot
    // holds none to destroy.
    m_pObjQueues.reset();
    m_pSlots.reset();
    m_pSlotStates.reset();
    m_dwNumSlots = 0;
    for (HANDLE& event : m_hEvents)
    {
        if (event) CloseHandle(event);
        event = nullptr;
    }
    m_pThreadPara.reset();
    m_dwThreadID = 0;
    m_dwWorkerThreadID.store(0);
    m_dwMaxBufferingResults = 16;
    m_dwMaxBufferingTasks = 256;
    m_bRunning.store(0);
    m_bStarted = false;
    m_bHadTaskWork = false;
    m_dwHotCount = m_dwColdCount = 0;
    m_bBuilt = 0;
}

void CSceneLoadingWorker::Invalidate() {}

void CSceneLoadingWorker::Restore() {}

DWORD CSceneLoadingWorker::GetSlotState(DWORD slot) const
{
    return slot < m_dwNumSlots ? m_pSlotStates[slot] : kSlotFree;
}

SLoadingMapInfo* CSceneLoadingWorker::GetSlot(DWORD slot)
{
    return slot < m_dwNumSlots ? &m_pSlots[slot] : nullptr;
}

// ---------------------------------------------------------------- hand-over

void CSceneLoadingWorker::PushTask(SSceneLoadingTask* task, int submitNow)
{
    if (!task) return;
    m_listPendingTasks.push_back(task);
    if (submitNow || m_listPendingTasks.size() > m_dwMaxBufferingTasks) SubmitTask();
}

void CSceneLoadingWorker::SubmitTask()
{
    if (m_listPendingTasks.empty()) return;
    if (m_hThread && !m_bRunning.load()) Run(0);
    const size_t n = m_listPendingTasks.size();
    ++m_dwSubmits;
    {
        plat::CriticalSectionGuard hold(m_csTask);
        m_listTasks.splice(m_listTasks.end(), m_listPendingTasks);
        m_nSharedTasks.fetch_add(n);
        m_nUnfinished.fetch_add(n);
    }
    if (m_hEvents[kEventTask]) SetEvent(m_hEvents[kEventTask]);
}

SSceneLoadingTask* CSceneLoadingWorker::PopResult()
{
    if (m_nSharedResults.load() == 0) return nullptr;
    plat::CriticalSectionGuard hold(m_csResult);
    if (m_listResults.empty()) return nullptr;
    SSceneLoadingTask* task = m_listResults.front();
    m_listResults.pop_front();
    m_nSharedResults.fetch_sub(1);
    return task;
}

CSceneLoadingWorker::TaskPtr CSceneLoadingWorker::PopTask()
{
    if (m_nSharedTasks.load() > 0)
    {
        plat::CriticalSectionGuard hold(m_csTask);
        if (!m_listTasks.empty())
        {
            SSceneLoadingTask* task = m_listTasks.front();
            m_listTasks.pop_front();
            m_nSharedTasks.fetch_sub(1);
            m_nUnfinished.fetch_sub(1);
            return TaskPtr(task);
        }
    }
    if (m_listPendingTasks.empty()) return nullptr;
    SSceneLoadingTask* task = m_listPendingTasks.front();
    m_listPendingTasks.pop_front();
    return TaskPtr(task);
}

void CSceneLoadingWorker::PushResult(SSceneLoadingTask* task, int submitNow)
{
    if (!task) return;
    m_listPendingResults.push_back(task);
    if (submitNow || m_listPendingResults.size() > m_dwMaxBufferingResults) SubmitResult();
}

void CSceneLoadingWorker::SubmitResult()
{
    if (m_listPendingResults.empty()) return;
    const size_t n = m_listPendingResults.size();
    {
        plat::CriticalSectionGuard hold(m_csResult);
        m_listResults.splice(m_listResults.end(), m_listPendingResults);
        m_nSharedResults.fetch_add(n);
    }
    if (m_hEvents[kEventResult]) SetEvent(m_hEvents[kEventResult]);
}

HRESULT CSceneLoadingWorker::PushLoadTextureTask(DWORD textureID, ENUM_SCENE_WORKER_TEX_MNG_ID mngID, int submitNow)
{
    CTextureMng* mng = nullptr;
    switch (mngID)
    {
        case SCENE_WORKER_TEX_MNG_ID_0:
            mng = g_SysGobals.pTerrainTexMng;
            break;
        case SCENE_WORKER_TEX_MNG_ID_1:
            mng = g_SysGobals.pEffectTexMng;
            break;
        case SCENE_WORKER_TEX_MNG_ID_2:
            mng = g_SysGobals.pSceneMeshMng ? g_SysGobals.pSceneMeshMng->GetTextureMng() : nullptr;
            break;
        default:
            return E_FAIL;
    }
    auto* task = NewTaskOf<SLoadTextureTask>(SCENE_WORKER_TASK_LOAD_TEXTURE);
    if (!task) return E_FAIL;
    task->m_eMngID = mngID;
    task->m_pTextureMng = mng;
    task->m_dwTextureID = textureID;
    task->m_dwRequests = 1;
    PushTask(task, submitNow);
    return S_OK;
}

HRESULT CSceneLoadingWorker::PushLoadTressTask(DWORD resourceID, ENUM_SCENE_WORKER_TRESS_MNG_ID mngID, int submitNow)
{
    CMeshAniMng* mng = nullptr;
    switch (mngID)
    {
        case SCENE_WORKER_TRESS_MNG_ID_0:
            mng = g_SysGobals.pEffectMeshMng;
            break;
        case SCENE_WORKER_TRESS_MNG_ID_1:
            mng = g_SysGobals.pSceneMeshMng;
            break;
        default:
            return E_FAIL;
    }
    auto* task = NewTaskOf<SLoadTressTask>(SCENE_WORKER_TASK_LOAD_TRESS);
    if (!task) return E_FAIL;
    task->m_eMngID = mngID;
    task->m_pMeshMng = mng;
    task->m_dwResourceID = resourceID;
    task->m_dwRequests = 1;
    PushTask(task, submitNow);
    return S_OK;
}

HRESULT CSceneLoadingWorker::PushLeaveGameTask()
{
    auto* task = NewTaskOf<SSceneWorkerMsg>(SCENE_WORKER_TASK_MSG);
    if (!task) return E_FAIL;
    task->m_dwCode = SCENE_WORKER_MSG_LEAVE_GAME;
    m_listPendingTasks.push_back(task);
    SubmitTask();
    return S_OK;
}
