#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game_obj_test_env.h"

namespace
{
using objtest::TestColumnObj;
using objtest::TestDynamicObj;
using objtest::World;

float GroundDist(const CSceneObj& a, float x, float z)
{
    return std::hypot(a.GetPos()->x - x, a.GetPos()->z - z);
}

TEST(DynamicObjBound, UnitsMeetingHeadOnWait)
{
    World world(8);
    TestDynamicObj a, b;
    world.Place(&a, 5.5f, 8.5f);
    world.Place(&b, 8.5f, 8.5f);
    ASSERT_EQ(a.MoveTo(14.5f, 8.5f, -1.0f, nullptr, nullptr, 1), 0);
    ASSERT_EQ(b.MoveTo(1.5f, 8.5f, -1.0f, nullptr, nullptr, 1), 0);
    bool waited = false;
    for (int i = 0; i < 20 && !waited; ++i)
    {
        world.Step(100);
        a.LogicFrame();
        b.LogicFrame();
        waited = a.IsWaiting() || b.IsWaiting();
    }
    EXPECT_TRUE(waited);
    EXPECT_GT(GroundDist(a, b.GetPos()->x, b.GetPos()->z), 0.4f);
}

TEST(DynamicObjBound, AFasterUnitSideStepsASlowerOneAhead)
{
    World world(8);
    TestDynamicObj fast, slow;
    world.Place(&fast, 4.5f, 8.5f);
    world.Place(&slow, 6.0f, 8.5f);
    slow.SetWalkSpeed(0.5f);
    ASSERT_EQ(fast.MoveTo(20.5f, 8.5f, -1.0f, nullptr, nullptr, 1), 0);
    ASSERT_EQ(slow.MoveTo(24.5f, 8.5f, -1.0f, nullptr, nullptr, 1), 0);
    // The side-step mode lasts one step; what shows is the way off the straight line.
    float sideways = 0.0f;
    bool waited = false;
    for (int i = 0; i < 40; ++i)
    {
        world.Step(100);
        fast.LogicFrame();
        slow.LogicFrame();
        sideways = std::max(sideways, std::fabs(fast.GetPos()->z - 8.5f));
        waited = waited || fast.IsWaiting();
    }
    EXPECT_GT(sideways, 0.1f);
    EXPECT_FALSE(waited);
    EXPECT_GT(fast.GetPos()->x, slow.GetPos()->x);  // it went past
}

TEST(DynamicObjBound, OverlappingPlayersDriftApart)
{
    World world;
    TestDynamicObj a, b;
    a.MarkPlayer();
    b.MarkPlayer();
    world.Place(&a, 5.5f, 5.5f);
    world.Place(&b, 5.8f, 5.5f);
    world.Step(100);
    a.SetCheckPos(1);
    a.CheckPosition();
    // a takes 0.7 of its push (0.6, the overlap + 0.1); b then 0.5 of what is left.
    EXPECT_NEAR(a.GetPos()->x, 5.5f - 0.42f, 1e-4);
    EXPECT_NEAR(b.GetPos()->x, 5.8f + 0.5f * (0.9f - 0.72f), 1e-4);
    EXPECT_TRUE(a.IsCheckPos());
    EXPECT_TRUE(b.IsCheckPos());

    // A rooted or no-bound object never moves.
    b.SetRooted(1);
    const float bx = b.GetPos()->x;
    b.CheckPosition();
    a.CheckPosition();
    EXPECT_FLOAT_EQ(b.GetPos()->x, bx);
}

TEST(DynamicObjBound, DestinationOnAnIdleUnitMovesBesideIt)
{
    World world(8);
    TestDynamicObj mover, idle(1100, 1.0f, 1.5f);  // a broad unit: met from afar
    idle.pushable = true;
    world.Place(&mover, 3.5f, 8.5f);
    world.Place(&idle, 8.5f, 8.5f);
    ASSERT_EQ(mover.MoveTo(8.5f, 8.5f, -1.0f, nullptr, nullptr, 1), 0);
    for (int i = 0; i < 100 && !mover.IsIdle(); ++i)
    {
        world.Step(100);
        mover.LogicFrame();
    }
    EXPECT_TRUE(mover.IsIdle());
    EXPECT_NEAR(idle.GetPos()->x, 8.5f, 1e-4);
    // The first spot of the first ring: 0.4 + 1.5 + 0.4 + 0.1 from the unit, towards +z.
    // (the destination becomes the arrival point, within a step of it)
    EXPECT_NEAR(mover.GetDestX(), 8.5f, 0.01f);
    EXPECT_NEAR(mover.GetDestZ(), 8.5f + 2.4f, 0.01f);
    EXPECT_GT(GroundDist(mover, 8.5f, 8.5f), 1.9f);
}

TEST(DynamicObjBound, DestinationInsideAStaticObstacleStopsTheMove)
{
    World world(8);
    TestDynamicObj mover;
    TestColumnObj tree(1000, 0.5f);
    world.Place(&mover, 3.5f, 8.5f);
    world.Place(&tree, 8.5f, 8.5f);
    ASSERT_EQ(mover.MoveTo(8.6f, 8.5f, -1.0f, nullptr, nullptr, 1), 0);
    for (int i = 0; i < 100 && !mover.IsIdle(); ++i)
    {
        world.Step(100);
        mover.LogicFrame();
    }
    EXPECT_TRUE(mover.IsIdle());
    EXPECT_GE(mover.aborts, 1);
    EXPECT_GT(GroundDist(mover, 8.5f, 8.5f), 0.5f);
}

TEST(DynamicObjBound, PathsGoStraightOrAroundWalls)
{
    World world(8);
    TestDynamicObj obj;
    world.Place(&obj, 2.5f, 8.5f);
    ASSERT_EQ(obj.MoveTo(12.5f, 8.5f, -1.0f, nullptr, nullptr, 1), 0);
    EXPECT_EQ(obj.GetPath()->GetCount(), 2);  // the start and the destination
    obj.OnArrived();
    for (int z = 2; z < 32; ++z) world.Map().GetMU(7, z)->SetPassFiat(0);
    ASSERT_EQ(obj.MoveTo(12.5f, 8.5f, -1.0f, nullptr, nullptr, 1), 0);
    EXPECT_GT(obj.GetPath()->GetCount(), 2);
    for (int i = 0; i < 400 && !obj.IsIdle(); ++i)
    {
        world.Step(100);
        obj.LogicFrame();
    }
    EXPECT_TRUE(obj.IsIdle());
    EXPECT_NEAR(obj.GetPos()->x, 12.5f, 0.3f);
}
}  // namespace
