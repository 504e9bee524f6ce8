#include "system/command/ActorLoadInfo.h"

#include <algorithm>

#include "system/actor/ActorSkeleton.h"
#include "system/command/ActorMessageBuffer.h"
#include "system/command/ClientActorLoadMng.h"
#include "system/scene/SceneMng.h"

CActorLoadMng m_actorLoadInfoinstance;
CRideLoadMng m_rideLoadInfoinstance;
CSkinSetLoadMng m_skinSetLoadInfoInstance;

CActorLoadMng& GetClientActorLoadMng()
{
    return m_actorLoadInfoinstance;
}

CRideLoadMng& GetClientRideLoadMng()
{
    return m_rideLoadInfoinstance;
}

CSkinSetLoadMng& GetClientSkinSetLoadMng()
{
    return m_skinSetLoadInfoInstance;
}

namespace
{
constexpr uint32_t kSkinSetNotSet = 0xFFFFFFFEu;

// Queues a task for the worker, waking it; dropped when there is no scene manager.
void PushLoadTask(SSceneLoadingTask* task)
{
    CSceneMng* mng = CSceneMng::m_pSceneMng;
    if (mng)
        mng->GetLoadingWorker()->PushTask(task, 1);
    else
        CSceneLoadingWorker::DeleteTask(task);
}
}  // namespace

CActorLoadInfo::CActorLoadInfo()
{
    std::fill(std::begin(m_dwSkinSetID), std::end(m_dwSkinSetID), 0xFFFFFFFFu);
}

bool CActorLoadInfo::BeginUnload()
{
    ReleaseActorMessageBuffer(m_pActorMsgBuffer);
    m_pActorMsgBuffer = nullptr;
    return m_nLoadState == 1;
}

void CActorLoadInfo::UnloadSkinSets(CSkinSet** sets, int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (!sets[i]) continue;
        if (CSceneMng::m_pSceneMng)
        {
            auto* task = CSceneLoadingWorker::NewTaskOf<SUnloadSkinSetTask>(SCENE_WORKER_TASK_UNLOAD_SKIN_SET);
            task->m_pSkinSetInfo = new SSkinSetInfo{sets[i], 0xFFFFFFFFu, 1};
            PushLoadTask(task);
        }
        sets[i] = nullptr;
    }
}

int CActorLoadInfo::Unload()
{
    if (!BeginUnload()) return 1;
    UnloadSkinSets(m_pSkinSet, kNumSkinSlots);
    if (m_pAttackPlayer)
    {
        auto* task =
            CSceneLoadingWorker::NewTaskOf<SUnloadAttackPlayerDataTask>(SCENE_WORKER_TASK_RELEASE_ATTACK_PLAYER);
        task->m_pAttackPlayer = m_pAttackPlayer;
        PushLoadTask(task);
        m_pAttackPlayer = nullptr;
    }
    m_nLoadState = -1;
    return 1;
}

CRideLoadInfo::CRideLoadInfo()
{
    std::fill(std::begin(m_dwRideSkinSetID), std::end(m_dwRideSkinSetID), 0xFFFFFFFFu);
}

int CRideLoadInfo::Unload()
{
    if (!BeginUnload()) return 1;
    UnloadSkinSets(m_pRideSkinSet, kNumRideSkinSlots);
    UnloadSkinSets(m_pSkinSet, kNumSkinSlots);
    if (m_pAttackPlayer || m_pRideAttackPlayer)
    {
        auto* task = CSceneLoadingWorker::NewTaskOf<SUnloadRideAttackPlayerTask>(SCENE_WORKER_TASK_RELEASE_RIDE_PLAYER);
        task->m_pAttackPlayer = m_pAttackPlayer;
        task->m_pRideAttackPlayer = m_pRideAttackPlayer;
        PushLoadTask(task);
        m_pAttackPlayer = nullptr;
        m_pRideAttackPlayer = nullptr;
    }
    m_nLoadState = -1;
    return 1;
}

CSkinSetLoadInfo::CSkinSetLoadInfo()
{
    std::fill(std::begin(m_dwSkinSetID), std::end(m_dwSkinSetID), kSkinSetNotSet);
}

int CSkinSetLoadInfo::SetSkinSet(int slot, DWORD id)
{
    if (slot >= 0 && slot < kNumSkinSlots) m_dwSkinSetID[slot] = id;
    return 1;
}

DWORD CSkinSetLoadInfo::GetSkinSet(int slot) const
{
    return slot >= 0 && slot < kNumSkinSlots ? m_dwSkinSetID[slot] : kSkinSetNotSet;
}
