#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../input/test_checker.h"
#include "../sceneobj/test_scene_obj.h"
#include "base/time/GameClock.h"
#include "client_scene_fixture.h"
#include "system/actor/ActorLib.h"
#include "system/command/CRIDTable.h"
#include "system/config/SystemConfig.h"
#include "system/env/OrnamentalObjGroup.h"
#include "system/env/ShatterGroup.h"
#include "system/env/ShatterMng.h"
#include "system/env/sky/SpindriftMng.h"
#include "system/scene/ClientScene.h"
#include "system/scene/OrnamentalObjMng.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MapPools.h"
#include "system/tests/actor/actor_files.h"
#include "win32/clock.h"

namespace
{
std::vector<uint8_t> EnvSpindriftPart(DWORD crid, float delay)
{
    kvtest::Bytes b;
    b.u32(1003).u32(1).u32(1002).u32(1).u32(crid).f32(delay);
    return b.vec();
}

// One group at (x, y, z), pieces 0.5 above it every 0.1 s, of actor 1.
std::vector<uint8_t> EnvShatterPart(float x, float y, float z)
{
    kvtest::Bytes b;
    b.u32(1001).u32(1).u32(1001);
    b.u32(1002).f32(x).f32(y).f32(z).f32(0.5f).f32(1.0f).f32(0.1f).u32(1);
    b.f32(0.1f).u32(0);
    return b.vec();
}

// Groups of `animals` animals of actor 1 around (x, z), `height` over the ground (under the
// water for fish), radius 5; birds of kind 1.
std::vector<uint8_t> EnvGroupPart(int32_t groups, bool birds, int32_t animals = 3, float x = 4.0f, float z = 4.0f,
                                  float height = 3.0f)
{
    kvtest::Bytes b;
    b.u32(0).i32(groups);
    for (int32_t i = 0; i < groups; ++i)
    {
        b.u32(1).f32(x).f32(z).f32(height).u32(1).f32(5.0f).f32(1.0f).i32(animals).f32(0.5f).f32(0.75f);
        if (birds) b.i32(1);
    }
    return b.vec();
}

// A group whose steps and draws are counted; its draw is a list of `primitives` triangles.
template <class Base>
class CountingGroup : public Base
{
public:
    CountingGroup(float x, float z, UINT primitives) : m_primitives(primitives)
    {
        COrnamentalObjGroupAttrib a;
        a.m_fPosX = x;
        a.m_fPosZ = z;
        this->SetObjGroupAttrib(&a);
    }
    HRESULT LogicFrame(CScene*) override
    {
        ++logic;
        return 0;
    }
    HRESULT FrameMove() override
    {
        ++moves;
        return 0;
    }
    HRESULT Render(IDirect3DDevice8* device) override
    {
        ++renders;
        const float tri[9 * 3] = {};
        device->SetVertexShader(D3DFVF_XYZ);
        return device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, m_primitives, tri, 12);
    }

    int logic = 0, moves = 0, renders = 0;

private:
    UINT m_primitives;
};

// Scene 1's map with the given environment parts, the player at the origin, an actor library
// of one actor and a builder of test objects.
class ClientSceneEnv : public clientscenetest::Fixture
{
protected:
    void SetUp() override
    {
        clientscenetest::Fixture::SetUp();
        savedConfig = g_CfgMirvane;
        const std::string idx = systest::WriteActorLib(actorDir, {{"Gull.ini", 2000}});
        actors = std::make_unique<CActorLib>();  // after the writer, which clears the shared library
        ASSERT_EQ(actors->Load(idx.c_str(), 0, 1, 1, 0), S_OK);
        pools.pMBChainPool = &chains;
        pools.pBTNodePool = &nodes;
        pools.pBTLeafPool = &leaves;
        checker.SetCurrentPlayerCRID(CRTable_RegisterClientType(&player));
        player.SetPos(0.0f, 0.0f, 0.0f, 0);
    }
    void TearDown() override
    {
        CRTable_Unregister(&player);
        g_CfgMirvane = savedConfig;
        clientscenetest::Fixture::TearDown();
    }
    HRESULT Build(CClientScene& scene, std::map<int, std::vector<uint8_t>> parts)
    {
        WriteMap("here.map", clientscenetest::MapBytes(8, std::move(parts)));
        scene.Init(vantor.Device(), nullptr);
        return scene.Build(&pools, 1, 0, nullptr);
    }

    systest::SceneRunModeScope mode{CODE_WORKMODE_CLIENT};
    SSystemConfig savedConfig;
    kvtest::TempDir actorDir;
    std::unique_ptr<CActorLib> actors;
    systest::TestObjBuilder builder;
    systest::TestChecker checker;
    systest::TestSceneObj player;
    CMBChainPool chains;
    CBoundTreeNodePool nodes;
    CBoundTreeLeafPool leaves;
    SMapPoolPointer pools;
};
}  // namespace

TEST_F(ClientSceneEnv, ManagersComeFromTheirPartsRunInTheFramesAndGoWithTheRelease)
{
    plat::TestClock time;
    CGameClock clock;
    CGameClock::RestartTimeBaseForTest();  // times from 0 whatever ran before
    clock.StartAppClock(1);
    systest::TestSceneObj spray;
    const DWORD sprayCRID = CRTable_RegisterClientType(&spray);
    spray.SetPlayAni(1);

    CClientScene scene;
    ASSERT_EQ(Build(scene, {{MAP_FILE_PART_SPINDRIFT, EnvSpindriftPart(sprayCRID, 1.0f)},
                            {MAP_FILE_PART_SHATTER, EnvShatterPart(2.0f, 0.0f, 2.0f)},
                            {MAP_FILE_PART_BIRD, EnvGroupPart(1, true)},
                            {MAP_FILE_PART_FISH, EnvGroupPart(1, false, 2, 6.0f, 6.0f, 2.0f)}}),
              S_OK);
    CShatterMng* shatter = scene.GetShatterMng();
    CSpindriftMng* spindrift = scene.GetSpindriftMng();
    auto* birds = scene.GetBirdsGroupMng();
    auto* fish = scene.GetFishGroupMng();
    ASSERT_TRUE(shatter && spindrift && birds && fish);
    ASSERT_EQ(shatter->GetNumShatterGroups(), 1u);
    ASSERT_EQ(spindrift->GetNumSpindrift(), 1u);
    ASSERT_EQ(birds->GetNumGroups(), 1u);
    ASSERT_EQ(fish->GetNumGroups(), 1u);
    CBirdsGroup* flock = birds->GetGroup(0);
    CFishGroup* school = fish->GetGroup(0);
    EXPECT_EQ(flock->GetBirdKind(), 1);
    EXPECT_EQ(flock->GetNumObjs(), 3u);
    EXPECT_EQ(school->GetNumObjs(), 2u);
    EXPECT_EQ(flock->IsPosCorrected(), 0);
    EXPECT_EQ(school->IsPosCorrected(), 0);

    // Birds are placed by the always-run logic, fish (under the surface) by the scene's own.
    scene.LogicFrameAllways();
    EXPECT_EQ(flock->IsPosCorrected(), 1);
    EXPECT_EQ(school->IsPosCorrected(), 0);
    EXPECT_FLOAT_EQ(flock->GetPos().y, 3.0f);
    scene.LogicFrame();
    EXPECT_EQ(school->IsPosCorrected(), 1);
    EXPECT_FLOAT_EQ(school->GetPos().y, -2.0f);

    // The first frame move holds the spray still with a step of 0; its delay then runs out.
    CShatterGroup* place = shatter->GetShatterGroup(0);
    EXPECT_EQ(place->IsActived(), 1);  // 2.8 units from the player
    EXPECT_EQ(place->GetNumShatters(), 0u);
    scene.LocalFrameMove(0);
    EXPECT_EQ(spray.IsPlayAni(), 0);
    EXPECT_EQ(spindrift->GetLastTime(), clock.GetAppTime());
    for (int step = 0; step < 2; ++step)
    {
        time.Advance(600);
        clock.Run();
        scene.LocalFrameMove(0);
        EXPECT_EQ(spray.IsPlayAni(), step == 1 ? 1 : 0) << step;
    }

    // A logic frame past the interval spawns a piece; frame moves let it fall to the ground,
    // where it is removed and its object dies.
    time.Advance(200);
    clock.Run();
    scene.LogicFrame();
    ASSERT_EQ(place->GetNumShatters(), 1u);
    const DWORD pieceCRID = place->GetShatter(0)->GetAttrib().m_dwObjCRID;
    auto* piece = dynamic_cast<CSceneObj*>(g_CRTable.GetSafeCmdReceiver(pieceCRID));
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetAttrib(), actors->GetActorAttrib(1));
    const float startY = place->GetShatter(0)->GetAttrib().m_vPos.y;
    EXPECT_FLOAT_EQ(startY, 0.5f);
    time.Advance(200);
    clock.Run();
    scene.LocalFrameMove(0);
    ASSERT_EQ(place->GetNumShatters(), 1u);
    EXPECT_LT(place->GetShatter(0)->GetAttrib().m_vPos.y, startY);
    for (int step = 0; step < 10 && place->GetNumShatters() > 0; ++step)
    {
        time.Advance(500);
        clock.Run();
        scene.LocalFrameMove(0);
    }
    EXPECT_EQ(place->GetNumShatters(), 0u);
    EXPECT_EQ(piece->IsDead(), 1);

    // The release takes every manager; a second build makes them again. The piece's dead
    // object is the scene manager's to delete, here the test's.
    scene.Release();
    piece->Destroy();
    EXPECT_EQ(scene.GetShatterMng(), nullptr);
    EXPECT_EQ(scene.GetSpindriftMng(), nullptr);
    EXPECT_EQ(scene.GetBirdsGroupMng(), nullptr);
    EXPECT_EQ(scene.GetFishGroupMng(), nullptr);
    ASSERT_EQ(Build(scene, {{MAP_FILE_PART_BIRD, EnvGroupPart(1, true)}}), S_OK);
    ASSERT_NE(scene.GetBirdsGroupMng(), nullptr);
    EXPECT_EQ(scene.GetFishGroupMng(), nullptr);
    EXPECT_EQ(scene.GetShatterMng(), nullptr);
    CRTable_Unregister(&spray);
}

TEST_F(ClientSceneEnv, GroupsNearThePlayerAreSteppedAndDrawnInTheBirdsView)
{
    CClientScene scene;
    // Parts holding no group still give their (empty) lists.
    ASSERT_EQ(Build(scene, {{MAP_FILE_PART_BIRD, EnvGroupPart(0, true)},
                            {MAP_FILE_PART_FISH, EnvGroupPart(0, false)},
                            {MAP_FILE_PART_SHATTER, EnvShatterPart(2.0f, 0.0f, 2.0f)}}),
              S_OK);
    ASSERT_NE(scene.GetBirdsGroupMng(), nullptr);
    ASSERT_NE(scene.GetFishGroupMng(), nullptr);
    EXPECT_EQ(scene.GetBirdsGroupMng()->GetNumGroups(), 0u);
    // Fish are near within 40 + 5 units of the player at the origin, birds of kind 0 within
    // "ui_VisibleRangeMax" + 5.
    auto* nearBirds = new CountingGroup<CBirdsGroup>(3.0f, 0.0f, 1);
    auto* nearFish = new CountingGroup<CFishGroup>(30.0f, 31.5f, 2);
    auto* farFish = new CountingGroup<CFishGroup>(31.9f, 31.9f, 3);
    scene.GetBirdsGroupMng()->Add(nearBirds);
    scene.GetFishGroupMng()->Add(nearFish);
    scene.GetFishGroupMng()->Add(farFish);

    // The first logic frames place the groups, later ones step the near ones.
    for (int i = 0; i < 3; ++i)
    {
        scene.LogicFrame();
        scene.LogicFrameAllways();
    }
    EXPECT_EQ(nearBirds->logic, 2);
    EXPECT_EQ(nearFish->logic, 2);
    EXPECT_EQ(farFish->logic, 0);
    scene.LocalFrameMove(0);
    EXPECT_EQ(nearBirds->moves, 1);
    EXPECT_EQ(nearFish->moves, 1);
    EXPECT_EQ(farFish->moves, 0);

    // Drawn before the blocks: the birds with their own projection, then the fish with the
    // device's; the projection and an identity world are left behind.
    IDirect3DDevice8* d = vantor.Device();
    D3DXMATRIX proj, moved;
    D3DXMatrixPerspectiveFovLH(&proj, 0.8f, 4.0f / 3.0f, 0.5f, 100.0f);
    D3DXMatrixTranslation(&moved, 5.0f, 0.0f, 0.0f);
    d->SetTransform(D3DTS_PROJECTION, &proj);
    d->SetTransform(D3DTS_WORLD, &moved);
    scene.GetShatterMng()->GetShatterGroup(0)->SetActived(0);
    D3D8Test_RecordDraws(d, TRUE);
    EXPECT_EQ(scene.RenderSceneObj(), S_OK);
    ASSERT_EQ(D3D8Test_RecordedDrawCount(d), 2u);
    const D3D8TestDraw* bird = D3D8Test_RecordedDraw(d, 0);
    const D3D8TestDraw* fishDraw = D3D8Test_RecordedDraw(d, 1);
    EXPECT_EQ(bird->primitiveCount, 1u);
    EXPECT_NE(std::memcmp(&bird->projection, &proj, sizeof proj), 0);
    EXPECT_EQ(fishDraw->primitiveCount, 2u);
    EXPECT_EQ(std::memcmp(&fishDraw->projection, &proj, sizeof proj), 0);
    D3D8Test_RecordDraws(d, FALSE);
    D3DMATRIX after{};
    d->GetTransform(D3DTS_PROJECTION, &after);
    EXPECT_EQ(std::memcmp(&after, &proj, sizeof proj), 0);
    d->GetTransform(D3DTS_WORLD, &after);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    EXPECT_EQ(std::memcmp(&after, &identity, sizeof identity), 0);
    EXPECT_EQ(farFish->renders, 0);
    // The shatter pass sets the places' activity from the player's distance.
    EXPECT_EQ(scene.GetShatterMng()->GetShatterGroup(0)->IsActived(), 1);
}

TEST_F(ClientSceneEnv, TheRangeTestEndsBelowTheVisibleRangePlusTheRadius)
{
    const struct
    {
        float z;
        int bKind;  // -1: a fish group
        int nearPlayer;
    } cases[] = {
        {44.9f, -1, 1}, {45.0f, -1, 0}, {154.9f, 1, 1}, {155.0f, 2, 0}, {155.0f, 0, 1},
    };
    g_CfgMirvane.m_UI.ui_VisibleRangeMax = 200.0f;
    for (const auto& c : cases)
    {
        COrnamentalObjGroupAttrib a;
        a.m_fPosZ = c.z;
        std::unique_ptr<COrnamentalObjGroup> group;
        if (c.bKind < 0)
            group = std::make_unique<CFishGroup>();
        else
        {
            auto birds = std::make_unique<CBirdsGroup>();
            birds->SetBirdKind(c.bKind);
            group = std::move(birds);
        }
        group->SetObjGroupAttrib(&a);
        group->SetPos(0.0f, 0.0f, c.z);
        EXPECT_EQ(CClientScene::IsGroupNearPlayer(group.get()), c.nearPlayer) << c.z << " " << c.bKind;
    }
    // Without a player every group is near.
    checker.SetCurrentPlayerCRID(CChecker::kNone);
    CFishGroup far;
    far.SetPos(0.0f, 0.0f, 1000.0f);
    EXPECT_EQ(CClientScene::IsGroupNearPlayer(&far), 1);
}

TEST_F(ClientSceneEnv, PartsWhoseCountsOutrunTheirBytesFailTheBuild)
{
    kvtest::Bytes negative;
    negative.u32(0).i32(-1);
    kvtest::Bytes spindrift;
    spindrift.u32(1003).u32(0x10000000);
    kvtest::Bytes shatter;
    shatter.u32(1001).u32(5);
    std::vector<uint8_t> thousand = EnvGroupPart(1, true);  // one record of the 1000 counted
    thousand[4] = 0xE8;
    thousand[5] = 0x03;
    const struct
    {
        int part;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {MAP_FILE_PART_BIRD, thousand},
        {MAP_FILE_PART_FISH, negative.vec()},
        {MAP_FILE_PART_BIRD,
         []
         {
             auto v = EnvGroupPart(2, true);
             v.resize(v.size() - 1);
             return v;
         }()},
        {MAP_FILE_PART_SPINDRIFT, spindrift.vec()},
        {MAP_FILE_PART_SHATTER, shatter.vec()},
    };
    for (const auto& c : cases)
    {
        CClientScene scene;
        EXPECT_EQ(Build(scene, {{c.part, c.bytes}}), E_FAIL) << c.part;
        EXPECT_EQ(scene.IsBuilt(), 0);
        EXPECT_EQ(scene.GetBirdsGroupMng(), nullptr);
        EXPECT_EQ(scene.GetFishGroupMng(), nullptr);
        EXPECT_EQ(scene.GetSpindriftMng(), nullptr);
        EXPECT_EQ(scene.GetShatterMng(), nullptr);
    }
}
