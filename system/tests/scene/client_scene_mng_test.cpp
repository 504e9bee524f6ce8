#include "../input/test_checker.h"
#include "system/scene/ClientSceneMng.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../core/test_module_mng.h"
#include "../sceneobj/test_scene_obj.h"
#include "base/time/GameClock.h"
#include "system/actor/ActorSkeleton.h"
#include "system/actor/AttackPlayer.h"
#include "system/actor/RideAttackPlayer.h"
#include "system/command/ActorMessageBuffer.h"
#include "system/command/ClientActorLoadMng.h"
#include "system/config/SystemConfig.h"

namespace
{
class DressedObj : public systest::TestSceneObj
{
public:
    // The player stays the test's.
    ~DressedObj() override { m_pAttackPlayer = nullptr; }
    void Own(CAttackPlayer* player) { m_pAttackPlayer = player; }
};

// A kind-6 answer of the worker for the player: the id at the position, with its record.
std::unique_ptr<SLoadSkinSetTask> SkinSetAnswer(CClientSceneMng&, CAttackPlayer* player, DWORD crid, DWORD pos,
                                                DWORD id)
{
    auto task = std::make_unique<SLoadSkinSetTask>();
    task->m_Key = reinterpret_cast<uintptr_t>(player);
    task->m_pSkinSetInfo = new SSkinSetInfo{nullptr, id, 1};
    task->m_dwRequesterID = crid;
    task->m_dwValue = pos;
    task->m_dwSkinSetID = id;
    return task;
}

// The record handed back for unloading, freed here; null when none was.
bool TakeUnloadTask(CClientSceneMng& mng, DWORD id)
{
    CSceneLoadingWorker::TaskPtr task = mng.GetLoadingWorker()->PopTask();
    if (!task || task->GetTaskType() != SCENE_WORKER_TASK_UNLOAD_SKIN_SET) return false;
    SSkinSetInfo* info = static_cast<SUnloadSkinSetTask*>(task.get())->m_pSkinSetInfo;
    const bool ok = info && info->m_dwSkinSetID == id;
    delete info;
    return ok;
}
}  // namespace

TEST(ClientSceneMng, SkinSetAnswersDressOnlyThePlayerThatStillWantsThem)
{
    systest::SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    CClientSceneMng mng;
    CAttackPlayer player, other;
    DressedObj owner;
    owner.Own(&player);
    const DWORD crid = CRTable_RegisterClientType(&owner);
    ASSERT_NE(crid, 0xFFFFFFFFu);
    CSkinSetLoadMng& loads = GetClientSkinSetLoadMng();
    const auto key = reinterpret_cast<uintptr_t>(&player);
    CSkinSetLoadInfo* record = loads.AddLoadInfo(key, CSkinSetLoadInfo());
    ASSERT_NE(record, nullptr);
    record->SetSkinSet(7, 71);
    record->m_dwWord1 = 1;  // two requests out

    // Superseded (the record asks for 71): counted down, handed back, not dressed.
    mng.DealWithLoadResult(SkinSetAnswer(mng, &player, crid, 7, 70).get());
    EXPECT_EQ(player.GetSkinSetID(7), 0xFFFFFFFFu);
    EXPECT_TRUE(TakeUnloadTask(mng, 70));
    ASSERT_EQ(loads.FindLoadInfo(key), record);
    EXPECT_EQ(record->m_dwWord1, 0u);

    // The wanted answer: dressed (without a skeleton only the id is kept), the record goes.
    mng.DealWithLoadResult(SkinSetAnswer(mng, &player, crid, 7, 71).get());
    EXPECT_EQ(player.GetSkinSetID(7), 71u);
    EXPECT_EQ(loads.FindLoadInfo(key), nullptr);
    EXPECT_TRUE(TakeUnloadTask(mng, 71));

    // A player the object no longer owns gets nothing.
    mng.DealWithLoadResult(SkinSetAnswer(mng, &other, crid, 3, 30).get());
    EXPECT_EQ(other.GetSkinSetID(3), 0xFFFFFFFFu);
    EXPECT_TRUE(TakeUnloadTask(mng, 30));
    EXPECT_FALSE(TakeUnloadTask(mng, 0));
    CRTable_Unregister(&owner);
}

namespace
{
// Records the ride changes the load results ask for, and what its record then holds.
class RiderObj : public systest::TestSceneObj
{
public:
    void SetRideState(int state, int withAction) override
    {
        calls.push_back(state * 10 + withAction);
        const CRideLoadInfo* record = GetClientRideLoadMng().FindLoadInfo(GetCRID());
        loadedWithMount = record && record->m_nLoadState == 1 && record->m_pRideAttackPlayer;
    }
    std::vector<int> calls;
    bool loadedWithMount = false;
};

std::unique_ptr<SLoadRideAttackPlayerTask> RideAnswer(DWORD crid, int withAction)
{
    auto task = std::make_unique<SLoadRideAttackPlayerTask>();
    task->m_Key = crid;
    task->m_dwValue = static_cast<DWORD>(withAction);
    task->m_pRideAttackPlayer = new CRideAttackPlayer;
    task->m_dwRideSkinSetID[3] = 33;
    return task;
}
}  // namespace

TEST(ClientSceneMng, UnloadingEverySceneIsOneTaskForTheWorker)
{
    systest::SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    CClientSceneMng mng;
    mng.UnLoadAllScene_Task();
    CSceneLoadingWorker::TaskPtr task = mng.GetLoadingWorker()->PopTask();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetTaskType(), 15u);
    CSceneLoadingWorker::ReleaseTask(task.get());
    EXPECT_EQ(mng.GetLoadingWorker()->PopTask(), nullptr);
}

TEST(ClientSceneMng, RideLoadsGoToTheWaitingCharacterOrBackToTheWorker)
{
    systest::SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    CClientSceneMng mng;
    RiderObj rider;
    const DWORD crid = CRTable_RegisterClientType(&rider);
    ASSERT_NE(crid, 0xFFFFFFFFu);
    CRideLoadMng& rides = GetClientRideLoadMng();

    // Nobody waits: the players are handed back in a release task.
    mng.DealWithLoadResult(RideAnswer(crid, 1).get());
    EXPECT_TRUE(rider.calls.empty());
    CSceneLoadingWorker::TaskPtr back = mng.GetLoadingWorker()->PopTask();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetTaskType(), SCENE_WORKER_TASK_RELEASE_RIDE_PLAYER);
    CSceneLoadingWorker::ReleaseTask(back.get());

    // The character's pending record takes them and the character completes its change.
    ASSERT_NE(rides.AddLoadInfo(crid, CRideLoadInfo()), nullptr);
    mng.DealWithLoadResult(RideAnswer(crid, 1).get());
    EXPECT_EQ(rider.calls, (std::vector<int>{11}));
    EXPECT_TRUE(rider.loadedWithMount);
    EXPECT_EQ(rides.m_dwLastCRID, crid);
    CRideLoadInfo* record = rides.FindLoadInfo(crid);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_dwRideSkinSetID[3], 33u);
    EXPECT_EQ(mng.GetLoadingWorker()->PopTask(), nullptr);
    delete record->m_pRideAttackPlayer;
    rides.RemoveLoadInfo(crid);
    CRTable_Unregister(&rider);
}

TEST(ClientSceneMng, RideLoadsOfCharactersNotYetMadeWaitInTheirRecord)
{
    systest::SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    const SSystemConfig savedCfg = g_CfgMirvane;
    g_CfgMirvane.m_Game.g_LoadCharacterFromServer = 1;
    CClientSceneMng mng;
    CRideLoadMng& rides = GetClientRideLoadMng();
    const DWORD crid = 0x2000071u;

    // A failed load drops the record.
    ASSERT_NE(rides.AddLoadInfo(crid, CRideLoadInfo()), nullptr);
    std::unique_ptr<SLoadRideAttackPlayerTask> failed = RideAnswer(crid, 0);
    mng.DealWithLoadResult(failed.get());
    EXPECT_EQ(rides.FindLoadInfo(crid), nullptr);
    CSceneLoadingWorker::TaskPtr back = mng.GetLoadingWorker()->PopTask();
    ASSERT_NE(back, nullptr);
    CSceneLoadingWorker::ReleaseTask(back.get());
    systest::DrainSysMsgQueue();

    // A built one stays in the record, and the server is asked for the character.
    CRideLoadInfo* record = rides.AddLoadInfo(crid, CRideLoadInfo());
    ASSERT_NE(record, nullptr);
    std::unique_ptr<SLoadRideAttackPlayerTask> built = RideAnswer(crid, 0);
    built->m_dwActorID = 7;
    built->m_dwValue = 2;
    built->m_pAttackPlayer = new CAttackPlayer;
    mng.DealWithLoadResult(built.get());
    EXPECT_EQ(record->m_nLoadState, 1);
    EXPECT_EQ(record->m_dwLoadID0, 7u);
    EXPECT_EQ(record->m_dwLoadID1, 2u);
    EXPECT_NE(record->m_pAttackPlayer, nullptr);
    EXPECT_NE(record->m_pRideAttackPlayer, nullptr);
    EXPECT_EQ(record->m_dwRideSkinSetID[3], 33u);
    EXPECT_EQ(mng.GetLoadingWorker()->PopTask(), nullptr);
    const std::vector<systest::QueuedPack> sent = systest::DrainSysMsgQueue();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 18106);
    EXPECT_EQ(sent[0].body, std::string(reinterpret_cast<const char*>(&crid), 4));
    delete record->m_pAttackPlayer;
    delete record->m_pRideAttackPlayer;
    rides.RemoveLoadInfo(crid);
    g_CfgMirvane = savedCfg;
}

namespace
{
std::vector<std::string> g_replayedMsgs;

int RecordReplay(const void* msg, int size)
{
    g_replayedMsgs.emplace_back(static_cast<const char*>(msg), static_cast<size_t>(size));
    return 1;
}

// A kind-4 answer for the CRID: actor 5 with skin set 22 at slot 2, built or failed.
std::unique_ptr<SLoadAttackPlayerDataTask> ActorAnswer(DWORD crid, bool built)
{
    auto task = std::make_unique<SLoadAttackPlayerDataTask>();
    task->m_Key = crid;
    task->m_dwActorID = 5;
    task->m_dwValue = 5;
    if (built) task->m_pAttackPlayer = new CAttackPlayer;
    task->m_dwSkinSetID[2] = 22;
    task->m_pSkinSetInfo[2] = new SSkinSetInfo{nullptr, 22, 1};
    return task;
}

std::vector<DWORD> TakeWorkerKinds(CClientSceneMng& mng)
{
    std::vector<DWORD> kinds;
    while (CSceneLoadingWorker::TaskPtr task = mng.GetLoadingWorker()->PopTask())
    {
        kinds.push_back(static_cast<DWORD>(task->GetTaskType()));
        CSceneLoadingWorker::ReleaseTask(task.get());
    }
    return kinds;
}
}  // namespace

TEST(ClientSceneMng, ActorLoadsGoToTheirRecordWhichRunsTheKeptMessages)
{
    systest::SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    const SSystemConfig savedCfg = g_CfgMirvane;
    g_CfgMirvane.m_Game.g_LoadCharacterFromServer = 1;
    CClientSceneMng mng;
    g_replayedMsgs.clear();
    const auto previous = CActorMessageBuffer::SetMapExplainCallBackFunction(RecordReplay);
    CActorLoadMng& actors = GetClientActorLoadMng();
    const DWORD crid = 0x2000051u, bare = 0x2000052u;
    const auto keep = [&](DWORD key, const std::string& msg)
    {
        CActorLoadInfo* record = actors.AddLoadInfo(key, CActorLoadInfo());
        EXPECT_NE(record, nullptr);
        if (!record) return record;
        record->SetActorMsgBuffer(QueryActorMessageBuffer());
        record->GetActorMsgBuffer()->AddMessage(12102, msg.data(), static_cast<int>(msg.size()));
        return record;
    };

    // Nobody waits: the skin set and the player go back to the worker.
    mng.DealWithLoadResult(ActorAnswer(crid, true).get());
    EXPECT_EQ(TakeWorkerKinds(mng),
              (std::vector<DWORD>{SCENE_WORKER_TASK_UNLOAD_SKIN_SET, SCENE_WORKER_TASK_RELEASE_ATTACK_PLAYER}));

    // A failed load drops its record and the messages it kept.
    keep(crid, "lost");
    mng.DealWithLoadResult(ActorAnswer(crid, false).get());
    EXPECT_EQ(actors.FindLoadInfo(crid), nullptr);
    EXPECT_EQ(TakeWorkerKinds(mng), (std::vector<DWORD>{SCENE_WORKER_TASK_UNLOAD_SKIN_SET}));
    EXPECT_TRUE(g_replayedMsgs.empty());

    // A built load fills its record, then the kept messages run for the actor.
    CActorLoadInfo* record = keep(crid, "enter");
    ASSERT_NE(record, nullptr);
    GetClientRideLoadMng().m_dwLastCRID = crid;
    mng.DealWithLoadResult(ActorAnswer(crid, true).get());
    EXPECT_EQ(record->m_nLoadState, 1);
    EXPECT_EQ(record->m_dwLoadID0, 5u);
    EXPECT_EQ(record->m_dwLoadID1, 5u);
    EXPECT_NE(record->m_pAttackPlayer, nullptr);
    EXPECT_EQ(record->m_dwSkinSetID[2], 22u);
    EXPECT_EQ(record->GetActorMsgBuffer(), nullptr);
    EXPECT_EQ(GetClientRideLoadMng().m_dwLastCRID, 0xFFFFFFFFu);
    EXPECT_EQ(g_replayedMsgs, std::vector<std::string>{"enter"});
    EXPECT_TRUE(TakeWorkerKinds(mng).empty());
    EXPECT_TRUE(systest::DrainSysMsgQueue().empty());

    // With nothing kept, the server is asked for the character.
    ASSERT_NE(actors.AddLoadInfo(bare, CActorLoadInfo()), nullptr);
    mng.DealWithLoadResult(ActorAnswer(bare, true).get());
    const std::vector<systest::QueuedPack> sent = systest::DrainSysMsgQueue();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 18106);
    EXPECT_EQ(sent[0].body, std::string(reinterpret_cast<const char*>(&bare), 4));

    for (DWORD key : {crid, bare})
    {
        delete actors.FindLoadInfo(key)->m_pAttackPlayer;
        actors.RemoveLoadInfo(key);
    }
    CActorMessageBuffer::SetMapExplainCallBackFunction(previous);
    g_CfgMirvane = savedCfg;
}

#include <gmock/gmock.h>

#include "client_scene_fixture.h"
#include "system/camera/GameEye.h"
#include "system/env/FakeHDRRender.h"
#include "system/env/God.h"
#include "system/scene/ClientScene.h"
#include "system/scene/map/MapPools.h"
#include "system/tests/env/sky/sky_test_fixture.h"
#include "testing/base/error_log_capture.h"
#include "vantor/DynamicTerrain.h"
#include "vantor/MeshAniData.h"
#include "vantor/MeshAniMng.h"
#include "vantor/TextureMng.h"
#include "vantor_fixtures/MeshFixture.h"
#include "vantor_fixtures/TextureFixture.h"
#include "win32/clock.h"

namespace
{
class ClientSceneLoading : public clientscenetest::Fixture
{
protected:
    void SetUp() override
    {
        clientscenetest::Fixture::SetUp();
        CClientSceneMng::SetSettlePause(0);
        systest::DrainSysMsgQueue();
        ASSERT_EQ(mng.Build(2), S_OK);
    }
    void TearDown() override
    {
        mng.Release();
        CClientSceneMng::SetSettlePause(1000);
        clientscenetest::Fixture::TearDown();
    }
    // Deals with the worker's results until `done` holds or 60 s pass (a loaded machine can
    // hold the worker for seconds).
    template <class Done>
    bool Pump(Done&& done)
    {
        for (const DWORD start = GetTickCount(); GetTickCount() - start < 60000;)
        {
            mng.DealWithLoadResult();
            if (done()) return true;
        }
        return false;
    }
    // Until the worker has nothing queued and nothing to hand back.
    bool PumpIdle()
    {
        int quiet = 0;
        return Pump(
            [&]
            {
                const bool idle =
                    mng.GetLoadingWorker()->GetNumQueued() == 0 && mng.GetLoadingWorker()->GetNumSharedResults() == 0;
                quiet = idle ? quiet + 1 : 0;
                return quiet > 20;
            });
    }
    CClientScene* Scene(DWORD id) { return dynamic_cast<CClientScene*>(mng.FindSceneByID(id)); }

    CClientSceneMng mng;
};

TEST_F(ClientSceneLoading, EnteringASceneBuildsItOnTheWorkerAndMakesItCurrent)
{
    EXPECT_EQ(mng.PlayerEnterScene(1, 10.0f, 12.0f, ENUM_ENTERROOM_FROM_MODE{}), S_OK);
    ASSERT_TRUE(Pump([&] { return Scene(1) != nullptr; }));
    CClientScene* here = Scene(1);
    EXPECT_EQ(here->IsBuilt(), 1);
    EXPECT_EQ(mng.GetCurrentClientScene(), here);
    EXPECT_EQ(GetCurrentClientScene(), here);
    EXPECT_EQ(here->GetActivePlayers(), 1);
    EXPECT_EQ(here->GetEye(), mng.GetEye());

    // The position's clip pass handed the map's blocks to the terrain and asked for their
    // textures.
    EXPECT_NE(here->GetTerrain()->FindBlock(2, 3), nullptr);
    EXPECT_NE(here->GetTerrain()->FindBlock(7, 7), nullptr);
    ASSERT_FALSE(mng.GetQueryTerrainTextures().empty());
    for (uint16_t id : mng.GetQueryTerrainTextures())
    {
        EXPECT_GE(id, 100);
        EXPECT_LT(id, 164);
    }

    const auto packs = systest::DrainSysMsgQueue();
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].id, CClientSceneMng::kSysMsgSceneEntered);
    EXPECT_EQ(packs[0].param1, 1);
    EXPECT_EQ(packs[0].param3, 1);

    // Loaded already: nothing more is asked of the worker.
    const size_t queued = mng.GetLoadingWorker()->GetNumQueued();
    EXPECT_EQ(mng.ClientLoadScene(1, 1, nullptr, nullptr, ENUM_ENTERROOM_FROM_MODE{}), S_FALSE);
    EXPECT_EQ(mng.GetLoadingWorker()->GetNumQueued(), queued);
}

TEST_F(ClientSceneLoading, ThePlayerIsPlacedHalfAUnitInsideTheMap)
{
    systest::SceneRunModeScope crids(CODE_WORKMODE_CLIENT);
    systest::TestChecker checker;
    systest::TestSceneObj player;
    checker.SetCurrentPlayerCRID(CRTable_RegisterClientType(&player));
    ASSERT_EQ(mng.PlayerEnterScene(1, -50.0f, 500.0f, ENUM_ENTERROOM_FROM_MODE{}), S_OK);
    ASSERT_TRUE(Pump([&] { return Scene(1) != nullptr; }));
    CClientScene* here = Scene(1);
    EXPECT_EQ(player.GetPos()->x, here->left + 0.5f);
    EXPECT_EQ(player.GetPos()->z, here->top - 0.5f);
    if (player.GetScene()) player.GetScene()->DetachObj(player.GetCRID());
    CRTable_Unregister(&player);
}

TEST_F(ClientSceneLoading, TheLinkedSceneIsBuiltWithTheBlocksTheClipAskedFor)
{
    ASSERT_EQ(mng.PlayerEnterScene(1, 20.0f, 12.0f, ENUM_ENTERROOM_FROM_MODE{}), S_OK);
    ASSERT_TRUE(Pump([&] { return Scene(1) && Scene(2); }));
    ASSERT_TRUE(PumpIdle());
    CClientScene* here = Scene(1);
    CClientScene* far = Scene(2);
    EXPECT_EQ(mng.GetCurrentClientScene(), here);
    // The far map lies east of this one, from x 32 (block 8).
    EXPECT_EQ(far->GetRemoteOffsetX(), 32.0f);
    EXPECT_EQ(far->GetMBRemoteOffsetX(), 8);
    EXPECT_EQ(far->GetMBRemoteOffsetZ(), 0);
    EXPECT_EQ(far->GetActivePlayers(), 0);
    // Its blocks sit in the current terrain beside the current map's.
    for (int z = 0; z < 4; ++z)
        for (int x = 8; x < 12; ++x) EXPECT_NE(here->GetTerrain()->FindBlock(x, z), nullptr) << x << "," << z;
    EXPECT_EQ(here->GetTerrain()->FindBlock(12, 0), nullptr);
    EXPECT_EQ(here->GetTerrain()->FindBlock(8, 4), nullptr);

    // Unloaded, the far scene takes its blocks out of the current terrain.
    ASSERT_EQ(mng.UnloadScene(far->GetSceneIndex()), S_OK);
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(here->GetTerrain()->FindBlock(8, 0), nullptr);
    EXPECT_NE(here->GetTerrain()->FindBlock(7, 0), nullptr);
}

TEST_F(ClientSceneLoading, TheSkyIsBuiltWithTheManagerAndLeavesWithIt)
{
    mng.Release();
    skytest::SkyTextures textures;
    ASSERT_EQ(mng.Build(2), S_OK);
    CSkyPlane& sky = mng.GetSkyPlane();
    EXPECT_EQ(CSkyPlane::GetSkyPlane(), &sky);
    EXPECT_EQ(sky.GetNumDomeVertices(), 121);
    EXPECT_EQ(sky.GetNumDomeTriangles(), 200);
    EXPECT_NEAR(sky.GetSkySize(), 1697.06f, 0.01f);
    EXPECT_EQ(sky.IsDay(), 1);
    EXPECT_NE(sky.GetDomeVertexBuffer(), nullptr);

    // A lost device forgets the terrain light level; the next settled frame hands it on.
    EXPECT_EQ(mng.Invalidate(), S_OK);
    EXPECT_EQ(sky.GetTerrainLightAlpha(), -1);
    EXPECT_EQ(mng.Restore(), S_OK);

    mng.Release();
    EXPECT_EQ(sky.GetDomeVertexBuffer(), nullptr);
    EXPECT_EQ(sky.GetNumDomeVertices(), 0);
}

TEST_F(ClientSceneLoading, BadMapFilesComeBackAsWarningsWithTheSlotFreed)
{
    kvtest::ErrorLogCapture capture;
    float x = 5.0f, z = 5.0f;
    ASSERT_EQ(mng.ClientLoadScene(4, 1, &x, &z, ENUM_ENTERROOM_FROM_MODE{}), S_OK);
    ASSERT_EQ(mng.ClientLoadScene(3, 1, &x, &z, ENUM_ENTERROOM_FROM_MODE{}), S_OK);
    // A failed load hands nothing back: the worker logs its warning, then frees the slot.
    const auto slotsFree = [&]
    {
        for (DWORD i = 0; i < mng.GetLoadingWorker()->GetNumSlots(); ++i)
            if (mng.GetLoadingWorker()->GetSlotState(i) != CSceneLoadingWorker::kSlotFree) return false;
        return true;
    };
    const auto bothWarned = [&]
    {
        int warned = 0;
        for (const std::string& text : capture.Texts())
            warned += text.find("Failed to load scene 'cut.map'") != std::string::npos ||
                      text.find("Failed to load scene 'gone.map'") != std::string::npos;
        return warned >= 2;
    };
    EXPECT_TRUE(Pump([&] { return bothWarned() && slotsFree(); }));
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(Scene(4), nullptr);
    EXPECT_EQ(Scene(3), nullptr);
    for (DWORD i = 0; i < mng.GetLoadingWorker()->GetNumSlots(); ++i)
        EXPECT_EQ(mng.GetLoadingWorker()->GetSlotState(i), CSceneLoadingWorker::kSlotFree) << i;
    const std::vector<std::string> texts = capture.Texts();
    EXPECT_THAT(texts, testing::Contains(testing::HasSubstr(
                           "Warning: Failed to load scene 'cut.map'(SceneID=4), ServerSceneIndex=4 !")));
    EXPECT_THAT(texts, testing::Contains(testing::HasSubstr(
                           "Warning: Failed to load scene 'gone.map'(SceneID=3), ServerSceneIndex=3 !")));
    // The slots take the next scene.
    ASSERT_EQ(mng.PlayerEnterScene(2, 5.0f, 5.0f, ENUM_ENTERROOM_FROM_MODE{}), S_OK);
    EXPECT_TRUE(Pump([&] { return Scene(2) != nullptr; }));
}

TEST_F(ClientSceneLoading, UnloadingHandsTheSceneBackToTheWorker)
{
    ASSERT_EQ(mng.PlayerEnterScene(2, 5.0f, 5.0f, ENUM_ENTERROOM_FROM_MODE{}), S_OK);
    ASSERT_TRUE(Pump([&] { return Scene(2) != nullptr; }));
    const uint8_t slot = Scene(2)->GetSceneIndex();
    EXPECT_EQ(mng.UnloadScene(slot), S_OK);
    EXPECT_EQ(mng.GetScene(slot), nullptr);
    EXPECT_EQ(Scene(2), nullptr);
    EXPECT_TRUE(Pump([&] { return mng.GetLoadingWorker()->GetSlotState(0) == CSceneLoadingWorker::kSlotFree; }));
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(mng.GetLoadingWorker()->GetSlotState(0), CSceneLoadingWorker::kSlotFree);
    EXPECT_EQ(mng.UnloadScene(200), E_FAIL);
}

TEST_F(ClientSceneLoading, UnloadingClearsTheCachesOfTheLoadManagers)
{
    // Terrain and effect textures, and a scene mesh library with a texture library of its own,
    // each keeping one texture (and the library one mesh) that nobody uses any more.
    ASSERT_TRUE(vfix::WriteTextureIndex(root.Path()));
    ASSERT_TRUE(vfix::WriteMeshIndex(root.Path()));
    const std::string textureIndex = root.Path() + "/" + vfix::kTextureIndexName;
    CTextureMng terrain, effects;
    CMeshAniMng meshes;
    ASSERT_EQ(terrain.Load(textureIndex.c_str(), 0, 1, 1, 1), S_OK);
    ASSERT_EQ(effects.Load(textureIndex.c_str(), 0, 1, 1, 1), S_OK);
    ASSERT_EQ(meshes.BuildUseTextureIndexLib((root.Path() + "/" + vfix::kMeshIndexName).c_str(), textureIndex.c_str(),
                                             nullptr, 1),
              S_OK);
    g_SysGobals.pTerrainTexMng = &terrain;
    g_SysGobals.pEffectTexMng = &effects;
    g_SysGobals.pSceneMeshMng = &meshes;
    // The managers go before the scene manager's release at tear-down.
    struct Forget
    {
        ~Forget()
        {
            g_SysGobals.pTerrainTexMng = g_SysGobals.pEffectTexMng = nullptr;
            g_SysGobals.pSceneMeshMng = nullptr;
        }
    } forget;
    CTextureMng* meshTextures = meshes.GetTextureMng();
    CMeshAniData* mesh = meshes.QueryMesh(vfix::kTriangleMeshID, 1, nullptr);
    ASSERT_NE(mesh, nullptr);
    auto fillCaches = [&]
    {
        for (CTextureMng* mng : {&terrain, &effects})
        {
            mng->EnableCache(1);
            ASSERT_NE(mng->QueryTexture(vfix::kTextureID, 1, nullptr, D3DFMT_UNKNOWN, -1, -1, 0, 4, 4, 0), nullptr);
            mng->ReleaseTexture(vfix::kTextureID, 1);
        }
        meshes.EnableCache(1);
        ASSERT_EQ(meshes.QueryMesh(vfix::kTriangleMeshID, 1, nullptr), mesh);
        meshes.ReleaseMesh(vfix::kTriangleMeshID, 1);
        ASSERT_TRUE(mesh->IsLoaded());
        for (CTextureMng* mng : {&terrain, &effects, meshTextures}) ASSERT_EQ(mng->GetCacheSize(), 1u);
    };
    auto expectCleared = [&](const char* step)
    {
        for (CTextureMng* mng : {&terrain, &effects, meshTextures}) EXPECT_EQ(mng->GetCacheSize(), 0u) << step;
        EXPECT_FALSE(mesh->IsLoaded()) << step;
    };
    meshes.ReleaseMesh(vfix::kTriangleMeshID, 1);

    ASSERT_EQ(mng.PlayerEnterScene(2, 5.0f, 5.0f, ENUM_ENTERROOM_FROM_MODE{}), S_OK);
    ASSERT_TRUE(Pump([&] { return Scene(2) != nullptr; }));
    fillCaches();
    // A slot out of range clears nothing.
    const uint8_t slot = Scene(2)->GetSceneIndex();
    EXPECT_EQ(mng.UnloadScene(200), E_FAIL);
    EXPECT_EQ(terrain.GetCacheSize(), 1u);
    EXPECT_TRUE(mesh->IsLoaded());
    ASSERT_EQ(mng.UnloadScene(slot), S_OK);
    expectCleared("one scene");
    ASSERT_TRUE(PumpIdle());

    ASSERT_EQ(mng.PlayerEnterScene(2, 5.0f, 5.0f, ENUM_ENTERROOM_FROM_MODE{}), S_OK);
    ASSERT_TRUE(Pump([&] { return Scene(2) != nullptr; }));
    fillCaches();
    EXPECT_EQ(mng.UnloadAllScene(), S_OK);
    expectCleared("every scene");
    ASSERT_TRUE(PumpIdle());

    meshes.UnloadAllMeshes();
    meshes.CleanUp();
    terrain.CleanUp();
    effects.CleanUp();
}

TEST_F(ClientSceneLoading, EnteringTheScenePlayerStandsInIsReportedAndChangesNothing)
{
    CClientSceneMng unbuilt;
    EXPECT_EQ(unbuilt.PlayerEnterScene(2, 5.0f, 5.0f, ENUM_ENTERROOM_FROM_MODE{}), E_FAIL);

    systest::SceneRunModeScope crids(CODE_WORKMODE_CLIENT);
    systest::TestChecker checker;
    systest::TestSceneObj player(2000);  // a client-side object: the table keeps it as one
    checker.SetCurrentPlayerCRID(CRTable_RegisterClientType(&player));
    ASSERT_EQ(mng.PlayerEnterScene(2, 5.0f, 5.0f, ENUM_ENTERROOM_FROM_MODE{}), S_OK);
    ASSERT_TRUE(Pump([&] { return Scene(2) != nullptr; }));
    ASSERT_EQ(player.GetSceneID(), 2u);
    systest::DrainSysMsgQueue();

    const auto from = static_cast<ENUM_ENTERROOM_FROM_MODE>(3);
    EXPECT_EQ(mng.PlayerEnterScene(2, 9.0f, 11.0f, from), S_FALSE);
    EXPECT_EQ(player.GetPos()->x, 5.0f);
    EXPECT_EQ(player.GetPos()->z, 5.0f);
    const auto packs = systest::DrainSysMsgQueue();
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].id, CClientSceneMng::kSysMsgSceneEntered);
    EXPECT_EQ(packs[0].param1, 1);
    EXPECT_EQ(packs[0].param2, 3);
    EXPECT_EQ(packs[0].param3, 2);

    // Out of the scene, the same entry moves the player in again.
    player.GetScene()->DetachObj(player.GetCRID());
    EXPECT_EQ(mng.PlayerEnterScene(2, 9.0f, 11.0f, from), S_OK);
    EXPECT_EQ(player.GetSceneID(), 2u);
    EXPECT_EQ(player.GetPos()->x, 9.0f);
    EXPECT_EQ(player.GetPos()->z, 11.0f);
    systest::DrainSysMsgQueue();
    if (player.GetScene()) player.GetScene()->DetachObj(player.GetCRID());
    CRTable_Unregister(&player);
}

TEST_F(ClientSceneLoading, SceneTwoHundredNineTurnsGlowOffUntilAnotherSceneIsEntered)
{
    const SConfigGraphic saved = g_CfgMirvane.m_Graphic;
    CFakeHDRRender* hdr = mng.GetFakeHDRRender();
    ASSERT_NE(hdr, nullptr);
    ASSERT_EQ(hdr->IsGlowCanUse(), 1);
    SConfigGraphic& g = g_CfgMirvane.m_Graphic;
    g.r_GlowEffect = 1;
    g.r_Gamma = 1.5f;
    struct Step
    {
        DWORD scene;
        float lightness;  // less 0.1 while the glow option is on
        int glowOption;
        bool glow;
    };
    const Step steps[] = {
        {198, 0.9f, 1, false},                       // brightness 1.0; the glow is left as it was
        {209, 1.5f, 0, false},                       // gamma, the option and the glow off
        {2, 1.5f, 0, true},                          // gamma, the glow of the remembered option; the option stays off
        {198, 1.0f, 0, true},  {2, 1.5f, 0, false},  // 198 remembered the option off
    };
    for (const Step& s : steps)
    {
        ASSERT_EQ(mng.PlayerEnterScene(s.scene, 5.0f, 5.0f, ENUM_ENTERROOM_FROM_MODE{}), S_OK) << s.scene;
        ASSERT_TRUE(Pump([&] { return Scene(s.scene) && mng.GetCurrentClientScene() == Scene(s.scene); })) << s.scene;
        EXPECT_FLOAT_EQ(hdr->GetLighteness(), s.lightness) << s.scene;
        EXPECT_EQ(g.r_GlowEffect, s.glowOption) << s.scene;
        EXPECT_EQ(hdr->GetGlow() != nullptr, s.glow) << s.scene;
    }
    g_CfgMirvane.m_Graphic = saved;
}

TEST_F(ClientSceneLoading, TheRestoredDeviceResumesTheWorkerInClientModeOnly)
{
    ASSERT_EQ(CSceneMng::m_pSceneMng, &mng);
    CSceneLoadingWorker* worker = mng.GetLoadingWorker();
    ASSERT_EQ(worker->IsRunning(), 0);  // nothing handed over yet
    g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;
    LoadingWorker_OnDeviceRestored();
    EXPECT_EQ(worker->IsRunning(), 0);
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    LoadingWorker_OnDeviceRestored();
    EXPECT_EQ(worker->IsRunning(), 1);
}

TEST_F(ClientSceneLoading, KeptTexturesGoAndComeBackWithTheDevice)
{
    CTexture target;
    ASSERT_EQ(target.Build(vantor.Device(), 16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, 0, 1),
              S_OK);
    ASSERT_EQ(target.Restore(), S_OK);
    ASSERT_NE(target.GetD3DTexture(), nullptr);
    mng.AddToNotRestoreTextures(&target);
    EXPECT_EQ(mng.Invalidate(), S_OK);
    EXPECT_EQ(target.GetD3DTexture(), nullptr);
    EXPECT_EQ(mng.Restore(), S_OK);
    EXPECT_NE(target.GetD3DTexture(), nullptr);
    // Taken off the list, the texture is left to its owner.
    mng.RemoveFromNotRestoreTextures(&target);
    EXPECT_EQ(mng.Invalidate(), S_OK);
    EXPECT_NE(target.GetD3DTexture(), nullptr);
    EXPECT_EQ(mng.Restore(), S_OK);
    target.Release();
}

TEST_F(ClientSceneLoading, AFullTableHandsTheNewSceneBack)
{
    kvtest::ErrorLogCapture capture;
    SLoadingMapInfo info;
    auto make = [&](DWORD id)
    {
        auto* scene = new CClientScene();
        scene->Init(nullptr, mng.GetTerrainPoolSet());
        EXPECT_EQ(scene->Build(mng.GetMapPoolPointer(), id, 0xFF, &info), S_OK);
        return scene;
    };
    ASSERT_EQ(mng.AttachLoadedScene(make(1), 0, nullptr, nullptr, 0xFFFFFFFFu, ENUM_ENTERROOM_FROM_MODE{}), S_OK);
    ASSERT_EQ(mng.AttachLoadedScene(make(2), 0, nullptr, nullptr, 0xFFFFFFFFu, ENUM_ENTERROOM_FROM_MODE{}), S_OK);
    // A third id finds no slot.
    SLoadingMapInfo farInfo;
    auto* other = new CClientScene();
    other->Init(nullptr, mng.GetTerrainPoolSet());
    WriteMap("gone.map", clientscenetest::MapBytes(4));
    ASSERT_EQ(other->Build(mng.GetMapPoolPointer(), 3, 0xFF, &farInfo), S_OK);
    other->SetWorkerIndex(5);  // no slot of the worker: the task frees it there
    EXPECT_EQ(mng.AttachLoadedScene(other, 0, nullptr, nullptr, 0xFFFFFFFFu, ENUM_ENTERROOM_FROM_MODE{}), E_FAIL);
    EXPECT_EQ(mng.FindSceneByID(3), nullptr);
    EXPECT_THAT(capture.Texts(), testing::Contains(testing::HasSubstr(
                                     "CClientSceneMng::AttachLoadedScene() ,CClientSceneMng 达到最大 scene数量")));
    ASSERT_TRUE(PumpIdle());
}

TEST(ClientSceneMngDiffuse, TheFrameBudgetTakesCostsUntilItIsSpent)
{
    CClientSceneMng mng;
    const DWORD saved = g_CfgMirvane.m_Graphic.dwMaxDiffuseUpdateCost;
    g_CfgMirvane.m_Graphic.dwMaxDiffuseUpdateCost = 20000;
    EXPECT_EQ(mng.IsCanUpdateDiffuseInfo(30000), 1);  // the first cost of a frame always passes
    EXPECT_EQ(mng.IsCanUpdateDiffuseInfo(1), 0);
    mng.ResetDiffuseUpdateCost();
    EXPECT_EQ(mng.IsCanUpdateDiffuseInfo(15000), 1);
    EXPECT_EQ(mng.IsCanUpdateDiffuseInfo(5000), 1);
    EXPECT_EQ(mng.IsCanUpdateDiffuseInfo(1), 0);
    g_CfgMirvane.m_Graphic.dwMaxDiffuseUpdateCost = saved;
}
}  // namespace

namespace
{
// The loading display: shown until the scene manager ends it.
class LoadingDisplay : public systest::TestChecker
{
public:
    int IsChangeRoomLoading() override { return shown; }
    HRESULT StopChangeRoomLoading() override
    {
        shown = 0;
        ++stops;
        return S_OK;
    }
    int shown = 1;
    int stops = 0;
};

using ClientSceneStreaming = ClientSceneLoading;

TEST_F(ClientSceneStreaming, APassStartsInsideTheMapAfterEnoughBlocks)
{
    const SConfigGame savedGame = g_CfgMirvane.m_Game;
    ASSERT_EQ(mng.PlayerEnterScene(2, 5.0f, 5.0f, ENUM_ENTERROOM_FROM_MODE{}), S_OK);
    ASSERT_TRUE(Pump([&] { return Scene(2) != nullptr; }));
    CClientScene* scene = Scene(2);
    systest::SceneRunModeScope crids(CODE_WORKMODE_CLIENT);
    systest::TestChecker checker;
    systest::TestSceneObj player;
    checker.SetCurrentPlayerCRID(CRTable_RegisterClientType(&player));
    ASSERT_EQ(checker.GetCurrentPlayer(), &player);
    struct Step
    {
        float x, z;
        int clipDist;
        int lastX, lastZ;  // the last clip block after the step
    };
    const Step steps[] = {
        {0.05f, 5.0f, 2, -1000, -1000},                          // x not above 0.1
        {0.0f, 9.0f, 2, -1000, -1000},                           // on the left edge
        {6.0f, 16.0f, 2, -1000, -1000},                          // on the top edge
        {6.0f, 9.0f, 2, 1, 2},          {10.0f, 9.0f, 2, 1, 2},  // one block: not enough
        {10.0f, 9.0f, 0, 2, 2},                                  // 0 reads as 1
        {10.0f, 13.0f, 1, 2, 3},
    };
    for (const Step& s : steps)
    {
        g_CfgMirvane.m_Game.g_ClipDistInBlocks = s.clipDist;
        player.SetPos(s.x, 0.0f, s.z, 0);
        scene->ClipSceneLogic();
        EXPECT_EQ(scene->GetLastClipX(), s.lastX) << s.x << "," << s.z;
        EXPECT_EQ(scene->GetLastClipZ(), s.lastZ) << s.x << "," << s.z;
    }
    CRTable_Unregister(&player);
    g_CfgMirvane.m_Game = savedGame;
}

TEST_F(ClientSceneStreaming, BlockWatersAreLookedUpByIdAndReported)
{
    WriteMap("far.map", clientscenetest::MapBytes(4, {{MAP_FILE_PART_MB, clientscenetest::BlockPart(4, {{6, 5}})}}));
    ASSERT_EQ(mng.PlayerEnterScene(2, 1.0f, 1.0f, ENUM_ENTERROOM_FROM_MODE{}), S_OK);
    ASSERT_TRUE(Pump([&] { return Scene(2) != nullptr; }));
    kvtest::ErrorLogCapture capture;
    CClientScene* scene = Scene(2);
    scene->AttachBlock(1, 0);  // water 255: none
    scene->AttachBlock(2, 1);  // water 5, and the scene has no water
    scene->AttachBlock(4, 0);  // past the map's columns: nothing
    EXPECT_THAT(capture.Texts(), testing::ElementsAre(testing::HasSubstr(
                                     "Error: Not find any Water,but water id(5) saved in MapBlockInit(2,1)")));
    ASSERT_NE(scene->GetTerrain()->FindBlock(2, 1), nullptr);
    EXPECT_EQ(scene->GetTerrain()->FindBlock(2, 1)->GetWaterInit(), nullptr);
    EXPECT_EQ(scene->GetTerrain()->FindBlock(2, 1)->GetTextureID(), 106u);
}

TEST_F(ClientSceneStreaming, AnOutOfFrustumEyeSeesBlocksThroughItsFixedCamera)
{
    CGameEye gameEye;
    mng.Release();
    ASSERT_EQ(mng.Build(2), S_OK);
    CGameEye* eye = mng.GetEye();
    ASSERT_EQ(eye, &gameEye);
    eye->SetViewingFrustumEx(1.2f, 4.0f / 3.0f, 0.5f, 300.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_EQ(mng.PlayerEnterScene(1, 10.0f, 12.0f, ENUM_ENTERROOM_FROM_MODE{}), S_OK);
    ASSERT_TRUE(Pump([&] { return Scene(1) != nullptr; }));
    CClientScene* scene = Scene(1);
    ASSERT_EQ(scene->GetEye(), eye);
    // The camera is kept looking down on the map, then the eye turns to the sky.
    const D3DXVECTOR3 above(16.0f, 60.0f, 16.0f), down(0.0f, -1.0f, 0.0f), up(0.0f, 1.0f, 0.0f),
        north(0.0f, 0.0f, 1.0f);
    eye->SetPos(&above, 0);
    eye->SetDirection(&down, &north, 0);
    eye->ApplyChange();
    scene->SetOutOfFrustumMode(1);
    eye->SetDirection(&up, &north, 0);
    eye->ApplyChange();
    CGameMap* map = scene->GetMap();
    const DWORD id = 3 * map->GetData().m_dwBlockCols + 4;
    for (const int fixed : {1, 0})
    {
        if (!fixed) scene->SetOutOfFrustumMode(0);
        map->SetMBVisible(id, 0);
        scene->AttachBlock(4, 3);
        EXPECT_EQ(map->IsMBVisible(id), fixed) << fixed;
    }
    mng.Release();
}

TEST_F(ClientSceneStreaming, EnteringASceneLeavesItsFogOfTheConfiguredType)
{
    const SConfigGraphic saved = g_CfgMirvane.m_Graphic;
    for (const int type : {SFogPara::FT_PIXEL, SFogPara::FT_VERTEX})
    {
        g_CfgMirvane.m_Graphic.r_FogType = type;
        ASSERT_EQ(mng.PlayerEnterScene(1, 10.0f, 12.0f, ENUM_ENTERROOM_FROM_MODE{}), S_OK);
        ASSERT_TRUE(Pump([&] { return Scene(1) != nullptr && mng.GetCurrentClientScene() == Scene(1); }));
        EXPECT_EQ(Scene(1)->GetFogPara()->nFogType, type);
    }
    g_CfgMirvane.m_Graphic = saved;
}

// Outlying blocks of one block each, out to 20 units; the clip rectangle reaches 4 units (one
// block) into a linked scene.
void UseOneBlockOutlyings()
{
    SConfigGraphic& g = g_CfgMirvane.m_Graphic;
    g.r_OutlyingEnable = 1;
    g.r_OutlyingBlockSizeRate = 1;
    g_CfgMirvane.m_UI.ui_VisibleRange = 20.0f;
    g.r_OutlyingMaxRange = 40.0f;
    g.r_OutlyingLinkRangeRate = 0.2f;
}

std::set<std::pair<int, int>> ExternRequests(const CDynamicTerrain* terrain)
{
    std::set<std::pair<int, int>> out;
    for (DWORD i = 0; i < terrain->GetNumExternOutlyingRequests(); ++i)
        out.emplace(terrain->GetExternOutlyingRequest(i)->x, terrain->GetExternOutlyingRequest(i)->z);
    return out;
}

TEST_F(ClientSceneStreaming, EachDirectLinkOnASideWidensTheOutlyingRectangleOnce)
{
    const SSystemConfig saved = g_CfgMirvane;
    g_CfgMirvane.m_Graphic.r_SceneClipRange = 3.0f;
    UseOneBlockOutlyings();
    ASSERT_EQ(mng.PlayerEnterScene(5, 6.0f, 6.0f, ENUM_ENTERROOM_FROM_MODE{}), S_OK);
    ASSERT_TRUE(Pump([&] { return Scene(5) != nullptr; }));
    CClientScene* scene = Scene(5);
    std::list<SMapLinkInfoEx*>& links = scene->GetMapLinkMng()->GetValidDirectLinkInfoList();
    ASSERT_EQ(links.size(), 2u);
    // The rows of outlying cells east of the map (x 32 on) within 20 units of (30, 14).
    auto columns = [&](std::initializer_list<int> xs)
    {
        std::set<std::pair<int, int>> out;
        for (int x : xs)
            for (int z = 0; z < 8; ++z) out.emplace(x, z);
        return out;
    };
    // Neither linked scene is loaded: every cell the rectangle lets in stays requested.
    scene->ForceClipScene(30.0f, 14.0f, 1.0f);
    EXPECT_EQ(ExternRequests(scene->GetTerrain()), columns({8, 9}));
    SMapLinkInfoEx* second = links.back();
    links.pop_back();
    scene->ForceClipScene(30.0f, 14.0f, 1.0f);
    EXPECT_EQ(ExternRequests(scene->GetTerrain()), columns({8}));
    links.push_back(second);
    // Farther than the reach from the east edge the rectangle is the map's.
    scene->ForceClipScene(14.0f, 14.0f, 1.0f);
    EXPECT_TRUE(ExternRequests(scene->GetTerrain()).empty());
    EXPECT_EQ(Scene(2), nullptr);
    EXPECT_EQ(Scene(6), nullptr);
    g_CfgMirvane = saved;
}

TEST_F(ClientSceneStreaming, ExternOutlyingHeightsComeFromTheLoadedNeighbour)
{
    // The far map's vertex (x, z) stands at 1000 + 20·x + z.
    constexpr int kCols = 17;
    kvtest::Bytes heights;
    for (int z = 0; z < kCols; ++z)
        for (int x = 0; x < kCols; ++x) heights.u16(static_cast<uint16_t>(1000 + 20 * x + z));
    WriteMap("far.map", clientscenetest::MapBytes(
                            4, {{MAP_FILE_PART_LINK, maptest::LinkPart({maptest::LinkRecord(5, 0, 2)}).vec()},
                                {MAP_FILE_PART_ALTITUDE, heights.vec()}}));
    const SSystemConfig saved = g_CfgMirvane;
    UseOneBlockOutlyings();
    ASSERT_EQ(mng.PlayerEnterScene(1, 20.0f, 12.0f, ENUM_ENTERROOM_FROM_MODE{}), S_OK);
    ASSERT_TRUE(Pump([&] { return Scene(1) && Scene(2); }));
    ASSERT_TRUE(PumpIdle());
    CClientScene* here = Scene(1);
    here->ForceClipScene(30.0f, 6.0f, 1.0f);
    const CDynamicTerrain* terrain = here->GetTerrain();
    auto height = [](int x, int z) { return static_cast<float>(1000 + 20 * x + z) * 0.005f - 12.0f; };
    // Column 8 of the current map's cells is column 0 of the far map; rows 0-3 lie on it.
    for (int z = 0; z < 4; ++z)
    {
        const CDTOutlyingBlock* block = terrain->FindOutlyingBlock(8, z);
        ASSERT_NE(block, nullptr) << z;
        EXPECT_EQ(block->IsExtern(), 1);
        const float* h = block->GetInit().fHeights;
        const int vz = 4 * z;
        EXPECT_FLOAT_EQ(h[0], height(0, vz)) << z;
        EXPECT_FLOAT_EQ(h[1], height(0, vz + 4)) << z;
        EXPECT_FLOAT_EQ(h[2], height(4, vz + 4)) << z;
        EXPECT_FLOAT_EQ(h[3], height(4, vz)) << z;
    }
    // Rows past the far map find no link: asked for, never answered.
    EXPECT_EQ(terrain->FindOutlyingBlock(8, 4), nullptr);
    EXPECT_EQ(ExternRequests(terrain), (std::set<std::pair<int, int>>{{8, 4}, {8, 5}}));
    g_CfgMirvane = saved;
}

TEST_F(ClientSceneStreaming, ANeighbourWestAndSouthOfTheOriginIsPlacedByItsNegativeEdges)
{
    const SSystemConfig saved = g_CfgMirvane;
    g_CfgMirvane.m_Graphic.r_SceneClipRange = 6.0f;
    ASSERT_EQ(mng.PlayerEnterScene(7, 2.0f, 2.0f, ENUM_ENTERROOM_FROM_MODE{}), S_OK);
    ASSERT_TRUE(Pump([&] { return Scene(7) && Scene(8); }));
    ASSERT_TRUE(PumpIdle());
    CClientScene* edge = Scene(7);
    CClientScene* west = Scene(8);
    EXPECT_EQ(mng.GetCurrentClientScene(), edge);
    EXPECT_EQ(west->GetRemoteOffsetX(), -16.0f);
    EXPECT_EQ(west->GetRemoteOffsetZ(), -8.0f);
    EXPECT_EQ(west->GetMBRemoteOffsetX(), -4);
    EXPECT_EQ(west->GetMBRemoteOffsetZ(), -2);
    // The circle of 6 around (2, 2) asks for three blocks west of x 0: the one task built the
    // west map with them as its blocks (3, 1) to (3, 3).
    for (int z = -1; z <= 1; ++z) EXPECT_NE(edge->GetTerrain()->FindBlock(-1, z), nullptr) << z;
    EXPECT_EQ(edge->GetTerrain()->FindBlock(-2, 0), nullptr);
    // South of the map but east of the link's rectangle: no link takes it.
    EXPECT_EQ(edge->GetTerrain()->FindBlock(0, -1), nullptr);
    g_CfgMirvane = saved;
}

TEST_F(ClientSceneStreaming, InLoadingModeEveryResultIsDealtInOneCall)
{
    LoadingDisplay display;
    for (int i = 0; i < 12; ++i)
        mng.GetLoadingWorker()->PushTask(CSceneLoadingWorker::NewTask(SCENE_WORKER_TASK_SET_USE_WEAPON_STATE), 0);
    mng.GetLoadingWorker()->SubmitTask();
    for (const DWORD start = GetTickCount();
         mng.GetLoadingWorker()->GetNumSharedResults() < 12 && GetTickCount() - start < 20000;)
        Sleep(5);
    ASSERT_EQ(mng.GetLoadingWorker()->GetNumSharedResults(), 12u);
    mng.DealWithLoadResult();
    EXPECT_EQ(mng.GetLoadingWorker()->GetNumSharedResults(), 0u);
    EXPECT_EQ(mng.IsResultRemain(), 0);

    // A failed build ends the loading display.
    auto* build = CSceneLoadingWorker::NewTaskOf<SBuildMapTask>(SCENE_WORKER_TASK_BUILD_MAP);
    build->m_pScene = new CClientScene();
    mng.DealWithLoadResult(build);
    CSceneLoadingWorker::DeleteTask(build);
    EXPECT_EQ(display.stops, 1);
}
TEST_F(ClientSceneStreaming, AnIdleWorkerIsNotWaitedForAndItsResultsAreStillTaken)
{
    const SConfigGame savedGame = g_CfgMirvane.m_Game;
    // Waited for, this would outlast the bounds below by far.
    g_CfgMirvane.m_Game.g_WaitforTimeLoading = 120000;
    LoadingDisplay display;
    CSceneLoadingWorker* worker = mng.GetLoadingWorker();
    ASSERT_EQ(worker->GetNumUnfinished(), 0u);
    DWORD start = GetTickCount();
    mng.DealWithLoadResult();
    EXPECT_LT(GetTickCount() - start, 60000u);

    for (int i = 0; i < 3; ++i)
        worker->PushTask(CSceneLoadingWorker::NewTask(SCENE_WORKER_TASK_SET_USE_WEAPON_STATE), 0);
    worker->SubmitTask();
    for (start = GetTickCount(); worker->GetNumUnfinished() > 0 && GetTickCount() - start < 20000;) Sleep(5);
    ASSERT_EQ(worker->GetNumUnfinished(), 0u);
    ASSERT_EQ(worker->GetNumSharedResults(), 3u);
    start = GetTickCount();
    mng.DealWithLoadResult();
    EXPECT_EQ(worker->GetNumSharedResults(), 0u);
    EXPECT_LT(GetTickCount() - start, 60000u);
    g_CfgMirvane.m_Game = savedGame;
}
}  // namespace

namespace
{
TEST(ClientSceneMngTime, TheDayFollowsTheServerUnlessShadowsAreOff)
{
    const SConfigGraphic saved = g_CfgMirvane.m_Graphic;
    systest::SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    CClientSceneMng mng;
    mng.GetDayTimer().Start(86400.0f, 1);
    g_CfgMirvane.m_Graphic.r_ShadowLevel = 1;
    g_CfgMirvane.m_Graphic.r_DayStartTime = 14400.0f;
    struct Case
    {
        float time, speed, dayStart;
        float expectTime, expectSpeed, expectDayStart;
    };
    const Case cases[] = {
        {3600.0f, 2.0f, 20000.0f, 3600.0f, 2.0f, 20000.0f},
        {-5.0f, -1.0f, 39600.0f, 0.0f, 1.0f, 20000.0f},  // 39600 and above leave the start
        {100.0f, 1.0f, 0.001f, 100.0f, 1.0f, 20000.0f},
    };
    for (const Case& c : cases)
    {
        mng.UpdateTime(c.time, c.speed, 0, c.dayStart);
        float t = 0, s = 0;
        int w = 0;
        mng.GetTime(t, s, w);
        EXPECT_EQ(t, c.expectTime);
        EXPECT_EQ(s, c.expectSpeed);
        EXPECT_EQ(w, 1);
        EXPECT_EQ(mng.GetWeatherOn(), 0);
        EXPECT_EQ(g_CfgMirvane.m_Graphic.r_DayStartTime, c.expectDayStart);
    }
    // Without shadows the day stands at noon with the weather on.
    g_CfgMirvane.m_Graphic.r_ShadowLevel = 0;
    mng.UpdateTime(3600.0f, 2.0f, 0, 0.0f);
    EXPECT_EQ(mng.GetWeatherOn(), 1);
    EXPECT_EQ(mng.GetDayTimer().GetCurrent(), 43200.0f);
    mng.SetDayNightChangeSpeed(1);
    EXPECT_FLOAT_EQ(mng.GetDayTimer().GetSpeed(), 0.0001f);
    mng.SetDayNightChangeSpeed(3);
    EXPECT_EQ(mng.GetDayTimer().GetSpeed(), 3.0f);
    g_CfgMirvane.m_Graphic = saved;
}

TEST(ClientSceneMngTime, TheWeatherSwitchDrivesTheGodAndTheSky)
{
    const SConfigGraphic saved = g_CfgMirvane.m_Graphic;
    systest::SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    CClientSceneMng mng;
    CGod god;
    mng.GetDayTimer().Start(86400.0f, 1);
    g_CfgMirvane.m_Graphic.r_ShadowLevel = 1;
    g_CfgMirvane.m_Graphic.r_WeatherControl = 1;

    // Weather off: the god is told to rain (command 5120, kind 1) and the sky turns bad.
    mng.UpdateTime(3600.0f, 1.0f, 0, 0.0f);
    EXPECT_EQ(god.GetWeather(), CGod::kWeatherRain);
    EXPECT_FLOAT_EQ(god.GetRainStrength(), 150.0f);
    // Weather on: the rain ends.
    mng.UpdateTime(3600.0f, 1.0f, 1, 0.0f);
    EXPECT_EQ(god.GetWeather(), CGod::kWeatherNone);
    // Without weather control the god is left alone.
    g_CfgMirvane.m_Graphic.r_WeatherControl = 0;
    mng.UpdateTime(3600.0f, 1.0f, 0, 0.0f);
    EXPECT_EQ(god.GetWeather(), CGod::kWeatherNone);

    // GetTime reports bad weather while the sky is somber.
    float t = 0, s = 0;
    int w = 1;
    mng.GetSkyPlane().SetSomber(1);
    mng.GetTime(t, s, w);
    EXPECT_EQ(w, 0);
    mng.GetSkyPlane().SetSomber(0);
    mng.GetTime(t, s, w);
    EXPECT_EQ(w, 1);
    g_CfgMirvane.m_Graphic = saved;
}
}  // namespace

namespace
{
TEST(ClientSceneMngPools, ShrinkingHalvesOnlyThePoolsPastTheirLimits)
{
    CClientSceneMng mng;
    STerrainPool& pools = *mng.GetTerrainPoolSet();
    pools.m_NodePool.ResetLength(1025);
    pools.m_BlockPool.ResetLength(100);
    pools.m_BlockInfoPool.ResetLength(2049);
    pools.m_OutlyingBlockPool.ResetLength(2048);
    const SMapPoolPointer* maps = mng.GetMapPoolPointer();
    maps->pMBChainPool->ResetLength(10);
    maps->pBTNodePool->ResetLength(10);
    maps->pBTLeafPool->ResetLength(10);
    mng.ShrinkPool(0);
    // The map pools are emptied whatever their length.
    EXPECT_EQ(maps->pMBChainPool->GetLength(), 0u);
    EXPECT_EQ(maps->pBTNodePool->GetLength(), 0u);
    EXPECT_EQ(maps->pBTLeafPool->GetLength(), 0u);
    EXPECT_EQ(pools.m_NodePool.GetLength(), 512u);
    EXPECT_EQ(pools.m_BlockPool.GetLength(), 100u);
    EXPECT_EQ(pools.m_BlockInfoPool.GetLength(), 1024u);
    EXPECT_EQ(pools.m_OutlyingBlockPool.GetLength(), 2048u);
    mng.ShrinkPool(1);
    EXPECT_EQ(pools.m_NodePool.GetLength(), 0u);
    EXPECT_EQ(pools.m_OutlyingBlockPool.GetLength(), 0u);
}
}  // namespace

TEST(ClientSceneMngRender, ShadowTargetsAreDrawnOncePerQuarterLogicFrameWithTheDevicePutBack)
{
    kvtest::HeadlessVantor vantor;
    const SSystemConfig saved = g_CfgMirvane;
    g_CfgMirvane.m_Graphic.r_ShadowLevel = 1;
    g_CfgMirvane.m_Graphic.r_RenderUnit = 1;
    CClientSceneMng mng;
    EXPECT_EQ(mng.RenderShadowStep(), 0);  // no clock: never
    EXPECT_EQ(mng.RenderWaterStep(), 0);   // no current scene
    {
        CGameClock clock;
        clock.StartAppClock(1);
        Sleep(20);
        clock.Run();
        IDirect3DDevice8* d = vantor.Device();
        D3DXMATRIX view;
        D3DXMatrixTranslation(&view, 1.0f, 2.0f, 3.0f);
        d->SetTransform(D3DTS_VIEW, &view);
        const D3DVIEWPORT8 small{4, 4, 100, 50, 0.0f, 1.0f};
        d->SetViewport(&small);
        EXPECT_EQ(mng.RenderShadowStep(), 1);
        EXPECT_EQ(mng.RenderShadowStep(), 0);  // the clock has not moved
        D3DMATRIX back{};
        d->GetTransform(D3DTS_VIEW, &back);
        EXPECT_EQ(std::memcmp(&back, &view, sizeof back), 0);
        D3DVIEWPORT8 vp{};
        d->GetViewport(&vp);
        EXPECT_EQ(vp.Width, 100u);
        EXPECT_EQ(vp.Y, 4u);
        Sleep(20);
        clock.Run();
        g_CfgMirvane.m_Graphic.r_ShadowLevel = 0;
        EXPECT_EQ(mng.RenderShadowStep(), 0);
        g_CfgMirvane.m_Graphic.r_ShadowLevel = 1;
        EXPECT_EQ(mng.RenderShadowStep(), 1);
    }
    g_CfgMirvane = saved;
}
