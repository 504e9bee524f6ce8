#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "../core/game_obj_test_env.h"
#include "objects/core/GameObjBuilder.h"
#include "objects/world/AirChute.h"
#include "objects/world/Chute.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"
#include "testing/rules/rand_seed.h"
#include "testing/temp_dir.h"

namespace
{
// Each type reads its own section of the particle profile, missing keys taking their
// defaults; the deflection is read in degrees and made positive; the emit line follows the
// width; another type reads nothing.
TEST(Chute, TheParticleProfileSectionOfEachType)
{
    kvtest::TempDir dir;
    const std::string file = dir.WriteFile("Particle.ini",
                                           "[Chute8]\nPly=0.5\nParticleDensity=12\nBrumeDensity=2\n"
                                           "AccelerationOfGravity=-4\nOriSpeedH=3\nOriSpeedV=0.7\n"
                                           "MaxDeflection=-30\nWidth=6\n"
                                           "[Chute12]\nWidth=10\n"
                                           "[Chute16]\nOriSpeedH=9\n");
    struct Case
    {
        int type;
        float ply, particles, brumes, gravity, speedH, speedV, deflection, width;
    } cases[] = {
        {0, 0.5f, 12.0f, 2.0f, -4.0f, 3.0f, 0.7f, 30.0f * 0.017453292f, 6.0f},
        {1, 1.0f, 30.0f, 0.5f, -9.8f, 2.0f, 0.2f, 15.0f * 0.017453292f, 10.0f},
        {2, 1.0f, 30.0f, 0.5f, -9.8f, 9.0f, 0.2f, 15.0f * 0.017453292f, 2.0f},
        {3, 7.0f, 7.0f, 7.0f, 7.0f, 7.0f, 7.0f, 7.0f, 7.0f},  // untouched
    };
    for (const Case& c : cases)
    {
        SChuteAttrib attrib;
        attrib.nType = c.type;
        attrib.fPly = attrib.fParticleDensity = attrib.fBrumeDensity = attrib.fAcceleration = 7.0f;
        attrib.fOriSpeedH = attrib.fOriSpeedV = attrib.fMaxDeflection = attrib.fWidth = 7.0f;
        attrib.InitFromProfile(file.c_str());
        EXPECT_FLOAT_EQ(attrib.fPly, c.ply) << c.type;
        EXPECT_FLOAT_EQ(attrib.fParticleDensity, c.particles) << c.type;
        EXPECT_FLOAT_EQ(attrib.fBrumeDensity, c.brumes) << c.type;
        EXPECT_FLOAT_EQ(attrib.fAcceleration, c.gravity) << c.type;
        EXPECT_FLOAT_EQ(attrib.fOriSpeedH, c.speedH) << c.type;
        EXPECT_FLOAT_EQ(attrib.fOriSpeedV, c.speedV) << c.type;
        EXPECT_NEAR(attrib.fMaxDeflection, c.deflection, 1e-6f) << c.type;
        EXPECT_FLOAT_EQ(attrib.fWidth, c.width) << c.type;
        EXPECT_FLOAT_EQ(attrib.vEmitStart.x, -c.width / 2.0f) << c.type;
        EXPECT_FLOAT_EQ(attrib.vEmitEnd.x, c.width / 2.0f) << c.type;
        EXPECT_FLOAT_EQ(attrib.vEmitEnd.z, -0.1f * c.width) << c.type;
        EXPECT_EQ(attrib.vEmitStart.y, 0.0f);
    }
}

TEST(Chute, LimitsFollowHeightTimesWidthWithoutOverflow)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    // Without a particle profile the width is 2.
    struct Case
    {
        float y;
        int mists, drops;
    } cases[] = {{8.0f, 16, 64}, {30.0f, 30, 120}, {1.0e9f, 1000000000, INT_MAX}, {1.0e30f, 16, 64}, {-5.0f, 16, 64}};
    for (const Case& c : cases)
    {
        CChute chute;
        SChuteInit init;
        init.m_vPos.y = c.y;
        init.m_fLowWaterAltitude = 0.0f;
        ASSERT_EQ(chute.Init(&init), 0);
        EXPECT_FLOAT_EQ(chute.GetChuteAttrib().fWidth, 2.0f);
        EXPECT_EQ(chute.GetMaxBrumes(), c.mists) << c.y;
        EXPECT_EQ(chute.GetMaxParticles(), c.drops) << c.y;
    }
}

TEST(Chute, DeflectionByTheDropsPlaceOnTheLine)
{
    SChuteAttrib a;
    a.fWidth = 2.0f;
    a.fMaxDeflection = 0.25f;
    a.fOriSpeedH = 2.0f;
    a.fOriSpeedV = 0.3f;
    struct Case
    {
        float x, angle;
    } cases[] = {{1.0f, 1.25f}, {3.0f, 1.25f}, {-1.0f, 0.75f}, {0.5f, 1.125f}, {0.0f, 1.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(a.DeflectedAngle(1.0f, c.x), c.angle) << c.x;
    D3DXVECTOR3 speed;
    a.FillOriParticleSpeed(speed, 0.0f, 1.0f);
    EXPECT_NEAR(speed.x, std::sin(0.25f) * 2.0f, 1e-3f);
    EXPECT_NEAR(speed.z, std::cos(0.25f) * 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(speed.y, 0.3f);
    a.FillOriBrumeSpeed(speed, 0.0f, 0.0f, 8.0f);
    EXPECT_FLOAT_EQ(speed.y, 0.08f);
    EXPECT_GE(speed.z, 10 * 0.2f * 0.05f - 1e-4f);
    EXPECT_LE(speed.z, 20 * 0.2f * 0.05f + 1e-4f);
}

TEST(Chute, DropsAreBornOneOrTwoAFrameCarryingTheFraction)
{
    objtest::World world;
    CGameObjBuilder builder;
    CChute chute;
    SChuteInit init;
    init.m_vPos = D3DXVECTOR3(8.0f, 8.0f, 8.0f);
    init.m_fLowWaterAltitude = 0.0f;
    ASSERT_EQ(chute.Init(&init), 0);
    world.Place(&chute, 8.0f, 8.0f);
    chute.SetPos(8.0f, 8.0f, 8.0f, 1);
    int total = 0;
    for (int frame = 0; frame < 10; ++frame)
    {
        const DWORD before = chute.GetParticleMng().GetNumber();
        ASSERT_EQ(chute.BirthParticle(0.05f), 0);
        const int born = static_cast<int>(chute.GetParticleMng().GetNumber() - before);
        EXPECT_GE(born, 1);
        EXPECT_LE(born, 2);
        total += born;
    }
    EXPECT_EQ(total, 16);  // 1 + 10 x 1.5
    const CAirChuteParticle* drop = dynamic_cast<const CAirChuteParticle*>(chute.GetParticleMng().GetParticle(0));
    ASSERT_NE(drop, nullptr);
    EXPECT_FLOAT_EQ(drop->GetBottomHeight(), 0.0f);
    EXPECT_FLOAT_EQ(drop->GetAcceleration(), -9.8f);
    EXPECT_EQ(drop->GetMngCRID(), chute.GetParticleMng().GetCRID());

    ASSERT_EQ(chute.BirthBrume(1.0f), 0);  // 1 + 0.75
    EXPECT_EQ(chute.GetBrumeMng().GetNumber(), 1u);
    g_CRTable.RemoveCmdReceiver(chute.GetCRID());
    chute.OutFromMap(&world.Map());
    world.DeleteBuiltObjs(builder);
}

TEST(ChuteDrop, AtTheSurfaceOneInFourSplashesAndTheSplashEndsIt)
{
    objtest::World world;
    struct Case
    {
        int draw;
        bool splashes;
    } cases[] = {{0, true}, {1, false}, {3, false}};
    for (const Case& c : cases)
    {
        CAirChuteParticle drop;
        SAirChuteParticleInit init;
        init.m_vPos.y = 2.0f;
        init.m_fBottomHeight = 1.0f;
        init.m_fAcceleration = -10.0f;
        ASSERT_EQ(drop.Init(&init), S_OK);
        world.StepDisplay(100);
        drop.BeforeDisplayFrame();
        drop.FrameMove();
        EXPECT_NEAR(drop.GetSpeed()->y, -1.0f, 1e-4f);
        drop.OnMeshAniStoped();  // falling: no effect
        EXPECT_FALSE(drop.IsDead());
        drop.SetPos(0.0f, 0.5f, 0.0f, 1);
        kvtest::SeedNextRand(kvtest::DrawFor(0, 3, c.draw));
        world.StepDisplay(100);
        drop.BeforeDisplayFrame();
        drop.FrameMove();
        EXPECT_EQ(drop.IsDead() != 0, !c.splashes) << c.draw;
        if (!c.splashes) continue;
        EXPECT_EQ(drop.GetDropState(), CAirChuteParticle::DROP_SPLASHING);
        EXPECT_EQ(drop.GetGhostObjType(), 2);
        EXPECT_FLOAT_EQ(drop.GetSpeed()->y, 0.0f);
        drop.OnMeshAniStoped();
        EXPECT_TRUE(drop.IsDead());
    }
}

TEST(ChuteRecords, DropMistAndWaterfallAfterTheirBases)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    CAirChuteParticle drop;
    SAirChuteParticleInit init;
    init.m_fAcceleration = -4.0f;
    init.m_fBottomHeight = 1.5f;
    init.m_vSpeed = D3DXVECTOR3(0.5f, -1.0f, 0.25f);
    drop.Init(&init);
    auto store = [](auto&& fn)
    {
        return kvtest::Store(
            [&](CBXArchive& ar)
            {
                fn(ar);
                return 0;
            });
    };
    const auto dropBase = store([&](CBXArchive& ar) { drop.CAirObj::Serialize(ar); });
    kvtest::Bytes want;
    want.raw(dropBase.data(), dropBase.size()).u32(1).f32(-4.0f).f32(1.5f).i32(0).f32(0.5f).f32(-1.0f).f32(0.25f);
    EXPECT_EQ(kvtest::Hex(store([&](CBXArchive& ar) { drop.Serialize(ar); })), kvtest::Hex(want));
    CAirChuteParticle read;
    EXPECT_EQ(kvtest::Load(want.vec(),
                           [&](CBXArchive& ar)
                           {
                               read.Serialize(ar);
                               return 0;
                           })
                  .consumed,
              static_cast<int64_t>(want.size()));
    EXPECT_FLOAT_EQ(read.GetAcceleration(), -4.0f);
    EXPECT_FLOAT_EQ(read.GetSpeed()->z, 0.25f);

    CAirChuteBrume mist;
    mist.Init(nullptr);
    const auto mistBase = store([&](CBXArchive& ar) { mist.CAirObj::Serialize(ar); });
    kvtest::Bytes wantMist;
    wantMist.raw(mistBase.data(), mistBase.size()).u32(1);
    EXPECT_EQ(kvtest::Hex(store([&](CBXArchive& ar) { mist.Serialize(ar); })), kvtest::Hex(wantMist));

    CChute chute;
    SChuteInit chuteInit;
    chuteInit.m_fLowWaterAltitude = -3.0f;
    chute.Init(&chuteInit);
    const auto chuteBase = store([&](CBXArchive& ar) { chute.CSurfaceObj::Serialize(ar); });
    kvtest::Bytes wantChute;
    wantChute.raw(chuteBase.data(), chuteBase.size()).u32(1).i32(0).f32(-3.0f);
    EXPECT_EQ(kvtest::Hex(store([&](CBXArchive& ar) { chute.Serialize(ar); })), kvtest::Hex(wantChute));

    CGameObjBuilder builder;
    struct Row
    {
        int type;
        bool (*is)(CSceneObj*);
    } rows[] = {{2007, [](CSceneObj* o) { return dynamic_cast<CChute*>(o) != nullptr; }},
                {2201, [](CSceneObj* o) { return dynamic_cast<CAirChuteParticle*>(o) != nullptr; }},
                {2202, [](CSceneObj* o) { return dynamic_cast<CAirChuteBrume*>(o) != nullptr; }}};
    for (const Row& row : rows)
    {
        CSceneObj* obj = nullptr;
        ASSERT_EQ(builder.NewObj(obj, row.type), S_OK) << row.type;
        EXPECT_TRUE(row.is(obj)) << row.type;
        builder.DeleteObj(obj);
    }
}
}  // namespace
