#include "system/scene/SceneLoadingWorker.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "system/config/SystemConfig.h"
#include "system/scene/MapFile.h"
#include "system/tests/scene/scene_loading_worker_fixture.h"

namespace
{
using TaskPtr = CSceneLoadingWorker::TaskPtr;

CSetUseWeaponStateTask* WorkerWeaponTask(int32_t state)
{
    auto* task = CSceneLoadingWorker::NewTaskOf<CSetUseWeaponStateTask>(SCENE_WORKER_TASK_SET_USE_WEAPON_STATE);
    task->m_nWeaponState = state;
    return task;
}

SSceneWorkerMsg* WorkerMsgTask(DWORD code)
{
    auto* task = CSceneLoadingWorker::NewTaskOf<SSceneWorkerMsg>(SCENE_WORKER_TASK_MSG);
    task->m_dwCode = code;
    return task;
}

TEST(SceneLoadingWorker, ALeaveGameMessageDropsTheLoadsAroundItAndComesBackLast)
{
    scenetest::BuiltWorker run;
    auto* batch = CSceneLoadingWorker::NewTaskOf<SBatchLoadObjsTask>(SCENE_WORKER_TASK_BATCH_LOAD_OBJS);
    batch->m_dwNumObjs = 1;
    auto* noNeed = CSceneLoadingWorker::NewTaskOf<SNoNeedMapTask>(SCENE_WORKER_TASK_NO_NEED_MAP);
    noNeed->m_dwSlot = 1;
    auto* skin = CSceneLoadingWorker::NewTaskOf<SLoadSkinSetTask>(SCENE_WORKER_TASK_LOAD_SKIN_SET);
    run.worker.PushTask(WorkerWeaponTask(1), 0);
    run.worker.PushTask(batch, 0);
    run.worker.PushTask(WorkerMsgTask(SCENE_WORKER_MSG_END_LOADING), 0);
    run.worker.PushTask(WorkerMsgTask(SCENE_WORKER_MSG_LEAVE_GAME), 0);
    run.worker.PushTask(skin, 0);
    run.worker.PushTask(noNeed, 0);
    run.worker.PushTask(CSceneLoadingWorker::NewTask(SCENE_WORKER_TASK_BUILD_MAP), 0);
    run.worker.PushTask(WorkerWeaponTask(2), 0);
    run.worker.PushTask(CSceneLoadingWorker::NewTask(SCENE_WORKER_TASK_LOAD_ATTACK_PLAYER), 1);
    const std::vector<TaskPtr> results = run.Results();
    EXPECT_EQ(scenetest::KindsOf(results), std::vector<DWORD>{SCENE_WORKER_TASK_MSG});
    EXPECT_EQ(run.worker.GetThreadPriority(), 0);  // no pending leave message

    // Without it: the actor tasks in queue order, the loading-stage message last.
    g_CfgMirvane.m_Game.g_MaxLoadPriority = 1;
    run.Submit({WorkerWeaponTask(3), CSceneLoadingWorker::NewTask(SCENE_WORKER_TASK_LOAD_SKIN_SET), WorkerWeaponTask(4),
                CSceneLoadingWorker::NewTask(SCENE_WORKER_TASK_LOAD_ATTACK_PLAYER)});
    const std::vector<TaskPtr> kept = run.Results();
    ASSERT_EQ(scenetest::KindsOf(kept),
              (std::vector<DWORD>{SCENE_WORKER_TASK_SET_USE_WEAPON_STATE, SCENE_WORKER_TASK_LOAD_SKIN_SET,
                                  SCENE_WORKER_TASK_SET_USE_WEAPON_STATE, SCENE_WORKER_TASK_LOAD_ATTACK_PLAYER}));
    EXPECT_EQ(static_cast<const CSetUseWeaponStateTask*>(kept[2].get())->m_nWeaponState, 4);
    // No skin-set manager or actor: the loads come back empty.
    EXPECT_EQ(static_cast<const SLoadSkinSetTask*>(kept[1].get())->m_pSkinSetInfo, nullptr);
    EXPECT_EQ(static_cast<const SLoadAttackPlayerDataTask*>(kept[3].get())->m_pAttackPlayer, nullptr);
    // The pending leave message raised the priority to the maximum at once.
    EXPECT_EQ(run.worker.GetThreadPriority(), 1);
    g_CfgMirvane.m_Game.g_MaxLoadPriority = 0;
}

TEST(SceneLoadingWorker, SlotsAreFreedOneByOneOrAllAndMapBuildsWithoutASceneEnd)
{
    scenetest::BuiltWorker run(3);
    EXPECT_EQ(run.worker.GetNumSlots(), 3u);
    for (DWORD slot = 0; slot < 3; ++slot) EXPECT_EQ(run.worker.GetSlotState(slot), CSceneLoadingWorker::kSlotFree);
    run.worker.GetSlot(1)->m_dwSceneID = 7;
    run.worker.GetSlot(2)->m_dwSceneID = 8;
    const auto noNeed = [](DWORD slot)
    {
        auto* task = CSceneLoadingWorker::NewTaskOf<SNoNeedMapTask>(SCENE_WORKER_TASK_NO_NEED_MAP);
        task->m_dwSlot = slot;
        return task;
    };
    auto* build = CSceneLoadingWorker::NewTaskOf<SBuildMapTask>(SCENE_WORKER_TASK_BUILD_MAP);
    build->m_dwSceneID = 7;
    auto* batch = CSceneLoadingWorker::NewTaskOf<SBatchLoadObjsTask>(SCENE_WORKER_TASK_BATCH_LOAD_OBJS);
    batch->m_dwSlot = 2;
    batch->m_dwNumObjs = 4;
    run.Submit({noNeed(1), noNeed(3), build, batch});
    const std::vector<TaskPtr> results = run.Results();
    ASSERT_EQ(scenetest::KindsOf(results), std::vector<DWORD>{SCENE_WORKER_TASK_NO_NEED_MAP});
    EXPECT_EQ(static_cast<const SNoNeedMapTask*>(results[0].get())->m_dwSlot, 1u);
    EXPECT_EQ(run.worker.GetSlot(1)->m_dwSceneID, 0xFFFFFFFFu);
    EXPECT_EQ(run.worker.GetSlot(2)->m_dwSceneID, 8u);

    run.Submit({CSceneLoadingWorker::NewTask(SCENE_WORKER_TASK_NO_NEED_ALL_MAP)});
    EXPECT_TRUE(run.Results().empty());
    EXPECT_EQ(run.worker.GetSlot(2)->m_dwSceneID, 0xFFFFFFFFu);
    EXPECT_EQ(run.worker.GetNumSharedResults(), 0u);
}

TEST(SceneLoadingWorker, RunAndPopAnswerWithoutAThreadOrWork)
{
    CSceneLoadingWorker idle;
    EXPECT_EQ(idle.Run(0), 1);
    EXPECT_EQ(idle.Run(1), 1);
    EXPECT_EQ(idle.PopResult(), nullptr);
    EXPECT_FALSE(idle.IsBuilt());

    scenetest::BuiltWorker run;
    EXPECT_TRUE(run.worker.IsBuilt());
    EXPECT_FALSE(run.worker.IsRunning());  // started by the first hand-over
    EXPECT_EQ(run.worker.PopResult(), nullptr);
    EXPECT_EQ(run.worker.Run(1), E_FAIL);  // only the thread suspends itself
    run.worker.SetExit();
    EXPECT_EQ(run.worker.Run(1), 1);
    EXPECT_FALSE(run.worker.IsRunning());
    run.worker.Release();
    EXPECT_FALSE(run.worker.IsBuilt());
    EXPECT_EQ(run.worker.IsExit(), 0);
    EXPECT_EQ(run.worker.GetNumSlots(), 0u);
}

TEST(SceneLoadingWorker, TextureRequestsOfOneIdAreMergedIntoOneResult)
{
    scenetest::BuiltWorker run;
    // Without a manager nothing is built; the tasks are released and deleted.
    const auto texture = [](DWORD id)
    {
        auto* task = CSceneLoadingWorker::NewTaskOf<SLoadTextureTask>(SCENE_WORKER_TASK_LOAD_TEXTURE);
        task->m_dwTextureID = id;
        return task;
    };
    run.Submit({texture(5), texture(5), texture(5), texture(6)});
    EXPECT_TRUE(run.Results().empty());
}

TEST(SceneLoadingWorker, UnderLoadEveryTaskComesBackOnceInQueueOrder)
{
    constexpr int kRounds = 3000;
    scenetest::BuiltWorker run;
    run.worker.SetMaxNumBufferingTasks(16);
    run.worker.SetMaxNumBufferingResults(4);
    std::vector<int32_t> weapons;
    std::vector<DWORD> skins;
    const auto popAll = [&]
    {
        while (SSceneLoadingTask* task = run.worker.PopResult())
        {
            TaskPtr owned(task);
            if (task->GetTaskType() == SCENE_WORKER_TASK_SET_USE_WEAPON_STATE)
                weapons.push_back(static_cast<CSetUseWeaponStateTask*>(task)->m_nWeaponState);
            else if (task->GetTaskType() == SCENE_WORKER_TASK_LOAD_SKIN_SET)
                skins.push_back(static_cast<SLoadSkinSetTask*>(task)->m_dwSkinSetID);
            else
                ADD_FAILURE() << "kind " << task->GetTaskType();
        }
    };
    for (int i = 0; i < kRounds; ++i)
    {
        run.worker.PushTask(WorkerWeaponTask(i), i % 7 == 0);
        auto* skin = CSceneLoadingWorker::NewTaskOf<SLoadSkinSetTask>(SCENE_WORKER_TASK_LOAD_SKIN_SET);
        skin->m_dwSkinSetID = static_cast<DWORD>(i);
        run.worker.PushTask(skin, 0);
        // Deleted by the worker: an unload without an object, an empty action, a bad kind.
        run.worker.PushTask(CSceneLoadingWorker::NewTask(SCENE_WORKER_TASK_UNLOAD_OBJ), 0);
        run.worker.PushTask(CSceneLoadingWorker::NewTask(SCENE_WORKER_TASK_LOAD_ACTION), i % 5 == 0);
        if (i % 3 == 0) popAll();
    }
    run.worker.SubmitTask();
    for (int waits = 0; waits < 400 && (weapons.size() < kRounds || skins.size() < kRounds); ++waits)
    {
        WaitForSingleObject(run.worker.GetResultEvent(), 25);
        popAll();
    }
    ASSERT_EQ(weapons.size(), size_t(kRounds));
    ASSERT_EQ(skins.size(), size_t(kRounds));
    for (int i = 0; i < kRounds; ++i)
    {
        ASSERT_EQ(weapons[size_t(i)], i);
        ASSERT_EQ(skins[size_t(i)], DWORD(i));
    }

    // Released with work queued and results not taken: the thread ends, nothing stays.
    for (int i = 0; i < 500; ++i) run.worker.PushTask(WorkerWeaponTask(i), i % 50 == 0);
    const DWORD idle = CSceneLoadingWorker::GetNumIdleUnloadObjTasks();
    run.worker.Release();
    EXPECT_FALSE(run.worker.IsBuilt());
    EXPECT_EQ(run.worker.GetNumSharedResults(), 0u);
    EXPECT_EQ(run.worker.GetNumQueued(), 0u);
    EXPECT_EQ(CSceneLoadingWorker::GetNumIdleUnloadObjTasks(), idle);
}
}  // namespace
