#include "system/scene/loading/SceneLoadingTask.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datakit/client/ClientKitActors.h"
#include "datakit/client/ClientKitFigures.h"
#include "system/actor/ActorFigure.h"
#include "system/actor/ActorLib.h"
#include "system/actor/AttackPlayer.h"
#include "system/actor/RideAttackPlayer.h"
#include "system/actor/libs/ActionDataLib.h"
#include "system/core/SysGlobals.h"
#include "system/scene/loading/SceneLoadingWorker.h"
#include "system/tests/actor/actor_files.h"
#include "system/tests/scene/loading/scene_loading_worker_fixture.h"
#include "testing/base/error_log_capture.h"
#include "testing/temp_dir.h"
#include "vantor/MeshAniMng.h"
#include "vantor/TextureMng.h"

namespace
{
using TaskPtr = CSceneLoadingWorker::TaskPtr;

TEST(SceneLoadingTask, EveryKindIsMadeWithItsDefaultsAndResetRestoresThem)
{
    CSceneLoadingWorker worker;  // fills the static pools
    for (DWORD kind = 0; kind < SCENE_WORKER_TASK_NUM; ++kind)
    {
        TaskPtr task(CSceneLoadingWorker::NewTask(kind));
        ASSERT_NE(task, nullptr) << kind;
        EXPECT_EQ(static_cast<DWORD>(task->GetTaskType()), kind);
    }
    EXPECT_EQ(CSceneLoadingWorker::NewTask(SCENE_WORKER_TASK_NUM), nullptr);
    EXPECT_EQ(CSceneLoadingWorker::NewTask(0xFFFFFFFFu), nullptr);
    CSceneLoadingWorker::DeleteTask(nullptr);

    SBuildMapTask build;
    EXPECT_EQ(build.m_dwSceneID, 0xFFFFFFFFu);
    EXPECT_EQ(build.m_fEntryX, 10.0f);
    EXPECT_EQ(build.m_fEntryZ, 10.0f);
    build.m_dwReplacedSceneID = 4;
    build.m_fEntryZ = 1.0f;
    build.m_listBlocks.push_back({1, 2});
    build.Reset();
    EXPECT_EQ(build.m_dwReplacedSceneID, 0xFFFFFFFFu);
    EXPECT_EQ(build.m_fEntryZ, 10.0f);
    EXPECT_TRUE(build.m_listBlocks.empty());

    SLoadRideAttackPlayerTask ride;
    ride.m_dwSkinSetID[16] = 3;
    ride.m_dwRideSkinSetID[8] = 3;
    ride.m_dwRideFigureID = 3;
    ride.m_Key = 3;
    ride.Reset();
    EXPECT_EQ(ride.m_dwSkinSetID[16], 0xFFFFFFFFu);
    EXPECT_EQ(ride.m_dwRideSkinSetID[8], 0xFFFFFFFFu);
    EXPECT_EQ(ride.m_dwRideFigureID, 0xFFFFFFFFu);
    EXPECT_EQ(ride.m_Key, kSceneTaskNoKey);

    SLoadTextureTask texture;
    texture.m_dwRequests = 5;
    texture.m_dwTextureID = 5;
    texture.Reset();
    EXPECT_EQ(texture.m_dwRequests, 1u);
    EXPECT_EQ(texture.m_dwTextureID, 0xFFFFFFFFu);
}

TEST(SceneLoadingTask, PooledKindsReturnToTheirPoolWhichIsEmptiedAbove1024)
{
    CSceneLoadingWorker worker;
    EXPECT_GE(CSceneLoadingWorker::GetNumIdleBatchLoadObjsTasks(), CSceneLoadingWorker::kTaskPoolLength);
    EXPECT_GE(CSceneLoadingWorker::GetNumIdleUnloadObjTasks(), CSceneLoadingWorker::kTaskPoolLength);

    // A record taken again comes back with its defaults.
    const DWORD idle = CSceneLoadingWorker::GetNumIdleUnloadObjTasks();
    auto* unload = CSceneLoadingWorker::NewTaskOf<SUnloadObjTask>(SCENE_WORKER_TASK_UNLOAD_OBJ);
    EXPECT_EQ(CSceneLoadingWorker::GetNumIdleUnloadObjTasks(), idle - 1);
    unload->m_dwSceneID = 9;
    CSceneLoadingWorker::DeleteTask(unload);
    EXPECT_EQ(CSceneLoadingWorker::GetNumIdleUnloadObjTasks(), idle);

    // Batch made and returned: a return that leaves more than 1024 idle empties the pool.
    CSceneLoadingWorker::TaskList list;
    CSceneLoadingWorker::BatchNewTask(list, SCENE_WORKER_TASK_BATCH_LOAD_OBJS, 0);
    CSceneLoadingWorker::BatchNewTask(list, SCENE_WORKER_TASK_NUM, 3);
    EXPECT_TRUE(list.empty());
    CSceneLoadingWorker::BatchNewTask(list, SCENE_WORKER_TASK_BATCH_LOAD_OBJS, 1100);
    ASSERT_EQ(list.size(), 1100u);
    for (SSceneLoadingTask* task : list) EXPECT_TRUE(static_cast<SBatchLoadObjsTask*>(task)->m_listObjs.empty());
    SSceneLoadingTask* last = list.back();
    list.pop_back();
    CSceneLoadingWorker::BatchDeleteTask(list, SCENE_WORKER_TASK_BATCH_LOAD_OBJS);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(CSceneLoadingWorker::GetNumIdleBatchLoadObjsTasks(), 0u);  // 1099 idle were too many
    CSceneLoadingWorker::DeleteTask(last);
    EXPECT_EQ(CSceneLoadingWorker::GetNumIdleBatchLoadObjsTasks(), 1u);

    CSceneLoadingWorker::BatchNewTask(list, SCENE_WORKER_TASK_LOAD_ACTION, 2);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.front()->GetTaskType(), SCENE_WORKER_TASK_LOAD_ACTION);
    CSceneLoadingWorker::BatchDeleteTask(list, SCENE_WORKER_TASK_LOAD_ACTION);
    EXPECT_TRUE(list.empty());
}

TEST(SceneLoadingTask, LoadPushesTakeTheManagerOfTheirId)
{
    const SMirvaneSysGobals saved = g_SysGobals;
    CTextureMng terrain, effect, sceneTextures;
    CMeshAniMng effectMeshes, sceneMeshes;
    sceneMeshes.SetTextureMng(&sceneTextures);
    g_SysGobals.pTerrainTexMng = &terrain;
    g_SysGobals.pEffectTexMng = &effect;
    g_SysGobals.pEffectMeshMng = &effectMeshes;
    g_SysGobals.pSceneMeshMng = &sceneMeshes;
    CSceneLoadingWorker worker;

    const struct
    {
        int32_t id;
        CTextureMng* mng;
    } textures[] = {{0, &terrain}, {1, &effect}, {2, &sceneTextures}};
    for (const auto& c : textures)
    {
        ASSERT_EQ(worker.PushLoadTextureTask(40, static_cast<ENUM_SCENE_WORKER_TEX_MNG_ID>(c.id), 0), S_OK);
        TaskPtr task = worker.PopTask();
        ASSERT_EQ(task->GetTaskType(), SCENE_WORKER_TASK_LOAD_TEXTURE);
        const auto* t = static_cast<const SLoadTextureTask*>(task.get());
        EXPECT_EQ(t->m_pTextureMng, c.mng) << c.id;
        EXPECT_EQ(t->m_eMngID, c.id);
        EXPECT_EQ(t->m_dwTextureID, 40u);
        EXPECT_EQ(t->m_dwRequests, 1u);
    }
    const struct
    {
        int32_t id;
        CMeshAniMng* mng;
    } meshes[] = {{0, &effectMeshes}, {1, &sceneMeshes}};
    for (const auto& c : meshes)
    {
        ASSERT_EQ(worker.PushLoadTressTask(41, static_cast<ENUM_SCENE_WORKER_TRESS_MNG_ID>(c.id), 0), S_OK);
        TaskPtr task = worker.PopTask();
        ASSERT_EQ(task->GetTaskType(), SCENE_WORKER_TASK_LOAD_TRESS);
        EXPECT_EQ(static_cast<const SLoadTressTask*>(task.get())->m_pMeshMng, c.mng) << c.id;
        EXPECT_EQ(static_cast<const SLoadTressTask*>(task.get())->m_dwResourceID, 41u);
    }
    EXPECT_EQ(worker.PushLoadTextureTask(1, static_cast<ENUM_SCENE_WORKER_TEX_MNG_ID>(3), 1), E_FAIL);
    EXPECT_EQ(worker.PushLoadTextureTask(1, static_cast<ENUM_SCENE_WORKER_TEX_MNG_ID>(-1), 1), E_FAIL);
    EXPECT_EQ(worker.PushLoadTressTask(1, static_cast<ENUM_SCENE_WORKER_TRESS_MNG_ID>(2), 1), E_FAIL);
    EXPECT_EQ(worker.GetNumQueued(), 0u);
    EXPECT_EQ(worker.GetNumSubmits(), 0u);

    // The leave-game message is handed over at once.
    ASSERT_EQ(worker.PushLeaveGameTask(), S_OK);
    EXPECT_EQ(worker.GetNumSubmits(), 1u);
    EXPECT_EQ(worker.GetNumSharedTasks(), 1u);
    TaskPtr leave = worker.PopTask();
    ASSERT_EQ(leave->GetTaskType(), SCENE_WORKER_TASK_MSG);
    EXPECT_EQ(static_cast<const SSceneWorkerMsg*>(leave.get())->m_dwCode, SCENE_WORKER_MSG_LEAVE_GAME);
    g_SysGobals = saved;
}

bool LoadTaskLogHas(kvtest::ErrorLogCapture& log, const std::string& text)
{
    for (const std::string& line : log.Lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

SLoadActionTask* LoadActionTaskOf(DWORD id, const std::string& file)
{
    auto* task = CSceneLoadingWorker::NewTaskOf<SLoadActionTask>(SCENE_WORKER_TASK_LOAD_ACTION);
    task->m_dwActionID = id;
    task->m_strFileName = file;
    return task;
}

TEST(SceneLoadingTask, ActionFilesAreReadWholeOrDeletedWithTheirMessage)
{
    kvtest::ErrorLogCapture log;
    kvtest::TempDir dir;
    const std::string good = dir.WriteFile("good.act", std::string("\x01\x02\x03\x04\x05", 5));
    const std::string empty = dir.WriteFile("empty.act", ""), missing = dir.File("none.act");
    scenetest::BuiltWorker run;

    // Without a library: the message, nothing returned.
    ASSERT_EQ(CActionDataLib::GetActionDataLib(), nullptr);
    run.Submit({LoadActionTaskOf(1, good)});
    EXPECT_TRUE(run.Results().empty());
    EXPECT_TRUE(LoadTaskLogHas(log, "GetActionDataLib()返回NULL"));

    CActionDataLib lib;
    run.Submit(
        {LoadActionTaskOf(1, ""), LoadActionTaskOf(2, empty), LoadActionTaskOf(3, missing), LoadActionTaskOf(4, good)});
    const std::vector<TaskPtr> results = run.Results();
    ASSERT_EQ(results.size(), 1u);
    const auto* read = static_cast<const SLoadActionTask*>(results[0].get());
    EXPECT_EQ(read->m_dwActionID, 4u);
    ASSERT_EQ(read->m_dwDataSize, 5u);
    EXPECT_EQ(std::vector<unsigned char>(read->m_pData.get(), read->m_pData.get() + 7),
              (std::vector<unsigned char>{1, 2, 3, 4, 5, 0, 0}));
    for (const std::string& name : {empty, missing})
        EXPECT_TRUE(LoadTaskLogHas(log, "动作文件(" + name + ")的大小为0，无法读取")) << name;
}

// The kit's actor resources with one actor (id 1) of the kit's figure; the server run mode
// builds attack players without skeletons.
struct ActorLoadKit
{
    ActorLoadKit()
    {
        std::filesystem::create_directories(dir.File("Data"));
        std::string error;
        EXPECT_TRUE(datakit::WriteClientActorResources(dir.File("Data"), &error)) << error;
        EXPECT_TRUE(datakit::WriteClientFigures(dir.File("Data"), &error)) << error;
        EXPECT_EQ(libs.Load(dir.File("Data") + "/", &error), S_OK) << error;
        EXPECT_EQ(figures.Load(dir.File("Data/ActorFigure.idx").c_str(), 0, 1, 1), S_OK);
        // Made once the writer's library is gone: the first library alive is the registered one.
        const std::string idx = systest::WriteActorLib(dir, {{"hero.ini", 1150}}, 1, datakit::kClientKitFigureID);
        actors = std::make_unique<CActorLib>();
        EXPECT_EQ(actors->Load(idx.c_str(), 0, 1, 1, 0), S_OK);
    }
    DWORD Uses(DWORD skinSetID) { return libs.skinSets.GetSkinSet(skinSetID)->GetRef(); }

    scenetest::BuiltWorker run;
    kvtest::TempDir dir;
    datakit::ClientActorLibs libs;
    CActorFigureLib figures;
    std::unique_ptr<CActorLib> actors;
};

TEST(SceneLoadingTask, AttackPlayerLoadsTakeTheFiguresDefaultSkinSetsAndUnloadsGiveThemBack)
{
    ActorLoadKit kit;
    CActorFigure* figure = kit.figures.GetSafeActorFigure(datakit::kClientKitFigureID);
    ASSERT_NE(figure, nullptr);
    ASSERT_EQ(CActorLib::GetActorLib(), kit.actors.get());
    for (DWORD pos = 0; pos < CActorFigure::kNumDressPos; ++pos) figure->SetDefaultSkinSetID(pos, 0xFFFFFFFFu);
    figure->SetDefaultSkinSetID(3, datakit::kKitCapeSkinSetID);

    auto* load = CSceneLoadingWorker::NewTaskOf<SLoadAttackPlayerDataTask>(SCENE_WORKER_TASK_LOAD_ATTACK_PLAYER);
    load->m_dwActorID = 1;
    load->m_pDevice = kit.run.vantor.Device();
    load->m_dwSkinSetID[0] = datakit::kKitBodySkinSetID;
    load->m_dwSkinSetID[5] = 99;  // no such skin set
    auto* missing = CSceneLoadingWorker::NewTaskOf<SLoadAttackPlayerDataTask>(SCENE_WORKER_TASK_LOAD_ATTACK_PLAYER);
    missing->m_dwActorID = 2;
    auto* ride = CSceneLoadingWorker::NewTaskOf<SLoadRideAttackPlayerTask>(SCENE_WORKER_TASK_LOAD_RIDE_PLAYER);
    ride->m_dwActorID = 1;
    ride->m_dwRideFigureID = datakit::kClientKitFigureID;
    ride->m_pDevice = kit.run.vantor.Device();
    ride->m_dwRideSkinSetID[8] = datakit::kKitBodySkinSetID;
    kit.run.Submit({load, missing, ride});
    std::vector<TaskPtr> results = kit.run.Results();
    ASSERT_EQ(scenetest::KindsOf(results),
              (std::vector<DWORD>{SCENE_WORKER_TASK_LOAD_ATTACK_PLAYER, SCENE_WORKER_TASK_LOAD_ATTACK_PLAYER,
                                  SCENE_WORKER_TASK_LOAD_RIDE_PLAYER}));
    auto* loaded = static_cast<SLoadAttackPlayerDataTask*>(results[0].get());
    ASSERT_NE(loaded->m_pAttackPlayer, nullptr);
    EXPECT_EQ(loaded->m_dwSkinSetID[3], datakit::kKitCapeSkinSetID);  // the default, written back
    for (DWORD pos : {0u, 3u})
    {
        ASSERT_NE(loaded->m_pSkinSetInfo[pos], nullptr) << pos;
        EXPECT_EQ(loaded->m_pSkinSetInfo[pos]->m_dwSkinSetID, loaded->m_dwSkinSetID[pos]);
        EXPECT_EQ(loaded->m_pSkinSetInfo[pos]->m_dwUseCount, 1u);
        EXPECT_NE(loaded->m_pSkinSetInfo[pos]->m_pSkinSet, nullptr);
    }
    EXPECT_EQ(loaded->m_pSkinSetInfo[5], nullptr);
    EXPECT_EQ(kit.Uses(datakit::kKitBodySkinSetID), 2u);  // the rider's and the ride's
    EXPECT_EQ(kit.Uses(datakit::kKitCapeSkinSetID), 2u);
    const auto* none = static_cast<const SLoadAttackPlayerDataTask*>(results[1].get());
    EXPECT_EQ(none->m_pAttackPlayer, nullptr);
    for (const SSkinSetInfo* info : none->m_pSkinSetInfo) EXPECT_EQ(info, nullptr);
    auto* rode = static_cast<SLoadRideAttackPlayerTask*>(results[2].get());
    ASSERT_NE(rode->m_pAttackPlayer, nullptr);
    ASSERT_NE(rode->m_pRideAttackPlayer, nullptr);
    ASSERT_NE(rode->m_pRideSkinSetInfo[8], nullptr);

    // The unloads: the player back to the pool, the skin sets back to their manager.
    auto* unload = CSceneLoadingWorker::NewTaskOf<SUnloadAttackPlayerDataTask>(SCENE_WORKER_TASK_RELEASE_ATTACK_PLAYER);
    unload->m_pAttackPlayer = loaded->m_pAttackPlayer;
    loaded->m_pAttackPlayer = nullptr;
    std::vector<SSceneLoadingTask*> unloads = {unload};
    for (SSkinSetInfo*& info : loaded->m_pSkinSetInfo)
        if (info)
        {
            auto* skin = CSceneLoadingWorker::NewTaskOf<SUnloadSkinSetTask>(SCENE_WORKER_TASK_UNLOAD_SKIN_SET);
            skin->m_pSkinSetInfo = info;
            info = nullptr;
            unloads.push_back(skin);
        }
    auto* unride = CSceneLoadingWorker::NewTaskOf<SUnloadRideAttackPlayerTask>(SCENE_WORKER_TASK_RELEASE_RIDE_PLAYER);
    std::swap(unride->m_pAttackPlayer, rode->m_pAttackPlayer);
    std::swap(unride->m_pRideAttackPlayer, rode->m_pRideAttackPlayer);
    unloads.push_back(unride);
    for (SSceneLoadingTask* task : unloads) kit.run.worker.PushTask(task, 0);
    kit.run.Submit({});
    EXPECT_TRUE(kit.run.Results().empty());
    // The ride's result still holds its rider's cape and the ride's body.
    EXPECT_EQ(kit.Uses(datakit::kKitCapeSkinSetID), 1u);
    EXPECT_EQ(kit.Uses(datakit::kKitBodySkinSetID), 1u);
    // Results thrown away give back what they carry.
    for (const TaskPtr& task : results) CSceneLoadingWorker::ReleaseTask(task.get());
    results.clear();
    EXPECT_EQ(kit.Uses(datakit::kKitCapeSkinSetID), 0u);
    EXPECT_EQ(kit.Uses(datakit::kKitBodySkinSetID), 0u);
}
}  // namespace
