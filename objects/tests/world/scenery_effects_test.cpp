#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../core/game_obj_test_env.h"
#include "objects/core/GameObjBuilder.h"
#include "objects/world/SceneryEffects.h"
#include "rules/records/RuleHelpers.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"

namespace
{
TEST(Spindrift, RandomIntervalsAndScalingAndTheRecord)
{
    objtest::World world;
    for (int i = 0; i < 20; ++i)
    {
        CSpindrift spray;
        EXPECT_GE(spray.GetReplayInterval(), 1.0f);
        EXPECT_LT(spray.GetReplayInterval(), 4.0f);
        EXPECT_GE(spray.GetScalingRef(), 0.8f);
        EXPECT_LT(spray.GetScalingRef(), 1.2f);
    }
    CSpindrift spray;
    SSpindriftInit init;
    init.m_fReplayInterval = 6.0f;
    ASSERT_EQ(spray.Init(&init), S_OK);
    const float now = GetClockAppTime();
    EXPECT_FLOAT_EQ(spray.GetReplayInterval(), 6.0f);
    EXPECT_LE(spray.GetLastStopTime(), now);
    EXPECT_GE(spray.GetLastStopTime(), now - 6.0f);
    world.StepDisplay(500);
    spray.OnMeshAniStoped();
    EXPECT_FLOAT_EQ(spray.GetLastStopTime(), GetClockAppTime());

    const auto surfacePart = kvtest::Store(
        [&](CBXArchive& ar)
        {
            spray.CSurfaceObj::Serialize(ar);
            return 0;
        });
    const auto bytes = kvtest::Store(
        [&](CBXArchive& ar)
        {
            spray.Serialize(ar);
            return 0;
        });
    kvtest::Bytes want;
    want.raw(surfacePart.data(), surfacePart.size()).u32(1).f32(6.0f);
    EXPECT_EQ(kvtest::Hex(bytes), kvtest::Hex(want));

    struct Case
    {
        float stored;
        bool kept;
    } cases[] = {{5.0f, true}, {0.0f, false}, {-2.0f, false}, {std::numeric_limits<float>::quiet_NaN(), false}};
    for (const Case& c : cases)
    {
        kvtest::Bytes rec;
        rec.raw(surfacePart.data(), surfacePart.size()).u32(1).f32(c.stored);
        CSpindrift read;
        kvtest::Load(rec.vec(),
                     [&](CBXArchive& ar)
                     {
                         read.Serialize(ar);
                         return 0;
                     });
        if (c.kept)
            EXPECT_FLOAT_EQ(read.GetReplayInterval(), c.stored);
        else
        {
            EXPECT_GE(read.GetReplayInterval(), 1.0f) << c.stored;
            EXPECT_LT(read.GetReplayInterval(), 4.0f) << c.stored;
        }
    }
}

TEST(ShatterObj, DiesAsASceneObjectAndTheRowsCreateBoth)
{
    objtest::World world;
    CShatterObj shatter;
    ASSERT_EQ(shatter.Build(), S_OK);
    shatter.Die(static_cast<ENUM_UNITDEATHMODE>(0), 3);
    EXPECT_TRUE(shatter.IsDead());

    CGameObjBuilder builder;
    CSceneObj* obj = nullptr;
    ASSERT_EQ(builder.NewObj(obj, 2002), S_OK);
    EXPECT_NE(dynamic_cast<CSpindrift*>(obj), nullptr);
    builder.DeleteObj(obj);
    ASSERT_EQ(builder.NewObj(obj, 2013), S_OK);
    EXPECT_NE(dynamic_cast<CShatterObj*>(obj), nullptr);
    builder.DeleteObj(obj);
}
}  // namespace
