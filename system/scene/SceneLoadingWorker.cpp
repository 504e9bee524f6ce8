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
