#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/time/GameClock.h"
#include "system/actor/ActorAttrib.h"
#include "system/actor/ActorFigure.h"
#include "system/actor/ActorSkeleton.h"
#include "system/actor/Attack.h"
#include "system/actor/AttackPlayer.h"
#include "system/command/ClientActorLoadMng.h"
#include "system/scene/SceneMng.h"
#include "system/scene/loading/SceneLoadingWorker.h"
#include "system/sceneobj/SceneObjDiffuse.h"
#include "test_scene_obj.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/record_bytes.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "tress/TressEffectLib.h"
#include "tress/TressEffectPlayer.h"
#include "vantor/MeshAniData.h"
#include "vantor/MeshAniMng.h"
#include "vantor/Skeleton.h"
#include "vantor/SkeletonAni.h"
#include "vantor/TextureMng.h"
#include "vantor_fixtures/EffectFixture.h"
#include "vantor_fixtures/MeshFixture.h"
#include "vantor_fixtures/SkeletonFixture.h"
#include "vantor_fixtures/TextureFixture.h"
#include "win32/clock.h"

namespace
{
using systest::SceneRunModeScope;
using systest::TestSceneObj;

// Counts its frame changes and stops.
class MeshObj : public TestSceneObj
{
public:
    MeshObj() : TestSceneObj(1000) {}
    void OnMeshAniStoped() override { ++stops; }
    void OnAfterChangeFrame(DWORD from, DWORD to) override
    {
        frames.push_back({from, to});
        CSceneObj::OnAfterChangeFrame(from, to);
    }
    using CSceneObj::DeleteAttackPlayer;
    using CSceneObj::GetMeshAniData;
    using CSceneObj::NewAttackPlayer;
    int stops = 0;
    std::vector<std::pair<DWORD, DWORD>> frames;
};

class SceneObjMeshTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(vfix::WriteTextureIndex(dir.Path()));
        ASSERT_TRUE(vfix::WriteMeshIndex(dir.Path()));
        ASSERT_EQ(textures.Load(dir.File(vfix::kTextureIndexName).c_str(), 0, 1, 1, 1), S_OK);
        ASSERT_EQ(meshes.Load(dir.File(vfix::kMeshIndexName).c_str(), 0, 1, 1, 1), S_OK);
        meshes.SetTextureMng(&textures);
        saved = g_SysGobals.pSceneMeshMng;
        g_SysGobals.pSceneMeshMng = &meshes;
        plat::FreezeClock();
        CGameClock::RestartTimeBaseForTest();  // times from 0 whatever ran before
        clock.StartAppClock(1);
        clock.Run();
        // slot 0: the one-frame triangle; slot 1: the three-frame one
        attrib.m_byNumMeshs = 2;
        attrib.SetMeshID(0, 0, vfix::kTriangleMeshID);
        attrib.SetMeshID(1, 0, vfix::kThreeFrameMeshID);
        attrib.SetAniType(0, static_cast<ENUM_ANI_TYPE>(0));
        attrib.SetAniType(1, static_cast<ENUM_ANI_TYPE>(0));
        attrib.m_dwActorFigureID = 0xFFFFFFFFu;
    }
    void TearDown() override
    {
        g_SysGobals.pSceneMeshMng = saved;
        plat::ResetClock();
        meshes.CleanUp();
        textures.CleanUp();
    }
    void Advance(float seconds)
    {
        plat::AdvanceClock(static_cast<uint64_t>(seconds * 1000.0f + 0.5f));
        clock.Run();
    }
    DWORD Refs(DWORD id) { return meshes.GetMeshData(id)->GetRefCount(); }

    SceneRunModeScope mode{CODE_WORKMODE_CLIENT};
    kvtest::HeadlessVantor vantor;
    kvtest::TempDir dir;
    CTextureMng textures;
    CMeshAniMng meshes;
    CMeshAniMng* saved = nullptr;
    CGameClock clock;
    SActorAttrib attrib;
};

TEST_F(SceneObjMeshTest, SlotsTakeTheirMeshesOnceAndGiveThemBack)
{
    MeshObj obj;
    ASSERT_EQ(obj.SetAttrib(&attrib), S_OK);
    EXPECT_EQ(Refs(vfix::kTriangleMeshID), 1u);
    EXPECT_EQ(Refs(vfix::kThreeFrameMeshID), 1u);
    EXPECT_EQ(obj.GetMeshAni(0), nullptr);  // one frame: no animation
    ASSERT_NE(obj.GetMeshAni(1), nullptr);
    EXPECT_TRUE(obj.GetMeshAni(1)->IsBuilt());
    EXPECT_EQ(obj.GetCurrentMeshIndex(), 0);
    EXPECT_GT(obj.GetNumFaces(), 0);
    EXPECT_EQ(obj.GetMeshAniData(0, static_cast<ENUM_UNIT_MESHTYPE>(0), 0)->GetMeshID(), vfix::kTriangleMeshID);
    EXPECT_EQ(obj.GetMeshAniData(0, static_cast<ENUM_UNIT_MESHTYPE>(1), 0), nullptr);
    EXPECT_EQ(obj.GetMeshAniData(2, static_cast<ENUM_UNIT_MESHTYPE>(0), 0), nullptr);
    // A mesh slot's bound box is the mesh's, placed; the average height 1.1 times its top.
    const SBoundBox* meshBox = meshes.GetMeshData(vfix::kTriangleMeshID)->GetBoundBox(0);
    ASSERT_NE(meshBox, nullptr);
    obj.SetPos(1.0f, 0.5f, 2.0f, 1);
    EXPECT_EQ(obj.GetBoundBox()->vMin, meshBox->vMin + D3DXVECTOR3(1.0f, 0.5f, 2.0f));
    EXPECT_EQ(obj.GetBoundBox()->vMax, meshBox->vMax + D3DXVECTOR3(1.0f, 0.5f, 2.0f));
    EXPECT_FLOAT_EQ(obj.GetAverageHeight(), 1.1f * meshBox->vMax.y);

    // One empty diffuse record per slot and set: state 2 picks the night sets.
    const SSceneObjDiffuseInfo* night = obj.GetDiffuseInfo(1, static_cast<ENUM_UNIT_MESHTYPE>(0), 2);
    const SSceneObjDiffuseInfo* day = obj.GetDiffuseInfo(1, static_cast<ENUM_UNIT_MESHTYPE>(0), 0);
    const SSceneObjDiffuseInfo* dayEffect = obj.GetDiffuseInfo(1, static_cast<ENUM_UNIT_MESHTYPE>(1), 1);
    ASSERT_NE(night, nullptr);
    EXPECT_NE(night, day);
    EXPECT_NE(day, dayEffect);
    EXPECT_EQ(night->m_nMeshContainer, -2);
    EXPECT_EQ(obj.GetDiffuseInfo(2, static_cast<ENUM_UNIT_MESHTYPE>(0), 2), nullptr);

    obj.ReleaseMeshs(obj.GetNumMeshs());
    EXPECT_EQ(obj.GetDiffuseInfo(0, static_cast<ENUM_UNIT_MESHTYPE>(0), 2), nullptr);
    EXPECT_EQ(Refs(vfix::kTriangleMeshID), 0u);
    EXPECT_EQ(Refs(vfix::kThreeFrameMeshID), 0u);
    EXPECT_FALSE(obj.IsHaveMeshAni());
    EXPECT_EQ(obj.GetNumFaces(), 0);

    // A frame move that finds no slots makes them; releasing the object gives them back.
    obj.Build();
    obj.FrameMove();
    EXPECT_EQ(Refs(vfix::kThreeFrameMeshID), 1u);
    obj.Release();
    EXPECT_EQ(Refs(vfix::kThreeFrameMeshID), 0u);
}

TEST_F(SceneObjMeshTest, PlayingAdvancesFramesAndReportsTheStopOnce)
{
    MeshObj obj;
    ASSERT_EQ(obj.SetAttrib(&attrib), S_OK);
    obj.PlayAni(1, ANIPLAY_ONCE, 1.0f, 0.0f);
    EXPECT_EQ(obj.GetCurrentMeshIndex(), 1);
    EXPECT_EQ(obj.GetNumFaces(), obj.GetMeshAniData(1, static_cast<ENUM_UNIT_MESHTYPE>(0), 0)->GetNumFaces(0));
    CMeshAni* ani = obj.GetCurrentAni();
    ASSERT_TRUE(ani->IsPlaying());
    Advance(0.15f);
    obj.FrameMove();
    ASSERT_FALSE(obj.frames.empty());
    EXPECT_EQ(obj.frames[0].first, 0u);
    EXPECT_TRUE(obj.IsPlayAni());
    for (int i = 0; i < 5; ++i)
    {
        Advance(0.2f);
        obj.FrameMove();
    }
    EXPECT_FALSE(ani->IsPlaying());
    EXPECT_EQ(obj.stops, 1);
    EXPECT_FALSE(obj.IsPlayAni());

    // Playing the current slot again rewinds it.
    obj.PlayAni(1, ANIPLAY_LOOP, 1.0f, 0.0f);
    EXPECT_TRUE(ani->IsPlaying());
    EXPECT_EQ(ani->GetFrameIndex(), 0u);

    kvtest::ErrorLogCapture log;
    obj.PlayAni(7, ANIPLAY_LOOP, 1.0f, 0.0f);  // no such slot: index 0, reported
    EXPECT_EQ(obj.GetCurrentMeshIndex(), 0);
    EXPECT_FALSE(ani->IsPlaying());  // the slot left was stopped
    EXPECT_EQ(log.Lines().size(), 1u);
    obj.ReleaseMeshs(obj.GetNumMeshs());
}

TEST_F(SceneObjMeshTest, ShortOrMissingMeshImagesGetNoAnimation)
{
    SActorAttrib none;
    none.m_byNumMeshs = 0;
    MeshObj empty;
    EXPECT_EQ(empty.SetAttrib(&none), S_OK);
    EXPECT_FALSE(empty.IsHaveMeshAni());

    SActorAttrib unknown;
    unknown.m_byNumMeshs = 1;
    unknown.SetMeshID(0, 0, 77);
    unknown.m_dwActorFigureID = 0xFFFFFFFFu;
    MeshObj obj;
    EXPECT_EQ(obj.SetAttrib(&unknown), S_OK);
    EXPECT_EQ(obj.GetMeshAni(0), nullptr);
    obj.ReleaseMeshs(1);
}

TEST_F(SceneObjMeshTest, EffectSlotsPlayTheirEffectAndReportItsEndOnce)
{
    // The effect library's fixture effect (two seconds long) under id 5.
    constexpr DWORD kEffect = 5;
    CTressEffectLib effects;
    ASSERT_EQ(effects.Create(dir.File("fx.idx").c_str(), "", 1), S_OK);
    ASSERT_TRUE(vfix::WriteEffectFile(dir.Path(), "fixture.fx", vfix::FixtureEffect()));
    DWORD got = 0;
    ASSERT_EQ(effects.Import(dir.File("fixture.fx").c_str(), &got, kEffect), S_OK);

    // slot 0: the triangle; slot 1: the effect; slot 2: an effect nobody has
    SActorAttrib fx = attrib;
    fx.m_byNumMeshs = 3;
    fx.SetMeshID(1, 0, kEffect);
    fx.SetAniType(1, static_cast<ENUM_ANI_TYPE>(2));
    fx.SetMeshID(2, 0, 99);
    fx.SetAniType(2, static_cast<ENUM_ANI_TYPE>(2));
    MeshObj obj;
    ASSERT_EQ(obj.SetAttrib(&fx), S_OK);
    // A client object with an effect slot makes its slots at its first frame move.
    EXPECT_EQ(obj.GetTressEffectPlayer(1), nullptr);
    EXPECT_EQ(Refs(vfix::kTriangleMeshID), 0u);
    obj.FrameMove();
    EXPECT_EQ(obj.GetTressEffectPlayer(0), nullptr);
    CTressEffectPlayer* player = obj.GetTressEffectPlayer(1);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsBuilt());
    EXPECT_EQ(player->GetEffectID(), kEffect);
    EXPECT_FALSE(player->IsPlaying());  // slot 0 is current
    ASSERT_NE(obj.GetTressEffectPlayer(2), nullptr);
    EXPECT_FALSE(obj.GetTressEffectPlayer(2)->IsBuilt());
    EXPECT_EQ(Refs(vfix::kTriangleMeshID), 1u);  // effect ids are no meshes

    Advance(1.0f);
    obj.FrameMove();
    obj.PlayAni(1, ANIPLAY_ONCE, 1.0f, 0.0f);
    ASSERT_TRUE(player->IsPlaying());
    EXPECT_FLOAT_EQ(player->GetStartTime(), 1.0f);  // the application time
    Advance(0.5f);
    obj.FrameMove();
    EXPECT_FLOAT_EQ(player->GetElapsed(), 0.5f);
    EXPECT_TRUE(obj.IsPlayAni());
    Advance(2.0f);
    for (int i = 0; i < 4; ++i) obj.FrameMove();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(obj.IsPlayAni());
    EXPECT_EQ(obj.stops, 1);

    // Playing it again starts it over; releasing the slots releases the players.
    obj.PlayAni(1, ANIPLAY_ONCE, 1.0f, 0.0f);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FLOAT_EQ(player->GetStartTime(), 3.5f);
    // An effect slot's bound box: 4 wide and 4 high about the object, average height 4.4.
    obj.SetPos(1.0f, 0.5f, 2.0f, 1);
    EXPECT_EQ(obj.GetBoundBox()->vMin, D3DXVECTOR3(-1.0f, 0.5f, 0.0f));
    EXPECT_EQ(obj.GetBoundBox()->vMax, D3DXVECTOR3(3.0f, 4.5f, 4.0f));
    EXPECT_FLOAT_EQ(obj.GetAverageHeight(), 4.4f);
    obj.ReleaseMeshs(obj.GetNumMeshs());
    EXPECT_EQ(obj.GetTressEffectPlayer(1), nullptr);
    EXPECT_EQ(Refs(vfix::kTriangleMeshID), 0u);

    // Flag 0x0800: the effect is started 100 seconds in.
    fx.SetFlag(ACTOR_FLAG_LATE_TRESS, 1);
    MeshObj late;
    ASSERT_EQ(late.SetAttrib(&fx), S_OK);
    late.FrameMove();
    late.PlayAni(1, ANIPLAY_ONCE, 1.0f, 0.0f);
    ASSERT_NE(late.GetTressEffectPlayer(1), nullptr);
    EXPECT_FLOAT_EQ(late.GetTressEffectPlayer(1)->GetStartTime(), 100.0f);
    EXPECT_TRUE(late.GetTressEffectPlayer(1)->IsPlaying());
    late.ReleaseMeshs(late.GetNumMeshs());
}

TEST(SceneObjMesh, SingPlacesFollowTheHeight)
{
    SceneRunModeScope mode(CODE_WORKMODE_SERVER);
    TestSceneObj obj;
    struct Case
    {
        int place;
        float y;
    } cases[] = {{0, 0.5f}, {15, 0.5f}, {16, 1.1f}, {17, 0.1f}, {18, 0.0f}, {-1, 0.0f}};
    for (const Case& c : cases)
    {
        const D3DXMATRIX* m = obj.GetSingPlace(c.place);
        EXPECT_FLOAT_EQ(m->_42, c.y) << c.place;
        EXPECT_EQ(m->_41, 0.0f);
        EXPECT_EQ(m->_11, 1.0f);
    }
    EXPECT_EQ(obj.GetSingPlace(3), obj.GetSingPlace(18));

    TestSceneObj face;
    face.SetFaceID(0x1234);
    face.SetHairID(0x1FF);
    EXPECT_EQ(face.GetFaceID(), 0x34u);
    EXPECT_EQ(face.GetHairID(), 0xFFu);
}
}  // namespace

namespace
{
constexpr DWORD kPlayerFigureID = 3;
constexpr DWORD kPlayerSkeletonID = 6;

// A figure library holding figure 3 (skeleton 6, attack 0 of 8 frames of distance 1, default
// skin set 33 at dress position 2) and the skeleton library with skeleton 6.
class FigureFiles
{
public:
    FigureFiles()
    {
        std::filesystem::create_directories(dir.File("Data"));
        std::filesystem::create_directories(dir.File("in"));
        const std::string figures = dir.File("Data/ActorFigure.idx"), skeletonIdx = dir.File("Data/Skeleton.idx");
        {
            CActorFigureLib writer;
            EXPECT_EQ(writer.Create(figures.c_str(), "ActorFigure", 0), S_OK);
            CActorFigure figure;
            figure.SetSkeletonID(kPlayerSkeletonID);
            figure.SetDefaultSkinSetID(2, 33);
            SAttack attack;
            for (DWORD i = 0; i < 8; ++i)
            {
                SAttackFrame frame;
                frame.SetDistance(1.0f);
                frame.SetActionID(1);
                frame.SetFrameIndex(i);
                attack.InsertAttackFrame(i, &frame);
            }
            figure.SetNormalAttackByIndex(0, &attack);
            const std::vector<uint8_t> bytes = kvtest::Store([&](CBXArchive& ar) { return figure.Serialize(ar, 1); });
            DWORD id = 0;
            EXPECT_EQ(writer.Import(dir.WriteFile("in/Knight.fig", std::string(bytes.begin(), bytes.end())).c_str(),
                                    &id, kPlayerFigureID),
                      S_OK);
            CSkeletonMng skeletonWriter;
            EXPECT_EQ(skeletonWriter.Create(skeletonIdx.c_str(), "Skeleton", 0), S_OK);
            EXPECT_EQ(skeletonWriter.Import(vfix::WriteSkeleton(dir.File("in")).c_str(), &id, kPlayerSkeletonID), S_OK);
        }
        lib = std::make_unique<CActorFigureLib>();
        EXPECT_EQ(lib->Load(figures.c_str(), 0, 1, 1), S_OK);
        EXPECT_EQ(skeletons.Load(skeletonIdx.c_str(), 0, 1, 0, 0), S_OK);
    }

    kvtest::TempDir dir;
    std::unique_ptr<CActorFigureLib> lib;
    CSkeletonMng skeletons;
};
}  // namespace

TEST(SceneObjAttackPlayer, BuiltForTheFigureOrRefused)
{
    SceneRunModeScope mode(CODE_WORKMODE_SERVER);
    MeshObj obj;
    EXPECT_EQ(obj.NewAttackPlayer(kPlayerFigureID, nullptr), E_FAIL);  // no figure library
    FigureFiles files;
    EXPECT_EQ(obj.NewAttackPlayer(77, nullptr), E_FAIL);
    EXPECT_EQ(obj.GetAttackPlayer(), nullptr);
    ASSERT_EQ(obj.NewAttackPlayer(kPlayerFigureID, nullptr), S_OK);
    CAttackPlayer* player = obj.GetAttackPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetOwner(), &obj);
    EXPECT_EQ(player->GetActorFigure(), files.lib->GetActorFigure(kPlayerFigureID));
    EXPECT_EQ(player->GetSkinSetID(2), 33u);  // the figure's default dress
    obj.SetFaceID(0x1234);
    obj.SetHairID(0x56);
    EXPECT_EQ(player->GetFaceID(), 0x34u);
    EXPECT_EQ(player->GetHairID(), 0x56u);

    // A server unit whose figure is missing is refused with a report; other objects go on.
    SActorAttrib missing;
    missing.m_byNumMeshs = 0;
    missing.m_dwActorFigureID = 77;
    SActorAttrib knight;
    knight.m_byNumMeshs = 0;
    knight.m_dwActorFigureID = kPlayerFigureID;
    kvtest::ErrorLogCapture log;
    TestSceneObj unit(1100), building(1000);
    EXPECT_EQ(unit.SetAttrib(&missing), E_FAIL);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("NewAttackPlayer 失败, 角色外形ID = 77"), std::string::npos);
    EXPECT_EQ(building.SetAttrib(&missing), S_OK);
    EXPECT_EQ(unit.SetAttrib(&knight), S_OK);
    EXPECT_NE(unit.GetAttackPlayer(), nullptr);

    SceneRunModeScope client(CODE_WORKMODE_CLIENT);
    EXPECT_EQ(obj.NewAttackPlayer(kPlayerFigureID, nullptr), E_FAIL);  // a client needs a device
    EXPECT_EQ(obj.GetAttackPlayer(), nullptr);
}

TEST(SceneObjAttackPlayer, WorkerLoadedPlayersComeFromTheRecordAndGoBackToTheWorker)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    kvtest::HeadlessVantor vantor;
    FigureFiles files;
    CSceneMng scenes;
    CSceneLoadingWorker* worker = scenes.GetLoadingWorker();
    CActorLoadMng& actors = GetClientActorLoadMng();
    CRideLoadMng& rides = GetClientRideLoadMng();
    const DWORD savedActor = actors.m_dwLastCRID, savedRide = rides.m_dwLastCRID;

    struct Case
    {
        bool inRide;  // the record sits with the ride manager
        bool withRecord;
    } cases[] = {{false, true}, {true, true}, {false, false}};
    for (const Case& c : cases)
    {
        auto* prepared = new CAttackPlayer;
        CActorLoadInfo plain;
        CRideLoadInfo ride;
        CActorLoadInfo& info = c.inRide ? static_cast<CActorLoadInfo&>(ride) : plain;
        info.m_pAttackPlayer = prepared;
        info.m_dwSkinSetID[4] = 44;
        CActorLoadInfo* stored = nullptr;
        actors.m_dwLastCRID = rides.m_dwLastCRID = 900;
        if (c.withRecord && c.inRide)
            stored = rides.AddLoadInfo(900, ride);
        else if (c.withRecord)
            stored = actors.AddLoadInfo(900, plain);

        MeshObj obj;
        obj.SetMultiThreadLoad(1);
        const HRESULT hr = obj.NewAttackPlayer(kPlayerFigureID, vantor.Device());
        if (stored)
        {
            EXPECT_EQ(stored->m_pAttackPlayer, nullptr);
        }  // the record lets go of it
        actors.RemoveLoadInfo(900);
        rides.RemoveLoadInfo(900);
        if (!c.withRecord)
        {
            EXPECT_EQ(hr, E_FAIL);
            EXPECT_EQ(obj.GetAttackPlayer(), nullptr);
            delete prepared;
            continue;
        }
        ASSERT_EQ(hr, S_OK) << c.inRide;
        EXPECT_EQ(obj.GetAttackPlayer(), prepared);
        EXPECT_EQ(prepared->GetOwner(), &obj);
        EXPECT_EQ(prepared->GetSkinSetID(4), 44u);

        // Handed back in a release task, never deleted here.
        obj.DeleteAttackPlayer();
        EXPECT_EQ(obj.GetAttackPlayer(), nullptr);
        ASSERT_EQ(worker->GetNumQueued(), 1u);
        CSceneLoadingWorker::TaskPtr popped = worker->PopTask();
        ASSERT_EQ(popped->GetTaskType(), SCENE_WORKER_TASK_RELEASE_ATTACK_PLAYER);
        const auto* task = static_cast<const SUnloadAttackPlayerDataTask*>(popped.get());
        EXPECT_EQ(task->m_Key, kSceneTaskNoKey);
        EXPECT_EQ(task->m_pAttackPlayer, prepared);
        delete prepared;
    }
    actors.m_dwLastCRID = savedActor;
    rides.m_dwLastCRID = savedRide;
}

TEST(SceneObjAttackPlayer, PlayerSlotsPlayAdvanceAndBoundTheSkeleton)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    kvtest::HeadlessVantor vantor;
    FigureFiles files;
    plat::FreezeClock();
    CGameClock clock;
    CGameClock::RestartTimeBaseForTest();  // times from 0 whatever ran before
    clock.StartAppClock(1);
    clock.Run();
    SActorAttrib attrib;
    attrib.m_byNumMeshs = 1;
    attrib.SetAniType(0, static_cast<ENUM_ANI_TYPE>(1));
    attrib.SetActionID(0, 0);
    attrib.m_dwActorFigureID = kPlayerFigureID;
    {
        MeshObj obj;
        ASSERT_EQ(obj.SetAttrib(&attrib), S_OK);
        CAttackPlayer* player = obj.GetAttackPlayer();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(obj.GetSkeletonAni(), nullptr);
        EXPECT_EQ(obj.GetSkeletonAni(), player->GetSkeletonAni());
        EXPECT_EQ(player->GetAttackIndex(), 0u);  // the slot's action, looping
        EXPECT_EQ(player->GetPlayMode(), ANIPLAY_LOOP);

        ASSERT_EQ(obj.PlayAni(0, ANIPLAY_ONCE, 2.0f, 0.0f), S_OK);
        plat::AdvanceClock(1000);
        clock.PassDisplay();
        obj.FrameMove();
        EXPECT_FLOAT_EQ(player->GetPos(), 0.25f);  // 1 s at speed 2 over a distance of 8
        EXPECT_TRUE(obj.IsPlayAni());
        EXPECT_EQ(obj.stops, 0);
        for (int i = 0; i < 5; ++i)
        {
            plat::AdvanceClock(1000);
            clock.PassDisplay();
            obj.FrameMove();
        }
        EXPECT_FALSE(player->IsPlaying());
        EXPECT_EQ(obj.stops, 2);  // every frame move while stopped

        // The skeleton's box, moved by the root matrix; the average height from the head.
        obj.SetPos(10.0f, 0.0f, 20.0f, 1);
        const SBoundBox* box = obj.GetBoundBox();
        const SBoundBox* bones = obj.GetSkeletonAni()->GetSkeleton()->GetCurBoundBox();
        ASSERT_NE(bones, nullptr);
        EXPECT_FLOAT_EQ(box->vMin.x, bones->vMin.x + 10.0f);
        EXPECT_FLOAT_EQ(box->vMax.z, bones->vMax.z + 20.0f);
        EXPECT_FLOAT_EQ(box->vMax.y, bones->vMax.y);
        EXPECT_GT(obj.GetAverageHeight(), 0.0f);
        const float height = obj.GetAverageHeight();
        obj.SetPos(12.0f, 0.0f, 20.0f, 1);
        EXPECT_EQ(obj.GetAverageHeight(), height);  // kept once positive
    }
    plat::ResetClock();
}
