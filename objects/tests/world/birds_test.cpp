#include <gtest/gtest.h>

#include <cmath>

#include "../core/game_obj_test_env.h"
#include "objects/core/GameObjBuilder.h"
#include "objects/world/Birds.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace
{
int BirdsInScene(CScene& scene)
{
    scene.ApplyInsertAndRemoveInMng();
    int n = 0;
    scene.ForEachObj([&](CSceneObj* obj) { n += obj->GetObjType() == 2101 ? 1 : 0; });
    return n;
}

TEST(Bird, CirclesBetweenItsHeightsAndRisesAway)
{
    objtest::World world;
    struct Case
    {
        float y, vs;
        float wantY, wantVs;
    } cases[] = {{120.0f, 3.0f, 123.0f, 3.0f}, {139.0f, 3.0f, 139.0f, -3.0f}, {104.0f, -3.0f, 104.0f, 3.0f}};
    for (const Case& c : cases)
    {
        CBird bird;
        SBirdInit init;
        init.m_fRadius = 5.0f;
        init.m_fAirSpeed = 1.0f;
        init.m_fVerticalSpeed = c.vs;
        init.m_vCentre = D3DXVECTOR3(10.0f, 0.0f, 10.0f);
        init.m_vPos = D3DXVECTOR3(13.0f, c.y, 14.0f);
        ASSERT_EQ(bird.Init(&init), S_OK);
        bird.LogicFrame();
        EXPECT_FLOAT_EQ(bird.GetPos()->y, c.wantY) << c.y;
        EXPECT_FLOAT_EQ(bird.GetVerticalSpeed(), c.wantVs) << c.y;
        EXPECT_NEAR(std::hypot(bird.GetPos()->x - 10.0f, bird.GetPos()->z - 10.0f), 5.0f, 1e-4f);
        EXPECT_NE(bird.GetPos()->x, 13.0f);
    }

    CBird rising;
    SBirdInit init;
    init.m_nMode = CBird::kModeRise;
    init.m_fAirSpeed = 2.0f;
    init.m_vPos = D3DXVECTOR3(8.0f, 130.0f, 8.0f);
    ASSERT_EQ(rising.Init(&init), S_OK);
    EXPECT_NEAR(rising.GetFlyDir().y, std::tan(1.0471976f) * 2.0f, 1e-4f);
    int frames = 0;
    while (!rising.IsDead() && frames++ < 10) rising.LogicFrame();
    EXPECT_TRUE(rising.IsDead());
    EXPECT_GT(rising.GetPos()->y, 140.0f);
    EXPECT_EQ(frames, 2);
}

TEST(Birds, ACirclingFlockSpawnsOnceARisingOneWhenAUnitComesNear)
{
    objtest::World world;
    CGameObjBuilder builder;
    CBirds circling;
    ASSERT_EQ(circling.Init(nullptr), S_OK);
    world.Place(&circling, 8.0f, 8.0f);
    circling.GetBirdMng().Build(&world.Scene(), BIRDS_TYPE_CIRCLE);
    EXPECT_EQ(circling.GetBirdCount(), 2);
    circling.LogicFrame();
    circling.LogicFrame();
    EXPECT_EQ(BirdsInScene(world.Scene()), 2);
    EXPECT_EQ(circling.GetBirdMng().GetBirdsNumber(), 2u);
    // The template keeps the last bird's randomised values.
    EXPECT_GE(circling.GetTemplate().m_fRadius, 6.0f);
    EXPECT_LE(circling.GetTemplate().m_fRadius, 17.0f);

    CBirds rising;
    SBirdsInit init;
    init.m_nBirdCount = 3;
    ASSERT_EQ(rising.Init(&init), S_OK);
    world.Place(&rising, 20.0f, 20.0f);
    CBirdMng& mng = rising.GetBirdMng();
    mng.Build(&world.Scene(), BIRDS_TYPE_RISE);
    mng.SetDetectTime(2.0f);
    mng.SetPos(D3DXVECTOR3(20.0f, 0.0f, 20.0f));
    rising.LogicFrame();
    EXPECT_EQ(mng.GetBirdsNumber(), 3u);  // the first spawn comes with the logic
    for (int i = 0; i < 5; ++i) mng.FrameMove();
    EXPECT_EQ(mng.GetBirdsNumber(), 3u);

    objtest::TestDynamicObj walker(1100, 0.25f, 0.5f);
    world.Place(&walker, 20.5f, 20.0f);
    // Three at a time while it holds at most ten: 6, 9, 12, then no more.
    for (int i = 0; i < 50; ++i) mng.FrameMove();
    EXPECT_EQ(mng.GetBirdsNumber(), 12u);
    g_CRTable.RemoveCmdReceiver(walker.GetCRID());
    world.DeleteBuiltObjs(builder);
}

TEST(Birds, MapRecordAndABoundedCount)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    CBirds flock;
    flock.Init(nullptr);
    const auto surfacePart = kvtest::Store(
        [&](CBXArchive& ar)
        {
            flock.CSurfaceObj::Serialize(ar);
            return 0;
        });
    const auto bytes = kvtest::Store(
        [&](CBXArchive& ar)
        {
            flock.Serialize(ar);
            return 0;
        });
    kvtest::Bytes want;
    want.raw(surfacePart.data(), surfacePart.size())
        .u32(1)
        .i32(2)
        .f32(1.0f)
        .f32(16.0f)
        .f32(20.0f)
        .i32(0)
        .u32(0)
        .f32(17.0f)
        .f32(0.0f)
        .f32(40.0f)
        .f32(1.0f)
        .f32(0.003f);
    EXPECT_EQ(kvtest::Hex(bytes), kvtest::Hex(want));

    for (int32_t count : {0x7FFFFFFF, -5, 64, 65})
    {
        kvtest::Bytes rec;
        rec.raw(surfacePart.data(), surfacePart.size()).u32(1).i32(count).fill(0, 40);
        CBirds read;
        kvtest::Load(rec.vec(),
                     [&](CBXArchive& ar)
                     {
                         read.Serialize(ar);
                         return 0;
                     });
        EXPECT_GE(read.GetBirdCount(), 0) << count;
        EXPECT_LE(read.GetBirdCount(), CBirds::kMaxBirdCount) << count;
        EXPECT_EQ(read.GetBirdMng().GetBirdCount(), read.GetBirdCount());
    }
}

TEST(Birds, AttributeFileKeysAndDefaults)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    kvtest::TempDir dir;
    const std::string empty = dir.WriteFile("empty.ini", "[Attrib]\n");
    CBirds flock;
    flock.Init(nullptr);
    flock.GetTemplate().m_fRadius = 99.0f;
    flock.LoadAttribs(empty.c_str());
    EXPECT_EQ(flock.GetBirdCount(), 2);
    EXPECT_FLOAT_EQ(flock.GetBirdMng().GetMinAffectRange(), 1.0f);
    EXPECT_FLOAT_EQ(flock.GetBirdMng().GetMaxAffectRange(), 16.0f);
    EXPECT_FLOAT_EQ(flock.GetBirdMng().GetDetectTime(), 20.0f);
    EXPECT_EQ(flock.GetBirdMng().GetBirdsType(), BIRDS_TYPE_CIRCLE);
    EXPECT_FLOAT_EQ(flock.GetTemplate().m_fRadius, 17.0f);
    EXPECT_FLOAT_EQ(flock.GetTemplate().m_fMaxHeight, 40.0f);
    EXPECT_FLOAT_EQ(flock.GetTemplate().m_fAngularSpeed, 0.003f);

    flock.GetBirdMng().SetBirdsType(BIRDS_TYPE_RISE);
    flock.GetBirdMng().SetDetectTime(7.0f);
    flock.GetTemplate().m_fMinHeight = 4.0f;
    flock.GetTemplate().m_dwMeshID[0] = 31;
    const std::string file = dir.File("flock.ini");
    flock.SaveAttribs(file.c_str());
    const std::string text = kvtest::ReadWholeFile(file);
    EXPECT_NE(text.find("BirdsType=1;\\        鸟群的类型(0 - 盘旋的鸟, 1 - 惊起的鸟)"), std::string::npos) << text;
    CBirds read;
    read.Init(nullptr);
    read.LoadAttribs(file.c_str());
    EXPECT_EQ(read.GetBirdMng().GetBirdsType(), BIRDS_TYPE_RISE);
    EXPECT_FLOAT_EQ(read.GetBirdMng().GetDetectTime(), 7.0f);
    EXPECT_FLOAT_EQ(read.GetTemplate().m_fMinHeight, 4.0f);
    EXPECT_EQ(read.GetTemplate().m_dwMeshID[0], 31u);
}
}  // namespace
