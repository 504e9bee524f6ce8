#include "system/scene/SceneLoadingWorker.h"

#include "system/actor/ActorSkeleton.h"
#include "system/actor/ActorSkin.h"
#include "system/actor/SkinSet.h"

SSceneWorkerTask* CSceneLoadingWorker::NewTask(ENUM_SCENE_WORKER_TASK kind)
{
    SSceneWorkerTask* task = kind == SCENE_WORKER_TASK_UNLOAD_OBJ ? new SUnloadObjTask : new SSceneWorkerTask;
    task->m_eKind = kind;
    return task;
}

void CSceneLoadingWorker::PushTask(SSceneWorkerTask* task, int bWake)
{
    if (!task) return;
    m_Queue.emplace_back(task);
    if (bWake) SubmitTask();
}

namespace
{
// Gives the skin set of a kind-7 record back and deletes the record.
void WorkerDisposeSkinSetInfo(SSceneWorkerTask* task)
{
    auto* info = static_cast<SSkinSetInfo*>(task->m_pData1);
    task->m_pData1 = nullptr;
    if (!info) return;
    if (info->m_pSkinSet)
    {
        CSkinSetMng* mng = CSkinSetMng::GetSkinSetMng();
        if (!mng || FAILED(mng->ReleaseSkinSet(info->m_pSkinSet))) delete info->m_pSkinSet;
    }
    delete info;
}
}  // namespace

void CSceneLoadingWorker::ReleaseTask(SSceneWorkerTask* task)
{
    if (task && task->m_eKind == SCENE_WORKER_TASK_UNLOAD_SKIN_SET) WorkerDisposeSkinSetInfo(task);
}

void CSceneLoadingWorker::UnloadSkinSet(SSceneWorkerTask* task)
{
    if (!task) return;
    const auto* info = static_cast<const SSkinSetInfo*>(task->m_pData1);
    if (info && info->m_pSkinSet)
    {
        if (CSkeletonMng* skeletons = CSkeletonMng::GetSkeletonMng())
        {
            const CSkinSet& set = *info->m_pSkinSet;
            for (DWORD i = 0; i < set.GetNumSkin(); ++i)
                if (const CActorSkin* skin = set.GetSkin(i))
                    skeletons->GetMeshDataMng()->ReleaseMeshData(skin->GetID());
        }
    }
    WorkerDisposeSkinSetInfo(task);
    DeleteTask(task);
}

std::unique_ptr<SSceneWorkerTask> CSceneLoadingWorker::PopTask()
{
    if (m_Queue.empty()) return nullptr;
    std::unique_ptr<SSceneWorkerTask> task = std::move(m_Queue.front());
    m_Queue.pop_front();
    return task;
}

HRESULT CSceneLoadingWorker::PushLoadTextureTask(DWORD textureID, ENUM_SCENE_WORKER_TEX_MNG_ID mng, int bSubmit)
{
    if (mng < 0 || mng > 2) return E_FAIL;
    SSceneWorkerTask* task = NewTask(SCENE_WORKER_TASK_LOAD_TEXTURE);
    task->m_dwData0 = textureID;
    task->m_nMngID = mng;
    task->m_dwRequests = 1;
    PushTask(task, bSubmit);
    return S_OK;
}

HRESULT CSceneLoadingWorker::PushLoadTressTask(DWORD resourceID, ENUM_SCENE_WORKER_TRESS_MNG_ID mng, int bSubmit)
{
    if (mng < 0 || mng > 1) return E_FAIL;
    SSceneWorkerTask* task = NewTask(SCENE_WORKER_TASK_LOAD_TRESS);
    task->m_dwData0 = resourceID;
    task->m_nMngID = mng;
    task->m_dwRequests = 1;
    PushTask(task, bSubmit);
    return S_OK;
}
