// The NPC unit brain: think interval, the route step, the next destination on a route and at
// random, and the travel-area and attach events.
#include "ai/BrainNPCUnit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ai/tests/brain_test_env.h"
#include "rules/front/person/KVPerson.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"
#include "win32/crt.h"

namespace
{
using braintest::TestNPC;
using objtest::World;

constexpr float kCertain = 2.0f;
constexpr float kImpossible = -2.0f;

DWORD RouteIndexAfterStep(CBrainNPCUnit& brain)
{
    EXPECT_EQ(brain.ThinkProgressing_FollowTravelPoint(0).GetValue(), kCertain);
    return brain.GetTravelPointIndex();
}
}  // namespace

TEST(BrainNPCUnit, ThinkIntervalFromTheRulesObjectAndOneProgress)
{
    braintest::ParamScope params;
    World world(4, CODE_WORKMODE_SERVER);
    kvtest::TestWorld rules;
    TestNPC bare(1152);
    CBrainNPCUnit plain(&bare, 1, 100.0f);
    EXPECT_EQ(plain.GetThinkInterval(), 2.5f);

    TestNPC unit(1152);
    CKVPerson* person = rules.Person();
    person->SetFloat(111, 3.0f);
    unit.SetKVObject(person);
    CBrainNPCUnit brain(&unit, 1, 100.0f);
    EXPECT_EQ(brain.GetThinkInterval(), 3.0f);
    ASSERT_EQ(brain.OnInitThinkProgress(), 0);
    ASSERT_EQ(brain.GetNumThinkProgresses(), 1u);
    EXPECT_EQ(brain.GetThinkProgressByIndex(0)->m_nKind, 0);
    EXPECT_EQ(brain.GetThinkProgressByIndex(0)->m_fInterval, 3.0f);
    EXPECT_EQ(brain.GetReturnTimer(), -1.0f);
    EXPECT_EQ(brain.GetTravelPointIndex(), 0xFFFFFFFFu);
    EXPECT_EQ(brain.IsRandTravel(), 1);
    unit.SetKVObject(nullptr);
}

TEST(BrainNPCUnit, RouteCases)
{
    struct SCase
    {
        const char* name;
        int points;
        int loop;
        std::vector<DWORD> indices;
    };
    const SCase cases[] = {
        {"forth and back", 5, 0, {3, 4, 3, 2, 1, 0, 1}},
        {"loop", 5, 1, {3, 4, 0, 1, 2, 3, 4, 0}},
        {"one point", 1, 0, {0, 0, 0}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        braintest::ParamScope params;
        World world(16, CODE_WORKMODE_SERVER);
        std::vector<VANTORPOINT2> points;
        for (int i = 0; i < c.points; ++i) points.push_back({10.5f + 10.0f * static_cast<float>(i), 30.5f});
        braintest::AddRoute(world, 7, points, c.loop);
        TestNPC unit(1152);
        world.Place(&unit, c.points > 1 ? 41.0f : 20.0f, 31.0f);  // nearest to point 3
        unit.SetTravelAreaID(7);
        CBrainNPCUnit brain(&unit, 1, 100.0f);
        for (DWORD expected : c.indices) EXPECT_EQ(RouteIndexAfterStep(brain), expected);
        EXPECT_EQ(brain.IsRandTravel(), 0);
        ASSERT_EQ(unit.cmds.size(), c.indices.size());
        const braintest::SRecordedCmd& last = unit.cmds.back();
        EXPECT_EQ(last.id, 112u);
        EXPECT_EQ(last.Float(0), points[c.indices.back()].x);
        EXPECT_EQ(last.Float(1), 30.5f);
        EXPECT_EQ(last.Float(2), -1.0f);
        EXPECT_EQ(last.param[3], 1u);
        EXPECT_EQ(last.param[4], 0u);
        EXPECT_EQ(last.param[5], 0u);
        EXPECT_EQ(last.Float(6), -1.0f);
        EXPECT_EQ(last.param[7], 0u);
        // The post on a point route is the last destination.
        EXPECT_EQ(brain.GetHoldPos().x, points[c.indices.back()].x);
    }
}

TEST(BrainNPCUnit, TurnBackAlwaysFlipsTheDirection)
{
    braintest::ParamScope params;
    gFormulaParaSet.NpcTurnBackPropDefault = 100;
    World world(16, CODE_WORKMODE_SERVER);
    braintest::AddRoute(world, 7, {{10.5f, 30.5f}, {20.5f, 30.5f}, {30.5f, 30.5f}, {40.5f, 30.5f}}, 1);
    TestNPC unit(1152);
    world.Place(&unit, 21.0f, 31.0f);
    unit.SetTravelAreaID(7);
    CBrainNPCUnit brain(&unit, 1, 100.0f);
    // Nearest point 1 (the first turn is drawn before the nearest point is taken), then
    // each step turns before it advances: forwards, backwards, forwards.
    EXPECT_EQ(RouteIndexAfterStep(brain), 1u);
    EXPECT_EQ(brain.IsForward(), 0);
    EXPECT_EQ(RouteIndexAfterStep(brain), 2u);
    EXPECT_EQ(RouteIndexAfterStep(brain), 1u);
}

TEST(BrainNPCUnit, NoOrderWhileMovingOrTalkingAndTheRestRunsDownOnlyWhenIdle)
{
    braintest::ParamScope params;
    gFormulaParaSet.BemusementPropDefault = 100;
    gFormulaParaSet.BemusementTime_Min = 5.0f;
    gFormulaParaSet.BemusementTime_Max = 5.0f;
    World world(16, CODE_WORKMODE_SERVER);
    TestNPC unit(1152);
    world.Place(&unit, 32.0f, 32.0f);
    CBrainNPCUnit brain(&unit, 1, 100.0f);
    msvc_srand(3);
    EXPECT_EQ(brain.OnThinkProgressing(0).GetValue(), kCertain);
    EXPECT_EQ(unit.CountCmds(112), 1);
    EXPECT_EQ(brain.GetBemusementTime(), 5.0f);
    unit.SetDynState(1);
    EXPECT_EQ(brain.OnThinkProgressing(0).GetValue(), kImpossible);
    EXPECT_EQ(brain.GetBemusementTime(), 5.0f);
    unit.SetDynState(0);
    EXPECT_EQ(brain.OnThinkProgressing(0).GetValue(), kImpossible);
    EXPECT_EQ(brain.GetBemusementTime(), 2.5f);
    EXPECT_EQ(brain.OnThinkProgressing(0).GetValue(), kImpossible);
    EXPECT_EQ(brain.OnThinkProgressing(0).GetValue(), kCertain);
    EXPECT_EQ(unit.CountCmds(112), 2);
    EXPECT_EQ(brain.OnThinkProgressing(1).GetValue(), kImpossible);
}

TEST(BrainNPCUnit, TheNinthRefusalInARowJumpsTheUnitThere)
{
    braintest::ParamScope params;
    World world(16, CODE_WORKMODE_SERVER);
    TestNPC unit(1152);
    world.Place(&unit, 32.0f, 32.0f);
    unit.moveResult = E_FAIL;
    CBrainNPCUnit brain(&unit, 1, 100.0f);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(brain.OnThinkProgressing(0).GetValue(), kCertain);
    EXPECT_EQ(unit.GetPos()->x, 32.0f);
    EXPECT_EQ(brain.OnThinkProgressing(0).GetValue(), kCertain);
    EXPECT_EQ(unit.CountCmds(112), 9);
    EXPECT_NEAR(unit.GetPos()->x, brain.GetNextDest().x, 1e-3f);
    EXPECT_NEAR(unit.GetPos()->z, brain.GetNextDest().z, 1e-3f);
    // The count starts again.
    const float x = unit.GetPos()->x;
    EXPECT_EQ(brain.OnThinkProgressing(0).GetValue(), kCertain);
    EXPECT_EQ(unit.GetPos()->x, x);
}

TEST(BrainNPCUnit, BlockedRoutePointIsWarnedAndReplacedByARandomPoint)
{
    braintest::ParamScope params;
    kvtest::ErrorLogCapture capture;
    World world(16, CODE_WORKMODE_SERVER);
    braintest::AddRoute(world, 9, {{10.5f, 30.5f}, {20.5f, 30.5f}}, 0);
    world.Map().GetMU(10.5f, 30.5f)->SetPassFiat(0);
    TestNPC unit(1152);
    world.Place(&unit, 11.0f, 31.0f);
    unit.SetTravelAreaID(9);
    CBrainNPCUnit brain(&unit, 1, 100.0f);
    EXPECT_EQ(brain.OnThinkProgressing(0).GetValue(), kCertain);
    ASSERT_EQ(unit.CountCmds(112), 1);
    EXPECT_FALSE(unit.cmds[0].Float(0) == 10.5f && unit.cmds[0].Float(1) == 30.5f);
    std::vector<std::string> lines;
    for (const std::string& l : capture.Lines())
        if (l.find("BrainNPCUnit") != std::string::npos) lines.push_back(l);
    ASSERT_EQ(lines.size(), 1u);
    // A warning (level 2: the top bits 01 of 0x50010000) of code 0; the test map has no name.
    EXPECT_THAT(kvtest::SplitColumns(lines[0]),
                ::testing::ElementsAre("Warning： ''地图的第9号路线的第0个点，被不能通行的格子占据！", ::testing::_,
                                       "0x0", "2", ::testing::_, "BrainNPCUnit", "315"));
}

TEST(BrainNPCUnit, RandomOffsetsLieOutsideTheInnerRadius)
{
    braintest::ParamScope params;
    World world(32, CODE_WORKMODE_SERVER);
    TestNPC unit(1152);
    world.Place(&unit, 64.0f, 64.0f);
    CBrainNPCUnit brain(&unit, 1, 100.0f);
    msvc_srand(11);
    struct SCase
    {
        CBrainNPCUnit::GET_NEXT_DEST_TYPE type;
        float inner, outer;
    };
    for (const SCase& c :
         {SCase{CBrainNPCUnit::GNDT_NORMAL, 4.0f, 16.0f}, SCase{CBrainNPCUnit::GNDT_RETURN, 16.0f, 32.0f}})
    {
        for (int i = 0; i < 300; ++i)
        {
            float x = 0.0f, z = 0.0f;
            ASSERT_EQ(brain.GetNextTravelDest(x, z, c.type), 0);
            for (float d : {x - 64.0f, z - 64.0f})
            {
                EXPECT_GT(std::fabs(d), c.inner - 1e-3f);
                EXPECT_LE(std::fabs(d), c.outer + 1e-3f);
            }
        }
    }
    // Nowhere to go: 32 tries and E_FAIL, the outputs untouched.
    for (DWORD i = 0; i < world.Map().GetNumUnits(); ++i) world.Map().GetMU(i)->SetPassFiat(0);
    float x = -7.0f, z = -7.0f;
    EXPECT_EQ(brain.GetNextTravelDest(x, z, CBrainNPCUnit::GNDT_NORMAL), E_FAIL);
    EXPECT_EQ(x, -7.0f);
    EXPECT_EQ(brain.OnThinkProgressing(0).GetValue(), kCertain);  // no point found: no order
    EXPECT_EQ(unit.CountCmds(112), 0);
}

TEST(BrainNPCUnit, MonsterBeyondItsReturnDistanceGoesHomeAndStaysWithinItOtherwise)
{
    braintest::ParamScope params;
    World world(16, CODE_WORKMODE_SERVER);
    braintest::TestMonster monster(1100);
    world.Place(&monster, 30.0f, 30.0f);
    monster.SetKvReturnDist(10.0f);
    monster.SetKvBattleReturnDist(20.0f);
    CBrainNPCUnit brain(&monster, 1, 100.0f);
    SAIEvent attach(6);
    EXPECT_EQ(brain.OnEventProgressing(&attach).GetValue(), kImpossible);
    EXPECT_EQ(brain.GetHomePos().x, 30.0f);
    msvc_srand(5);
    for (int i = 0; i < 50; ++i)
    {
        float x = 0.0f, z = 0.0f;
        ASSERT_EQ(brain.GetNextTravelDest(x, z, CBrainNPCUnit::GNDT_NORMAL), 0);
        EXPECT_LE(std::fabs(x - 30.0f), 10.0f);
        EXPECT_LE(std::fabs(z - 30.0f), 10.0f);
    }
    monster.SetPos(42.0f, 30.0f, 1);
    float x = 0.0f, z = 0.0f;
    ASSERT_EQ(brain.GetNextTravelDest(x, z, CBrainNPCUnit::GNDT_NORMAL), 0);
    EXPECT_EQ(x, 30.0f);
    EXPECT_EQ(z, 30.0f);
    // After a fight the battle return distance counts: 12 is within 20.
    ASSERT_EQ(brain.GetNextTravelDest(x, z, CBrainNPCUnit::GNDT_RETURN), 0);
    EXPECT_FALSE(x == 30.0f && z == 30.0f);
    monster.Release();
}

TEST(BrainNPCUnit, TravelAreaSwitchResolvesAgainFromTheGivenPoint)
{
    braintest::ParamScope params;
    World world(16, CODE_WORKMODE_SERVER);
    braintest::AddRoute(world, 3, {{10.5f, 30.5f}, {20.5f, 30.5f}, {30.5f, 30.5f}}, 0);
    braintest::AddRoute(world, 4, {{10.5f, 40.5f}, {20.5f, 40.5f}, {30.5f, 40.5f}}, 0);
    TestNPC unit(1152);
    world.Place(&unit, 10.0f, 30.0f);
    unit.SetTravelAreaID(3);
    CBrainNPCUnit brain(&unit, 1, 100.0f);
    EXPECT_EQ(RouteIndexAfterStep(brain), 0u);
    brain.SetReturnTimer(4.0f);
    unit.SetTravelAreaID(4);
    SAIEvent sw(4);
    sw.m_dwParam[0] = 4;
    sw.m_dwParam[1] = 1;
    EXPECT_EQ(brain.OnEventProgressing(&sw).GetValue(), kImpossible);
    EXPECT_EQ(brain.GetTravelArea(), nullptr);
    EXPECT_EQ(brain.GetReturnTimer(), -1.0f);
    EXPECT_EQ(brain.GetTravelPointIndex(), 1u);
    EXPECT_EQ(RouteIndexAfterStep(brain), 2u);
    EXPECT_EQ(unit.cmds.back().Float(1), 40.5f);
}
