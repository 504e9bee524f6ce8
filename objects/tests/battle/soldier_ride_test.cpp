// Riding: the split ride change through the loading worker, the immediate change, leaving the
// dismount state, ride equipment shapes, the ride pitch and walking before running.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "base/packs/PackHeader.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PlayerData.h"
#include "recording_plates.h"
#include "ride_sound_rows.h"
#include "rules/data/schemas/ItemTables.h"
#include "sorrel/SorrelStream.h"
#include "system/actor/ActorFigure.h"
#include "system/actor/ActorLib.h"
#include "system/actor/ActorSkeleton.h"
#include "system/actor/AttackPlayer.h"
#include "system/actor/RideAttackPlayer.h"
#include "system/command/ClientActorLoadMng.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysMessage.h"
#include "system/env/RandIntBetween.h"
#include "system/scene/SceneMng.h"
#include "system/scene/loading/SceneLoadingWorker.h"
#include "system/tests/actor/actor_files.h"
#include "system/tests/input/test_checker.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/record_bytes.h"
#include "testing/base/table_load.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "vantor_fixtures/SkeletonFixture.h"
#include "win32/crt.h"

namespace
{
using objtest::World;
using testing::HasSubstr;

constexpr DWORD kRideID = 42;
constexpr int kRideProfession = 2;

class RideSoldier : public CSoldier
{
public:
    using CSoldier::m_bPlayerRunning;
    using CSoldier::m_fIdleSoundCountdown;
    using CSoldier::m_nRideState;
    using CSoldier::SetPlayerObj;
    int GetProfession() const override { return kRideProfession; }
    HRESULT ChangeActor(DWORD id) override
    {
        actors.push_back(id);
        return 0;
    }
    using CSceneObj::DeleteAttackPlayer;
    void GivePlayer() { m_pAttackPlayer = new CAttackPlayer; }
    void DropPlayer()
    {
        delete m_pAttackPlayer;
        m_pAttackPlayer = nullptr;
    }
    void SetMovingForTest(int on) { m_nDynamicState = on ? 1 : 0; }
    // Every animation slot plays on the attack player, the dismount's among them.
    uint8_t GetNumMeshs() const override { return m_bAnimated ? kRideTestSlots : CSoldier::GetNumMeshs(); }
    void GiveAnimations()
    {
        delete[] m_pAniType;
        m_pAniType = new ENUM_ANI_TYPE[kRideTestSlots];
        std::fill(m_pAniType, m_pAniType + kRideTestSlots, static_cast<ENUM_ANI_TYPE>(1));
        m_bAnimated = true;
        GivePlayer();
    }
    std::vector<DWORD> actors;

private:
    static constexpr uint8_t kRideTestSlots = 200;
    bool m_bAnimated = false;
};

// The ride row: rider actor (profession + 1) 700, mount figure (profession + 7) 800, the
// mount's default skins 13..20 as 1300 + column.
std::string RideRows()
{
    std::map<int, std::string> cells{
        {0, std::to_string(kRideID)}, {kRideProfession + 1, "700"}, {kRideProfession + 7, "800"}, {26, "-1"}};
    for (int col = 13; col <= 20; ++col) cells[col] = std::to_string(1300 + col);
    return kvtest::TableRow(27, cells);
}

std::vector<std::vector<int>> g_rideMessages;
int RecordRideMessage(int msg, int p1, int p2, int p3, const void*, int, const void*)
{
    g_rideMessages.push_back({msg, p1, p2, p3});
    return 0;
}

// The system messages queued since the last call: id and three parameters.
std::vector<std::vector<int>> DrainRideSysMessages()
{
    std::vector<std::vector<int>> out;
    while (BYTE* raw = g_SysMsgQueue.GetPointer())
    {
        HPACK_CLIENT_HEADER header;
        std::memcpy(&header, raw, sizeof(header));
        out.push_back({header.wPara[0], header.wPara[1], header.wPara[2], header.wPara[3]});
        DestroyHPack(reinterpret_cast<char*>(raw), 1);
    }
    return out;
}

// The program in its game module, so that system messages leave.
class RideGameModule : public CModuleMng
{
public:
    RideGameModule() { ChangeModuleState(MODULE_GAME); }
    CModule* GetModule(ENUM_MODULE_STATE) override { return nullptr; }
};

// A client world with the scene manager's worker (its thread not started), the ride table
// and the local player's data.
class RideTest : public testing::Test
{
protected:
    RideTest() : m_rides(g_RideItemExtraAttribTable, RideRows())
    {
        g_rideMessages.clear();
        m_data.SetMsgCallBackFunc(&RecordRideMessage);
        m_world.Place(&m_soldier, 5.5f, 5.5f);
        m_checker.SetCurrentPlayerCRID(m_soldier.GetCRID());
        m_soldier.SetRideExcelID(kRideID);
        DrainRideSysMessages();
    }
    ~RideTest() override
    {
        while (CSceneLoadingWorker::TaskPtr task = Worker()->PopTask()) CSceneLoadingWorker::ReleaseTask(task.get());
        GetClientRideLoadMng().RemoveLoadInfo(m_soldier.GetCRID());
        m_soldier.DropPlayer();
        DrainRideSysMessages();
    }
    CSceneLoadingWorker* Worker() { return m_scenes.GetLoadingWorker(); }

    CSceneMng m_scenes;
    World m_world{4, CODE_WORKMODE_CLIENT};
    RideGameModule m_module;  // after the world: the world's clock is the game clock
    systest::TestChecker m_checker;
    CPlayerData m_data;
    kvtest::ScopedTableLoad<CRideItemExtraAttribTable> m_rides;
    RideSoldier m_soldier;
};

TEST_F(RideTest, SplitMountLoadsOnTheWorkerOnceAndAppliesAnIncompleteResult)
{
    kvtest::ErrorLogCapture log;
    m_soldier.SetMultiThreadLoad(1);
    m_soldier.GivePlayer();

    // The request: a record for the CRID and one load task, handed over at once.
    m_soldier.SetRideState(1, 0);
    CRideLoadInfo* record = GetClientRideLoadMng().FindLoadInfo(m_soldier.GetCRID());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(Worker()->GetNumSharedTasks(), 1u);
    EXPECT_EQ(Worker()->GetNumPendingTasks(), 0u);
    EXPECT_EQ(m_soldier.m_nRideState, 0);

    // A second request while the load is pending does nothing.
    m_soldier.SetRideState(1, 0);
    EXPECT_EQ(Worker()->GetNumQueued(), 1u);

    CSceneLoadingWorker::TaskPtr task = Worker()->PopTask();
    ASSERT_NE(task, nullptr);
    ASSERT_EQ(task->GetTaskType(), SCENE_WORKER_TASK_LOAD_RIDE_PLAYER);
    auto* load = static_cast<SLoadRideAttackPlayerTask*>(task.get());
    EXPECT_EQ(load->m_Key, m_soldier.GetCRID());
    EXPECT_EQ(load->m_dwActorID, 700u);
    EXPECT_EQ(load->m_dwRideFigureID, 800u);
    for (int pos = 0; pos < 7; ++pos) EXPECT_EQ(load->m_dwRideSkinSetID[pos], 1313u + pos) << pos;
    EXPECT_EQ(load->m_dwRideSkinSetID[7], 0xFFFFFFFFu);
    EXPECT_EQ(load->m_dwRideSkinSetID[8], 0xFFFFFFFFu);
    task.reset();
    EXPECT_TRUE(g_rideMessages.empty());

    // The completion call with only the rider loaded: logged, the rider's player freed through
    // a release task that does not wake the worker, the record dropped, riding without a mount.
    record->m_nLoadState = 1;
    record->m_pAttackPlayer = new CAttackPlayer;
    m_soldier.SetRideState(1, 0);
    EXPECT_EQ(m_soldier.m_nRideState, 1);
    EXPECT_EQ(GetClientRideLoadMng().FindLoadInfo(m_soldier.GetCRID()), nullptr);
    EXPECT_EQ(Worker()->GetNumPendingTasks(), 1u);
    EXPECT_EQ(Worker()->GetNumSharedTasks(), 0u);
    task = Worker()->PopTask();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetTaskType(), SCENE_WORKER_TASK_RELEASE_RIDE_PLAYER);
    EXPECT_NE(static_cast<SUnloadRideAttackPlayerTask*>(task.get())->m_pAttackPlayer, nullptr);
    CSceneLoadingWorker::ReleaseTask(task.get());
    EXPECT_EQ(g_rideMessages, (std::vector<std::vector<int>>{{13380, 1, 0xFFFF, 0xFFFF}}));
    ASSERT_EQ(log.Texts().size(), 1u);
    EXPECT_THAT(log.Texts()[0],
                HasSubstr("pRideLoadInfo->m_pAttackPlayer = 1, pRideLoadInfo->m_pRideAttackPlayer = 0"));
    EXPECT_EQ(m_soldier.GetKeptActorID(), m_soldier.GetSafeAttrib()->m_dwID);

    // Dismounting asks the worker for the on-foot actor.
    m_soldier.SetRideState(0, 0);
    task = Worker()->PopTask();
    ASSERT_NE(task, nullptr);
    ASSERT_EQ(task->GetTaskType(), SCENE_WORKER_TASK_LOAD_RIDE_PLAYER);
    EXPECT_EQ(static_cast<SLoadRideAttackPlayerTask*>(task.get())->m_dwActorID, m_soldier.GetKeptActorID());
    EXPECT_EQ(static_cast<SLoadRideAttackPlayerTask*>(task.get())->m_dwRideFigureID, 0xFFFFFFFFu);
    EXPECT_EQ(m_soldier.m_nRideState, 1);

    // Its completion: on foot again, the actor back, the program told.
    GetClientRideLoadMng().FindLoadInfo(m_soldier.GetCRID())->m_nLoadState = 1;
    m_soldier.SetRideState(0, 0);
    EXPECT_EQ(m_soldier.m_nRideState, 0);
    EXPECT_EQ(m_soldier.actors, (std::vector<DWORD>{m_soldier.GetKeptActorID()}));
    EXPECT_EQ(GetClientRideLoadMng().FindLoadInfo(m_soldier.GetCRID()), nullptr);
    EXPECT_EQ(DrainRideSysMessages(), (std::vector<std::vector<int>>{{4322, 2, 0xFFFF, 0xFFFF}}));
    EXPECT_EQ(g_rideMessages.back(), (std::vector<int>{13380, 0, 0xFFFF, 0xFFFF}));
}

// A figure library holding the mount's figure 800 (skeleton 6) and the skeleton library.
class MountFigures
{
public:
    static constexpr DWORD kMountFigure = 800;

    MountFigures()
    {
        std::filesystem::create_directories(dir.File("in"));
        const std::string figures = dir.File("ActorFigure.idx"), skeletonIdx = dir.File("Skeleton.idx");
        {
            CActorFigureLib writer;
            EXPECT_EQ(writer.Create(figures.c_str(), "ActorFigure", 0), S_OK);
            CActorFigure figure;
            figure.SetSkeletonID(6);
            const std::vector<uint8_t> bytes = kvtest::Store([&](CBXArchive& ar) { return figure.Serialize(ar, 1); });
            DWORD id = 0;
            EXPECT_EQ(writer.Import(dir.WriteFile("in/Horse.fig", std::string(bytes.begin(), bytes.end())).c_str(), &id,
                                    kMountFigure),
                      S_OK);
            CSkeletonMng skeletonWriter;
            EXPECT_EQ(skeletonWriter.Create(skeletonIdx.c_str(), "Skeleton", 0), S_OK);
            EXPECT_EQ(skeletonWriter.Import(vfix::WriteSkeleton(dir.File("in")).c_str(), &id, 6), S_OK);
        }
        lib = std::make_unique<CActorFigureLib>();
        EXPECT_EQ(lib->Load(figures.c_str(), 0, 1, 1), S_OK);
        EXPECT_EQ(skeletons.Load(skeletonIdx.c_str(), 0, 1, 0, 0), S_OK);
    }

    kvtest::TempDir dir;
    std::unique_ptr<CActorFigureLib> lib;
    CSkeletonMng skeletons;
};

// The mount is built from its figure, the figure taking the ride row's default skins that
// then dress the mount; a worker-loaded mount comes from the record with the record's skins.
TEST_F(RideTest, TheMountIsBuiltFromItsFigureOrTakenFromTheWorkersRecord)
{
    kvtest::HeadlessVantor vantor;
    MountFigures files;
    EXPECT_EQ(m_soldier.CreateRideAttackPlayer(77, vantor.Device()), E_FAIL);  // no such figure
    EXPECT_EQ(m_soldier.GetOwnRideAttackPlayer(), nullptr);
    ASSERT_EQ(m_soldier.CreateRideAttackPlayer(MountFigures::kMountFigure, vantor.Device()), 0);
    CRideAttackPlayer* mount = m_soldier.GetOwnRideAttackPlayer();
    ASSERT_NE(mount, nullptr);
    EXPECT_EQ(mount->GetOwner(), &m_soldier);
    EXPECT_NE(mount->GetActorSkeleton(), nullptr);
    const CActorFigure* figure = files.lib->GetActorFigure(MountFigures::kMountFigure);
    EXPECT_EQ(mount->GetActorFigure(), figure);
    for (DWORD pos = 0; pos < 8; ++pos)
    {
        EXPECT_EQ(figure->GetDefaultSkinSetID(pos), 1313u + pos) << pos;
        EXPECT_EQ(mount->GetSkinSetID(pos), 1313u + pos) << pos;
    }
    EXPECT_EQ(mount->GetNumBindEffect(), 0u);  // the row names no effect actor

    // Drawn while riding, in the rider's shadow colour; the effect hooks draw it too.
    m_soldier.GivePlayer();
    m_soldier.GetAttackPlayer()->SetCurShadowColor(0x80402010u);
    mount->SetCurShadowColor(1);
    EXPECT_EQ(m_soldier.Render(vantor.Device()), S_OK);
    EXPECT_EQ(mount->GetCurShadowColor(), 1u);  // on foot: not drawn
    m_soldier.m_nRideState = 1;
    for (int highlight : {0, 1})
    {
        m_soldier.SetHighLight(highlight);
        mount->SetCurShadowColor(1);
        EXPECT_EQ(m_soldier.Render(vantor.Device()), S_OK);
        EXPECT_EQ(mount->GetCurShadowColor(), 0x80402010u) << highlight;
    }
    EXPECT_EQ(m_soldier.RenderEffect(vantor.Device()), S_OK);
    EXPECT_EQ(m_soldier.RenderTressEffect(vantor.Device()), S_OK);
    m_soldier.m_nRideState = 0;
    m_soldier.DropPlayer();
    m_soldier.DeleteRideAttackPlayer();
    EXPECT_EQ(m_soldier.GetOwnRideAttackPlayer(), nullptr);

    // From the worker: the prepared player and its skin records; no record, no mount.
    m_soldier.SetMultiThreadLoad(1);
    CRideLoadMng& loads = GetClientRideLoadMng();
    const DWORD savedLast = loads.m_dwLastCRID;
    loads.m_dwLastCRID = m_soldier.GetCRID();
    EXPECT_EQ(m_soldier.CreateRideAttackPlayer(MountFigures::kMountFigure, vantor.Device()), E_FAIL);
    auto* prepared = new CRideAttackPlayer;
    CRideLoadInfo info;
    info.m_pRideAttackPlayer = prepared;
    for (int pos = 0; pos < CRideLoadInfo::kNumRideSkinSlots; ++pos) info.m_dwRideSkinSetID[pos] = 40u + pos;
    CRideLoadInfo* record = loads.AddLoadInfo(m_soldier.GetCRID(), info);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(m_soldier.CreateRideAttackPlayer(MountFigures::kMountFigure, vantor.Device()), 0);
    EXPECT_EQ(m_soldier.GetOwnRideAttackPlayer(), prepared);
    EXPECT_EQ(record->m_pRideAttackPlayer, nullptr);
    EXPECT_EQ(prepared->GetOwner(), &m_soldier);
    for (DWORD pos = 0; pos < 9; ++pos) EXPECT_EQ(prepared->GetSkinSetID(pos), 40u + pos) << pos;
    loads.RemoveLoadInfo(m_soldier.GetCRID());
    loads.m_dwLastCRID = savedLast;

    // Handed back to the worker, not deleted here.
    m_soldier.DeleteRideAttackPlayer();
    EXPECT_EQ(m_soldier.GetOwnRideAttackPlayer(), nullptr);
    CSceneLoadingWorker::TaskPtr task = Worker()->PopTask();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetTaskType(), SCENE_WORKER_TASK_RELEASE_RIDE_PLAYER);
    CSceneLoadingWorker::ReleaseTask(task.get());
    m_soldier.SetMultiThreadLoad(0);
}

// A changed actor gets the new description's player, which keeps the old one's dress, hair,
// face, root and shadow; a ride record left over goes back through the worker.
TEST_F(RideTest, AChangedActorKeepsTheLookOfTheOldPlayer)
{
    kvtest::HeadlessVantor vantor;
    MountFigures files;
    kvtest::TempDir dir;
    const std::string idx =
        systest::WriteActorLib(dir, {{"Rider.ini", 1100}, {"Knight.ini", 1100}}, 1, MountFigures::kMountFigure);
    CActorLib actors;
    ASSERT_EQ(actors.Load(idx.c_str(), 0, 1, 1, 0), S_OK);
    for (DWORD id : {1u, 2u})
    {
        SActorAttrib* attrib = actors.GetSafeActorAttrib(id);
        ASSERT_NE(attrib, CActorLib::GetDefaultAttib());
        attrib->m_byNumMeshs = 1;  // one skeleton-animated part
        attrib->SetAniType(0, static_cast<ENUM_ANI_TYPE>(1));
    }
    EXPECT_EQ(m_soldier.CSoldier::ChangeActor(0xFFFFFFFFu), E_FAIL);

    ASSERT_EQ(m_soldier.CSoldier::ChangeActor(1), 0);  // no old player: just the new one
    CAttackPlayer* first = m_soldier.GetAttackPlayer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(m_soldier.GetActorID(), 1u);
    first->SetHairID(5);
    first->SetFaceID(6);
    first->SetSkinSetID(3, 33, 0);
    first->SetCurShadowColor(0x11223344u);
    first->SetDestShadow(0x55667788u);
    D3DXMATRIX root;
    D3DXMatrixTranslation(&root, 1.0f, 2.0f, 3.0f);
    first->SetRootMatrix(&root);
    CRideLoadInfo left;
    left.m_pRideAttackPlayer = new CRideAttackPlayer;
    ASSERT_NE(GetClientRideLoadMng().AddLoadInfo(m_soldier.GetCRID(), left), nullptr);

    ASSERT_EQ(m_soldier.CSoldier::ChangeActor(2), 0);
    CAttackPlayer* second = m_soldier.GetAttackPlayer();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(m_soldier.GetActorID(), 2u);
    EXPECT_EQ(second->GetHairID(), 5u);
    EXPECT_EQ(second->GetFaceID(), 6u);
    EXPECT_EQ(second->GetSkinSetID(3), 33u);
    EXPECT_EQ(second->GetCurShadowColor(), 0x11223344u);
    EXPECT_EQ(second->GetDestShadow(), 0x55667788u);
    EXPECT_FLOAT_EQ(second->GetRootMatrix()->_42, 2.0f);
    EXPECT_EQ(GetClientRideLoadMng().m_dwLastCRID, m_soldier.GetCRID());
    EXPECT_EQ(GetClientRideLoadMng().FindLoadInfo(m_soldier.GetCRID()), nullptr);
    CSceneLoadingWorker::TaskPtr task = Worker()->PopTask();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetTaskType(), SCENE_WORKER_TASK_RELEASE_RIDE_PLAYER);
    CSceneLoadingWorker::ReleaseTask(task.get());

    m_soldier.DeleteAttackPlayer();
    m_soldier.SetAttrib(nullptr);
}

TEST_F(RideTest, ImmediateChangeAndTheDismountState)
{
    kvtest::ErrorLogCapture log;
    // Without a device the mount's player cannot be made: logged, the state already stored.
    m_soldier.SetRideState(1, 0);
    EXPECT_EQ(m_soldier.m_nRideState, 1);
    EXPECT_EQ(m_soldier.GetOwnRideAttackPlayer(), nullptr);
    ASSERT_EQ(log.Texts().size(), 1u);
    EXPECT_THAT(log.Texts()[0], HasSubstr("(dwRideActorFigureID = 800)"));
    EXPECT_EQ(g_rideMessages, (std::vector<std::vector<int>>{{13380, 1, 0xFFFF, 0xFFFF}}));
    EXPECT_TRUE(m_soldier.actors.empty());

    // The same state again does nothing.
    m_soldier.SetRideState(1, 0);
    EXPECT_EQ(g_rideMessages.size(), 1u);

    // Dismounting with action: state 18 holds the rider's actor until it is left.
    m_soldier.GiveAnimations();
    m_soldier.SetRideState(0, 1);
    EXPECT_EQ(m_soldier.GetBattleUnitState(), BUS_DISMOUNT);
    EXPECT_EQ(m_soldier.GetRideState(), 1);
    EXPECT_TRUE(m_soldier.actors.empty());
    EXPECT_TRUE(DrainRideSysMessages().empty());
    m_soldier.SetBattleUnitState(BUS_IDLE);
    EXPECT_EQ(m_soldier.GetRideState(), 0);
    EXPECT_EQ(m_soldier.actors, (std::vector<DWORD>{m_soldier.GetKeptActorID()}));
    EXPECT_EQ(DrainRideSysMessages(), (std::vector<std::vector<int>>{{4322, 2, 0xFFFF, 0xFFFF}}));

    // Without action the actor returns at once.
    m_soldier.m_nRideState = 1;
    m_soldier.SetRideState(0, 0);
    EXPECT_EQ(m_soldier.actors.size(), 2u);
    EXPECT_EQ(DrainRideSysMessages().size(), 1u);
}

// An actor with no dismount animation would stay in the dismount state for good: it gets off at once, its on-foot
// actor back and the server told.
TEST_F(RideTest, ADismountWithNothingToPlayEndsAtOnce)
{
    kvtest::ErrorLogCapture log;
    m_soldier.SetRideState(1, 0);
    ASSERT_EQ(m_soldier.GetRideState(), 1);
    DrainRideSysMessages();

    m_soldier.SetRideState(0, 1);
    EXPECT_NE(m_soldier.GetBattleUnitState(), BUS_DISMOUNT);
    EXPECT_EQ(m_soldier.GetRideState(), 0);
    EXPECT_EQ(m_soldier.actors, (std::vector<DWORD>{m_soldier.GetKeptActorID()}));
    EXPECT_EQ(DrainRideSysMessages(), (std::vector<std::vector<int>>{{4322, 2, 0xFFFF, 0xFFFF}}));
}

TEST_F(RideTest, RideEquipmentShapes)
{
    m_soldier.ChangeRideEquipmentShapeID(2, 55);
    EXPECT_EQ(m_soldier.GetRideEquipShapeID(2), 0xFFFFFFFFu);
    m_soldier.ChangeRideEquipmentShapeID(3, 56);
    m_soldier.ChangeRideEquipmentShapeID(8, 57);
    m_soldier.ChangeRideEquipmentShapeID(9, 58);
    EXPECT_EQ(m_soldier.GetRideEquipShapeID(3), 56u);
    EXPECT_EQ(m_soldier.GetRideEquipShapeID(8), 57u);
    EXPECT_EQ(m_soldier.GetRideEquipShapeID(9), 0xFFFFFFFFu);
    EXPECT_EQ(m_soldier.GetRideEquipShapeID(-1), 0xFFFFFFFFu);
    EXPECT_EQ(m_soldier.GetRideAttackPlayer(), nullptr);
}

TEST_F(RideTest, TheMountingPlayEndsAsAOnceThrough)
{
    m_soldier.GivePlayer();
    m_soldier.GetAttackPlayer()->SetPlayMode(ANIPLAY_ONCE_BACKWARD);
    m_soldier.OnMeshAniStoped();
    EXPECT_EQ(m_soldier.GetAttackPlayer()->GetPlayMode(), ANIPLAY_ONCE_BACKWARD);
    m_soldier.SetBattleUnitState(BUS_MOUNT);
    m_soldier.OnMeshAniStoped();
    EXPECT_EQ(m_soldier.GetAttackPlayer()->GetPlayMode(), ANIPLAY_ONCE);
}

TEST_F(RideTest, RiderWalksBeforeItRuns)
{
    m_soldier.m_nRideState = 1;
    m_soldier.m_bPlayerRunning = 1;
    m_soldier.SetRunning(1);
    m_soldier.SetMovingForTest(1);

    // Starting to move: walking, the run-state bit cleared.
    m_soldier.PlayerRideWalkLogic();
    EXPECT_EQ(m_soldier.GetRideWalkFlag(), 1);
    EXPECT_EQ(m_soldier.IsWalking(), 1);
    EXPECT_EQ(m_soldier.IsRunState(), 0);

    // Within 0.8 s running is taken back.
    m_world.Step(500);
    m_soldier.SetRunning(1);
    m_soldier.PlayerRideWalkLogic();
    EXPECT_EQ(m_soldier.IsWalking(), 1);

    // After 0.8 s a tired rider keeps walking, a fresh one runs.
    m_world.Step(400);
    m_soldier.SetTired(1);
    m_soldier.PlayerRideWalkLogic();
    EXPECT_EQ(m_soldier.IsWalking(), 1);
    m_soldier.SetTired(0);
    m_soldier.PlayerRideWalkLogic();
    EXPECT_EQ(m_soldier.IsRunning(), 1);
    EXPECT_EQ(m_soldier.IsRunState(), 1);
    // Running and tired: back to walking.
    m_soldier.SetTired(1);
    m_soldier.PlayerRideWalkLogic();
    EXPECT_EQ(m_soldier.IsWalking(), 1);

    // Stopping clears the flag.
    m_soldier.SetMovingForTest(0);
    m_soldier.PlayerRideWalkLogic();
    EXPECT_EQ(m_soldier.GetRideWalkFlag(), 0);
}

TEST(SoldierRide, PitchAlongTheGroundAndItsSmoother)
{
    struct SCase
    {
        float degrees;  // rise from the rear to the front point
        float pitch;
    };
    const float rad = 3.14159265f / 180.0f;
    for (const SCase& c : {SCase{0.0f, 0.0f}, SCase{20.0f, -20.0f * rad}, SCase{-25.0f, 25.0f * rad},
                           SCase{29.9f, -29.9f * rad}, SCase{35.0f, 0.0f}, SCase{-40.0f, 0.0f}})
    {
        const D3DXVECTOR3 rear(1.0f, 2.0f, 1.0f);
        const float run = 2.0f;
        const D3DXVECTOR3 front(1.0f + run * 0.6f, 2.0f + run * std::tan(c.degrees * rad), 1.0f + run * 0.8f);
        EXPECT_NEAR(CSoldier::CalcRidePitch(front, rear), c.pitch, 1e-4f) << c.degrees;
    }

    CSoldier soldier;
    EXPECT_FLOAT_EQ(soldier.GetRidePitchProgress(), 1.0f);
    soldier.StepRidePitch(0.2f, 0.25f);  // progress 0.5: half way
    EXPECT_FLOAT_EQ(soldier.GetRidePitchTarget(), 0.2f);
    EXPECT_FLOAT_EQ(soldier.GetRidePitchProgress(), 0.5f);
    EXPECT_FLOAT_EQ(soldier.GetRidePitch(), 0.1f);
    soldier.StepRidePitch(0.20005f, 0.25f);  // within 0.0001: the same target
    EXPECT_FLOAT_EQ(soldier.GetRidePitchTarget(), 0.2f);
    EXPECT_FLOAT_EQ(soldier.GetRidePitch(), 0.2f);
    EXPECT_FLOAT_EQ(soldier.GetRidePitchProgress(), 1.0f);
    soldier.StepRidePitch(-0.1f, 0.1f);  // a new target restarts at 0
    EXPECT_FLOAT_EQ(soldier.GetRidePitchProgress(), 0.2f);
    EXPECT_NEAR(soldier.GetRidePitch(), 0.2f + 0.2f * (-0.3f), 1e-6f);
}
}  // namespace

namespace
{
TEST_F(RideTest, ARidersPlateKeepsItsProfessionWhenTheExcelIDChanges)
{
    objtest::RecordingPlates plates;
    m_soldier.RequestBillboard();
    const int slot = m_soldier.GetInfoBillboardIndex();
    ASSERT_GE(slot, 0);
    m_soldier.SetProLevel(2);
    m_soldier.OnAfterChangeExcelID();  // on foot: the plain name line
    EXPECT_EQ(plates.plates[slot].profession, -1);
    m_soldier.m_nRideState = 1;
    m_soldier.OnAfterChangeExcelID();
    EXPECT_EQ(plates.plates[slot].profession, kRideProfession);
    EXPECT_EQ(plates.plates[slot].level, m_soldier.GetLevel());
    m_soldier.SetProLevel(0);
    m_soldier.OnAfterChangeExcelID();
    EXPECT_EQ(plates.plates[slot].profession, -1);
    m_soldier.m_nRideState = 0;
}

// A rider rolling 25 or less says 457 when it has no ride id, or when its ride row reads and
// its column 25 is not 1; a missing row or a silent mount says nothing.
TEST_F(RideTest, ARidersIdleSoundNeedsItsRideRow)
{
    const SConfigAudio savedAudio = g_CfgMirvane.m_Audio;
    g_CfgMirvane.m_Audio.a_Mute = 0;
    kvtest::ScopedTableLoad<CRideItemExtraAttribTable> rides(g_RideItemExtraAttribTable, objtest::RideSoundRows());
    // A seed whose second draw, after the countdown's, rolls 25 or less.
    const auto rideRoll = [](unsigned seed)
    {
        msvc_srand(seed);
        msvc_rand();
        return RandIntBetween(0, 100);
    };
    unsigned seed = 1;
    while (rideRoll(seed) > 25) ++seed;
    m_soldier.SetPlayerObj(1);
    m_soldier.m_nRideState = 1;
    struct Case
    {
        DWORD rideID;
        bool played;
    } const cases[] = {{0xFFFFFFFFu, true}, {42, true}, {43, false}, {44, false}};
    for (const Case& c : cases)
    {
        m_soldier.SetRideExcelID(c.rideID);
        m_soldier.m_fIdleSoundCountdown = 0.0f;
        Sorrel_AUDIO_Release();
        msvc_srand(seed);
        m_soldier.PlayNpcIdleSound();
        sorrel::SSoundState state;
        EXPECT_EQ(sorrel::GetStreamSoundState(457, state), c.played) << c.rideID;
        EXPECT_GT(m_soldier.m_fIdleSoundCountdown, 0.0f) << c.rideID;  // counting down again
    }
    m_soldier.m_nRideState = 0;
    Sorrel_AUDIO_Release();
    g_CfgMirvane.m_Audio = savedAudio;
}
}  // namespace
