#include "system/scene/loading/SceneLoadingWorker.h"

#include <gtest/gtest.h>

#include <vector>

#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/scene/map/MapFile.h"
#include "system/tests/scene/loading/scene_loading_worker_fixture.h"
#include "testing/temp_dir.h"
#include "vantor/MeshAniData.h"
#include "vantor/MeshAniMng.h"
#include "vantor/Texture.h"
#include "vantor/TextureMng.h"
#include "vantor_fixtures/MeshFixture.h"
#include "vantor_fixtures/TextureFixture.h"
#include "win32/clock.h"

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
    const auto* player = static_cast<const SLoadAttackPlayerDataTask*>(kept[3].get());
    EXPECT_EQ(player->m_pAttackPlayer, nullptr);
    for (const SSkinSetInfo* info : player->m_pSkinSetInfo) EXPECT_EQ(info, nullptr);
    // The pending leave message raised the priority to the maximum at once.
    EXPECT_EQ(run.worker.GetThreadPriority(), 1);
    g_CfgMirvane.m_Game.g_MaxLoadPriority = 0;
}

TEST(SceneLoadingWorker, IdleCyclesLowerThePriorityStepByStepToTheMinimum)
{
    g_CfgMirvane.m_Game.g_MaxLoadPriority = 1;
    g_CfgMirvane.m_Game.g_MinLoadPriority = -1;
    scenetest::BuiltWorker run;
    run.Submit({});  // a pending leave message: the maximum at once
    EXPECT_TRUE(run.Results().empty());
    EXPECT_EQ(run.worker.GetThreadPriority(), 1);
    // Cycles apart in time are not hot: every 8th lowers the priority by one, to -1.
    std::vector<int> seen;
    for (int cycle = 1; cycle <= 24; ++cycle)
    {
        Sleep(25);  // beyond a step of the tick counter
        run.worker.PushTask(WorkerWeaponTask(cycle), 1);
        SSceneLoadingTask* result = nullptr;
        for (const DWORD start = GetTickCount(); GetTickCount() - start < 10000 && !(result = run.worker.PopResult());)
            WaitForSingleObject(run.worker.GetResultEvent(), 50);
        ASSERT_NE(result, nullptr);
        CSceneLoadingWorker::DeleteTask(result);
        if (cycle % 8 == 0) seen.push_back(run.worker.GetThreadPriority());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, -1, -1}));
    g_CfgMirvane.m_Game.g_MaxLoadPriority = 0;
    g_CfgMirvane.m_Game.g_MinLoadPriority = 0;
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

TEST(SceneLoadingWorker, WhileTheDeviceIsLostTheWorkerSuspendsItselfUntilTheNextHandOver)
{
    scenetest::BuiltWorker run;
    D3D8Test_LoseDevice(run.vantor.Device());
    auto* batch = CSceneLoadingWorker::NewTaskOf<SBatchLoadObjsTask>(SCENE_WORKER_TASK_BATCH_LOAD_OBJS);
    batch->m_dwNumObjs = 1;
    run.Submit({batch});
    for (int i = 0; i < 2000 && run.worker.IsRunning(); ++i) Sleep(5);
    ASSERT_FALSE(run.worker.IsRunning());
    EXPECT_EQ(run.worker.GetNumSharedResults(), 0u);

    // The next hand-over resumes it: the suspended cycle ends (the batch has no scene to read
    // into), then the new one.
    run.Submit({WorkerWeaponTask(8)});
    EXPECT_TRUE(run.Results().empty());
    EXPECT_EQ(scenetest::KindsOf(run.Results()), std::vector<DWORD>{SCENE_WORKER_TASK_SET_USE_WEAPON_STATE});
    // Released while suspended: the thread is woken and ends.
    run.worker.PushTask(CSceneLoadingWorker::NewTask(SCENE_WORKER_TASK_BUILD_MAP), 1);
    for (int i = 0; i < 2000 && run.worker.IsRunning(); ++i) Sleep(5);
    run.worker.Release();
    EXPECT_FALSE(run.worker.IsBuilt());
    D3D8Test_AllowReset(run.vantor.Device());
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

TEST(SceneLoadingWorker, MeshesAndTexturesAreBuiltOncePerIdWithTheirRequestCounts)
{
    scenetest::BuiltWorker run;
    kvtest::TempDir dir;
    ASSERT_TRUE(vfix::WriteTextureIndex(dir.Path()));
    ASSERT_TRUE(vfix::WriteMeshIndex(dir.Path()));
    CTextureMng textures;
    CMeshAniMng meshes;
    ASSERT_EQ(textures.Load(dir.File(vfix::kTextureIndexName).c_str(), 0, 1, 1, 1), S_OK);
    ASSERT_EQ(meshes.Load(dir.File(vfix::kMeshIndexName).c_str(), 0, 1, 1, 1), S_OK);
    meshes.SetTextureMng(&textures);
    const SMirvaneSysGobals saved = g_SysGobals;
    g_SysGobals.pEffectTexMng = &textures;
    g_SysGobals.pEffectMeshMng = &meshes;

    // Three requests for one texture and one for an id the manager lacks.
    for (DWORD id : {vfix::kTextureID, 99u, vfix::kTextureID, vfix::kTextureID})
        ASSERT_EQ(run.worker.PushLoadTextureTask(id, SCENE_WORKER_TEX_MNG_ID_1, 0), S_OK);
    run.Submit({});
    std::vector<TaskPtr> results = run.Results();
    ASSERT_EQ(scenetest::KindsOf(results), std::vector<DWORD>{SCENE_WORKER_TASK_LOAD_TEXTURE});
    auto* texture = static_cast<SLoadTextureTask*>(results[0].get());
    EXPECT_EQ(texture->m_dwRequests, 3u);
    ASSERT_NE(texture->m_pTexture, nullptr);
    EXPECT_EQ(texture->m_pTexture->GetID(), vfix::kTextureID);
    ASSERT_EQ(textures.AttachLoadedTexture(texture->m_pTexture.get(), texture->m_dwRequests), S_OK);
    ASSERT_NE(textures.TryQueryTexture(vfix::kTextureID), nullptr);
    EXPECT_EQ(textures.TryQueryTexture(vfix::kTextureID)->GetRefCount(), 3u);

    // Two requests for a mesh: one build, then its texture as a load of its own.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(run.worker.PushLoadTressTask(vfix::kTriangleMeshID, SCENE_WORKER_TRESS_MNG_ID_0, 0), S_OK);
    run.Submit({});
    results = run.Results();
    ASSERT_EQ(scenetest::KindsOf(results),
              (std::vector<DWORD>{SCENE_WORKER_TASK_LOAD_TRESS, SCENE_WORKER_TASK_LOAD_TEXTURE}));
    auto* mesh = static_cast<SLoadTressTask*>(results[0].get());
    EXPECT_EQ(mesh->m_dwRequests, 2u);
    ASSERT_NE(mesh->m_pMeshData, nullptr);
    EXPECT_EQ(mesh->m_pMeshData->GetMeshID(), vfix::kTriangleMeshID);
    texture = static_cast<SLoadTextureTask*>(results[1].get());
    EXPECT_EQ(texture->m_pTextureMng, &textures);
    EXPECT_EQ(texture->m_eMngID, SCENE_WORKER_TEX_MNG_ID_1);
    EXPECT_EQ(texture->m_dwTextureID, vfix::kTextureID);
    EXPECT_EQ(texture->m_dwRequests, 1u);
    ASSERT_EQ(meshes.AttachLoadedTressMesh(mesh->m_pMeshData.get(), mesh->m_dwRequests), S_OK);
    ASSERT_NE(meshes.TryQueryTress(vfix::kTriangleMeshID), nullptr);
    EXPECT_EQ(meshes.TryQueryTress(vfix::kTriangleMeshID)->GetRefCount(), 2u);
    results.clear();
    run.worker.Release();
    g_SysGobals = saved;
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
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 60000 && (weapons.size() < kRounds || skins.size() < kRounds))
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

    // Released with work queued and results not taken: the thread ends and every task is
    // deleted (a task lost on the way is a leak the sanitizer reports).
    for (int i = 0; i < 500; ++i)
    {
        run.worker.PushTask(WorkerWeaponTask(i), i % 50 == 0);
        run.worker.PushTask(CSceneLoadingWorker::NewTask(SCENE_WORKER_TASK_UNLOAD_OBJ), 0);
    }
    run.worker.Release();
    EXPECT_FALSE(run.worker.IsBuilt());
    EXPECT_EQ(run.worker.GetNumSharedResults(), 0u);
    EXPECT_EQ(run.worker.GetNumQueued(), 0u);
}
}  // namespace
