#pragma once
// A built scene-loading worker on the headless 3D device, and a reader of its results: a
// kind-11 message with code 1 ends each batch the tests hand over (it comes back last in its
// work cycle).

#include <gtest/gtest.h>

#include <vector>

#include "system/scene/loading/SceneLoadingWorker.h"
#include "testing/vantor/headless_vantor.h"
#include "win32/clock.h"
#include "win32/sync.h"

namespace scenetest
{
struct BuiltWorker
{
    explicit BuiltWorker(DWORD slots = 2) { EXPECT_EQ(worker.Build(slots), S_OK); }

    // Hands the tasks over at once, then the end marker.
    void Submit(std::initializer_list<SSceneLoadingTask*> tasks)
    {
        for (SSceneLoadingTask* task : tasks) worker.PushTask(task, 0);
        auto* marker = CSceneLoadingWorker::NewTaskOf<SSceneWorkerMsg>(SCENE_WORKER_TASK_MSG);
        marker->m_dwCode = SCENE_WORKER_MSG_END_LOADING;
        worker.PushTask(marker, 1);
    }

    // The results up to the end marker (not listed) or a leave-game message (listed), or
    // what came within 30 s.
    std::vector<CSceneLoadingWorker::TaskPtr> Results()
    {
        std::vector<CSceneLoadingWorker::TaskPtr> out;
        for (const DWORD start = GetTickCount(); GetTickCount() - start < 30000;)
        {
            SSceneLoadingTask* task = worker.PopResult();
            if (!task)
            {
                WaitForSingleObject(worker.GetResultEvent(), 50);
                continue;
            }
            if (task->GetTaskType() == SCENE_WORKER_TASK_MSG &&
                static_cast<SSceneWorkerMsg*>(task)->m_dwCode == SCENE_WORKER_MSG_END_LOADING)
            {
                CSceneLoadingWorker::DeleteTask(task);
                return out;
            }
            const bool leaving = task->GetTaskType() == SCENE_WORKER_TASK_MSG &&
                                 static_cast<SSceneWorkerMsg*>(task)->m_dwCode == SCENE_WORKER_MSG_LEAVE_GAME;
            out.emplace_back(task);
            if (leaving) return out;
        }
        ADD_FAILURE() << "no end marker";
        return out;
    }

    kvtest::HeadlessVantor vantor;
    CSceneLoadingWorker worker;
};

inline std::vector<DWORD> KindsOf(const std::vector<CSceneLoadingWorker::TaskPtr>& results)
{
    std::vector<DWORD> kinds;
    for (const auto& task : results) kinds.push_back(static_cast<DWORD>(task->GetTaskType()));
    return kinds;
}
}  // namespace scenetest
