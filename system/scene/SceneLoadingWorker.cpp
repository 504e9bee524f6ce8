#include "system/scene/SceneLoadingWorker.h"

SSceneWorkerTask* CSceneLoadingWorker::NewTask(ENUM_SCENE_WORKER_TASK kind)
{
    auto* task = new SSceneWorkerTask;
    task->m_eKind = kind;
    return task;
}

void CSceneLoadingWorker::PushTask(SSceneWorkerTask* task, int)
{
    if (task) m_Queue.emplace_back(task);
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
