#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <memory>

#include "game_obj_test_env.h"
#include "rules/records/RuleHelpers.h"
#include "system/command/GameCommand.h"
#include "system/input/Checker.h"
#include "system/tests/input/test_checker.h"
#include "testing/allocation_counter.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"
#include "testing/rules/test_world.h"

namespace
{
using objtest::TestColumnObj;
using objtest::TestDynamicObj;
using objtest::World;

constexpr float kDynTestPi = 3.14159265f;

TEST(DynamicObj, NewObjectsAreIdleAndWalking)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    TestDynamicObj obj;
    EXPECT_EQ(obj.GetDynamicFlagWord(), 0x0001);
    EXPECT_TRUE(obj.IsIdle());
    EXPECT_TRUE(obj.IsWalking());
    EXPECT_EQ(obj.GetLastServerPos().x, -1.0f);
    EXPECT_EQ(obj.GetRealSpeed(), 2.0f);
    EXPECT_EQ(obj.GetTurnSpeed(), -1.0f);
    EXPECT_EQ(obj.GetMoveMode(), 1);
    EXPECT_EQ(obj.GetForwardTargetID(), 0xFFFFFFFFu);
    obj.SetRunning(1);
    EXPECT_FALSE(obj.IsWalking());
}

TEST(DynamicObj, TheServerReadsAndWritesTheRulesObject)
{
    World world(4, CODE_WORKMODE_SERVER);
    kvtest::TestWorld rules;
    CKVPerson* person = rules.Person();
    person->SetInt(108, 1);
    person->SetFloat(23, 12.0f);
    person->SetFloat(126, 20.0f);
    TestDynamicObj first, obj;
    EXPECT_EQ((first.GetLogicSlot() + 1) % 16, obj.GetLogicSlot());
    world.Place(&obj, 5.5f, 5.5f);
    obj.SetKVObject(person);
    EXPECT_TRUE(obj.IsLawman());
    EXPECT_EQ(obj.GetVisualRange(), 12.0f);
    EXPECT_EQ(obj.GetLawmanRange(), 20.0f);

    ASSERT_EQ(obj.MoveTo(10.5f, 5.5f, -1.0f, nullptr, nullptr, 1), 0);
    EXPECT_EQ(person->GetInt(54), 1);
    obj.AbortMove();
    EXPECT_EQ(person->GetInt(54), 0);

    EXPECT_FALSE(obj.IsTalking());
    obj.SetTalking(1);  // the client's copy: not read on the server
    EXPECT_FALSE(obj.IsTalking());
    person->SetInt(57, 1);
    person->SetInt(112, 1);
    EXPECT_TRUE(obj.IsTalking());
    EXPECT_TRUE(obj.IsHide());
    obj.SetKVObject(nullptr);
    obj.OnKvObjectAttached();  // without a rules object: no ranges, no lawman
    EXPECT_FALSE(obj.IsLawman());
    EXPECT_EQ(obj.GetVisualRange(), -1.0f);
}

TEST(DynamicObj, MoveToRefusesClampsAndArrives)
{
    World world(32);  // 128 x 128 units
    TestDynamicObj npc, player;
    player.MarkPlayer();
    world.Place(&npc, 10.5f, 10.5f);
    world.Place(&player, 10.5f, 20.5f);

    EXPECT_EQ(player.MoveTo(210.0f, 20.5f, -1.0f, nullptr, nullptr, 1), E_FAIL);
    EXPECT_TRUE(player.IsIdle());
    EXPECT_EQ(npc.MoveTo(NAN, 10.5f, -1.0f, nullptr, nullptr, 1), E_FAIL);
    EXPECT_EQ(npc.MoveTo(10.5f, 10.5f, NAN, nullptr, nullptr, 1), E_FAIL);
    EXPECT_EQ(npc.MoveTo(110.5f, 10.5f, -1.0f, nullptr, nullptr, 1), 0);
    EXPECT_TRUE(npc.IsFollowingPath());
    EXPECT_FLOAT_EQ(npc.GetDestX(), 74.5f);
    EXPECT_FALSE(npc.IsTurnOnly());

    TestDynamicObj rooted;
    world.Place(&rooted, 30.5f, 30.5f);
    rooted.SetMoveMode(0);
    EXPECT_EQ(rooted.MoveTo(40.0f, 40.0f, -1.0f, nullptr, nullptr, 1), 1);
    EXPECT_TRUE(rooted.IsIdle());

    TestDynamicObj loose;  // no map
    EXPECT_EQ(loose.MoveTo(1.0f, 1.0f, -1.0f, nullptr, nullptr, 1), E_FAIL);

    // Within 0.2 of the position in the same unit: there already; a heading not faced yet
    // is turned to first.
    TestDynamicObj near;
    world.Place(&near, 50.5f, 50.5f);
    EXPECT_EQ(near.MoveTo(50.6f, 50.6f, -1.0f, nullptr, nullptr, 1), 1);
    EXPECT_TRUE(near.IsIdle());
    EXPECT_EQ(near.MoveTo(50.5f, 50.6f, kDynTestPi, nullptr, nullptr, 1), 1);
    EXPECT_TRUE(near.IsTurnning());
    world.Step(100);
    near.LogicFrame();  // turns instantly
    EXPECT_TRUE(near.IsIdle());
    EXPECT_NEAR(near.GetDir(), kDynTestPi, 1e-5);
}

TEST(DynamicObj, WalksToItsDestination)
{
    World world(8);
    TestDynamicObj obj;
    world.Place(&obj, 2.5f, 2.5f);
    ASSERT_EQ(obj.MoveTo(12.5f, 2.5f, -1.0f, nullptr, nullptr, 1), 0);
    for (int i = 0; i < 80 && !obj.IsIdle(); ++i)
    {
        world.Step(100);
        obj.LogicFrame();
    }
    EXPECT_TRUE(obj.IsIdle());
    EXPECT_NEAR(obj.GetPos()->x, 12.5f, 0.25f);
    EXPECT_NEAR(obj.GetPos()->z, 2.5f, 0.25f);
    EXPECT_EQ(obj.GetCurMU().x, 12);
}

TEST(DynamicObj, TheLocalPlayerMovesInTheDisplayFrame)
{
    World world(8);
    TestDynamicObj player, other;
    world.Place(&player, 2.5f, 2.5f);
    world.Place(&other, 2.5f, 12.5f);
    systest::TestChecker checker;
    checker.SetCurrentPlayerCRID(player.GetCRID());
    ASSERT_EQ(player.MoveTo(12.5f, 2.5f, -1.0f, nullptr, nullptr, 1), 0);
    ASSERT_EQ(other.MoveTo(12.5f, 12.5f, -1.0f, nullptr, nullptr, 1), 0);
    world.Step(100);
    player.Logic_Move();
    other.Logic_Move();
    EXPECT_FLOAT_EQ(player.GetPos()->x, 2.5f);
    EXPECT_NEAR(other.GetPos()->x, 2.7f, 1e-4);
    world.StepDisplay(50);
    player.FrameMove();
    other.FrameMove();
    EXPECT_NEAR(player.GetPos()->x, 2.8f, 1e-4);  // 2.0 a second since the last display frame
    EXPECT_NEAR(other.GetPos()->x, 2.7f, 1e-4);
}

TEST(DynamicObj, AWarmFrameAllocatesNothing)
{
    World world(16);
    std::vector<std::unique_ptr<TestDynamicObj>> movers;
    for (int i = 0; i < 40; ++i)
    {
        movers.push_back(std::make_unique<TestDynamicObj>());
        // Two crowds walking through each other.
        const float z = 4.5f + static_cast<float>(i % 20) * 2.5f;
        world.Place(movers.back().get(), i < 20 ? 4.5f : 58.5f, z);
        ASSERT_EQ(movers.back()->MoveTo(i < 20 ? 60.5f : 2.5f, z + (i < 20 ? 1.0f : -1.0f), -1.0f, nullptr, nullptr, 1),
                  0);
    }
    for (int frame = 0; frame < 10; ++frame)
    {
        world.Step(100);
        for (auto& m : movers) m->Logic_Move();
    }
    world.Step(100);
    const uint64_t before = kvtest::AllocationCount();
    for (auto& m : movers) m->Logic_Move();
    EXPECT_EQ(kvtest::AllocationCount() - before, 0u);
    auto counted = std::make_unique<int>(1);  // the counter sees this thread's allocations
    EXPECT_EQ(kvtest::AllocationCount() - before, 1u);
    int moving = 0;
    for (auto& m : movers) moving += m->IsMoving();
    EXPECT_GT(moving, 0);
}

TEST(DynamicObj, TurnsAtItsTurnSpeed)
{
    World world;
    TestDynamicObj obj;
    world.Place(&obj, 5.5f, 5.5f);
    obj.SetTurnSpeed(kDynTestPi);
    EXPECT_EQ(obj.TurnTo(kDynTestPi / 2), 0);
    EXPECT_TRUE(obj.IsTurnning());
    EXPECT_TRUE(obj.IsTurnOnly());
    for (int i = 0; i < 4; ++i)
    {
        world.Step(100);
        obj.LogicFrame();
    }
    EXPECT_TRUE(obj.IsTurnning());
    EXPECT_NEAR(obj.GetDir(), 0.4f * kDynTestPi, 1e-4);
    world.Step(100);
    obj.LogicFrame();
    EXPECT_FLOAT_EQ(obj.GetDir(), kDynTestPi / 2);
    EXPECT_TRUE(obj.IsIdle());
}

TEST(DynamicObj, WaitsASecondAndGivesUpAfterFourWaits)
{
    World world;
    TestDynamicObj obj;
    world.Place(&obj, 5.5f, 5.5f);
    ASSERT_EQ(obj.MoveTo(12.5f, 5.5f, -1.0f, nullptr, nullptr, 1), 0);
    for (int wait = 1; wait <= 4; ++wait)
    {
        obj.SetDynamicState(CDynamicObj::kStateWaiting);
        EXPECT_EQ(obj.GetWaitCount(), wait);
        world.Step(990);
        obj.LogicFrame();
        EXPECT_TRUE(obj.IsWaiting()) << wait;  // a second must pass
        world.Step(20);
        obj.LogicFrame();
        if (wait < 4)
            EXPECT_TRUE(obj.IsFollowingPath()) << wait;
        else
            EXPECT_TRUE(obj.IsIdle());
    }
    EXPECT_EQ(obj.aborts, 1);
}

TEST(DynamicObj, CommandsOfTheDeadAndPointsThatAreNotNumbers)
{
    World world;
    TestDynamicObj obj;
    world.Place(&obj, 5.5f, 5.5f);
    SGameCommand run;
    run.m_dwCmdID = 103;
    run.m_dwParam[0] = 1;
    obj.ReceiveCmd(run);
    EXPECT_FALSE(obj.IsWalking());

    SGameCommand move;
    move.m_dwCmdID = 112;
    const float nan = NAN;
    std::memcpy(&move.m_dwParam[0], &nan, 4);
    obj.ReceiveCmd(move);
    EXPECT_EQ(move.m_hrResult, E_FAIL);
    EXPECT_FLOAT_EQ(obj.GetPos()->x, 5.5f);

    SGameCommand step;
    step.m_dwCmdID = 25;
    step.m_dwParam[0] = 2;  // +x
    obj.ReceiveCmd(step);
    EXPECT_EQ(step.m_hrResult, 0);
    EXPECT_FLOAT_EQ(obj.GetDestX(), 6.5f);
    EXPECT_FLOAT_EQ(obj.GetDestZ(), 5.5f);

    // A point beyond the map is clipped in by the hard radius; the command keeps it.
    move.m_dwParam[0] = std::bit_cast<uint32_t>(100.0f);
    move.m_dwParam[1] = std::bit_cast<uint32_t>(5.5f);
    obj.ReceiveCmd(move);
    EXPECT_EQ(move.m_hrResult, 0);
    EXPECT_FLOAT_EQ(obj.GetDestX(), 16.0f - 0.25f);
    EXPECT_FLOAT_EQ(move.GetParamFloat(0), 16.0f - 0.25f);
    EXPECT_TRUE(obj.IsFollowingPath());
    SGameCommand stop;
    stop.m_dwCmdID = 203;
    obj.ReceiveCmd(stop);
    EXPECT_EQ(obj.stops, 1);

    obj.OnAbortMove();
    obj.Kill();
    run.m_dwParam[0] = 0;
    EXPECT_EQ(obj.ReceiveCmd(run), 0);
    EXPECT_FALSE(obj.IsWalking());
}

TEST(DynamicObj, SlidesAlongWallsAndRefusedJumps)
{
    World world;
    for (int z = 0; z < 16; ++z) world.Map().GetMU(12, z)->SetPassFiat(0);
    TestDynamicObj obj;
    world.Place(&obj, 11.5f, 10.5f);
    // A push (idle, no path) into the wall slides along z by 0.9 of the x step.
    obj.ChangePosition(12.3f, 10.8f, 0);
    EXPECT_FLOAT_EQ(obj.GetPos()->x, 11.5f);
    EXPECT_NEAR(obj.GetPos()->z, 10.8f + 0.9f * 0.8f, 1e-5);
    obj.ChangePosition(NAN, 3.0f, 0);
    EXPECT_FLOAT_EQ(obj.GetPos()->x, 11.5f);

    kvtest::ErrorLogCapture capture;
    EXPECT_EQ(obj.JumpToPos(12.5f, 3.5f, 0), E_FAIL);
    EXPECT_FLOAT_EQ(obj.GetPos()->x, 11.5f);
    ASSERT_EQ(capture.Texts().size(), 1u);
    EXPECT_NE(capture.Texts()[0].find("Failed to Jump to (12.500000,3.500000), no pass fiat!"), std::string::npos);
    EXPECT_NE(capture.Lines()[0].find("DynamicObj_Move"), std::string::npos);
    EXPECT_EQ(obj.JumpToPos(3.5f, 3.5f, 1), 0);
    EXPECT_EQ(obj.GetCurMU().x, 3);
}

TEST(DynamicObj, FarObjectWalksStopAfterTwoThousand)
{
    World world(8);
    TestDynamicObj player;
    world.Place(&player, 2.5f, 2.5f);
    systest::TestChecker checker;
    checker.SetCurrentPlayerCRID(player.GetCRID());
    std::vector<std::unique_ptr<TestDynamicObj>> crowd;
    for (DWORD i = 0; i < 2001; ++i)
    {
        crowd.push_back(std::make_unique<TestDynamicObj>());
        world.Scene().GetDynamicObjMng().Insert(0x7000000u + i, crowd.back().get());
    }
    kvtest::ErrorLogCapture capture;
    ASSERT_EQ(player.JumpToPos(20.5f, 20.5f, 1), 0);  // into another block
    const auto texts = capture.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("循环次数超过了预定的2000次"), std::string::npos);
    for (DWORD i = 0; i < 2001; ++i) world.Scene().GetDynamicObjMng().Remove(0x7000000u + i);
}

TEST(DynamicObj, PushesAreBoundedAndDashesStayOnTheMap)
{
    World world;
    TestDynamicObj a, b;
    world.Place(&a, 5.5f, 5.5f);
    world.Place(&b, 5.8f, 5.5f);
    world.Step(1000);  // a long frame: the push is capped by the overlap
    float dir = 0.0f, dist = 0.0f;
    a.GetBePushPara(dir, dist, &b, 0);
    EXPECT_NEAR(dist, 0.4f + 0.4f + 0.1f - 0.3f, 1e-5);
    EXPECT_NEAR(dir, -kDynTestPi / 2, 1e-5);  // from b towards a
    a.SetRooted(1);
    EXPECT_EQ(a.PushTo(dir, dist), 1);
    EXPECT_FLOAT_EQ(a.GetPos()->x, 5.5f);
    a.SetRooted(0);
    EXPECT_EQ(a.PushTo(dir, dist), 0);
    EXPECT_NEAR(a.GetPos()->x, 5.5f - dist, 1e-4);

    // A dash with every switch off jumps; one towards a far point ends inside the map.
    D3DXVECTOR3 target(9.5f, 0.0f, 9.5f);
    EXPECT_EQ(a.ImmediatelyMoveToPos(&target, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_FLOAT_EQ(a.GetPos()->x, 9.5f);
    D3DXVECTOR3 far(1e30f, 0.0f, 9.5f);
    EXPECT_EQ(a.ImmediatelyMoveToPos(&far, 1, 0, 0, 0, 0, 0), 0);
    EXPECT_GT(a.GetPos()->x, 15.0f);
    EXPECT_LT(a.GetPos()->x, 16.0f);
    D3DXVECTOR3 bad(NAN, 0.0f, 1.0f);
    EXPECT_EQ(a.ImmediatelyMoveToPos(&bad, 1, 1, 1, 0, 0, 0), E_FAIL);
}

TEST(DynamicObj, MapRecordVersions)
{
    World world;
    TestDynamicObj obj;
    world.Place(&obj, 5.5f, 5.5f);
    const auto columnPart = kvtest::Store(
        [&](CBXArchive& ar)
        {
            obj.CColumnObj::Serialize(ar);
            return 0;
        });
    const auto record = kvtest::Store(
        [&](CBXArchive& ar)
        {
            obj.Serialize(ar);
            return 0;
        });
    auto tail = [](kvtest::Bytes& b)
    {
        b.u32(0xFFFFFFFF).i32(0);                                                 // forward target, mode
        b.f32(0.0f).f32(0.0f).f32(0.0f).f32(5.5f).f32(5.5f).f32(5.5f).f32(5.5f);  // seven floats
        b.i32(5).i32(5).i32(5).i32(5).i32(5).i32(5);                              // three units
    };
    kvtest::Bytes expected;
    expected.raw(columnPart.data(), columnPart.size()).u32(5).i32(0).i32(0).u16(0x0011);
    expected.u32(1).u32(0);               // the empty path
    const float now = GetClockAppTime();  // both times are 0: the ages are the time now
    expected.i32(0).i32(0).f32(now).f32(now).u8(0).u8(0).u8(0);
    tail(expected);
    // An idle object's destination is its position, its arrival heading its heading (0).
    EXPECT_EQ(kvtest::Hex(record), kvtest::Hex(expected));

    // Version 3: u8 flags and an extra u16; version 1 has no forward count.
    struct Case
    {
        uint32_t version;
    } cases[] = {{3}, {1}};
    for (const Case& c : cases)
    {
        kvtest::Bytes old;
        old.raw(columnPart.data(), columnPart.size()).u32(c.version).i32(0).i32(0).u8(0x05);
        old.u32(1).u32(0).i32(0).i32(0).f32(0.0f).f32(0.0f).u8(0).u8(2);
        if (c.version > 1) old.u8(0);
        if (c.version == 3) old.u16(12);
        tail(old);
        TestDynamicObj read;
        const auto result = kvtest::Load(old.vec(),
                                         [&](CBXArchive& ar)
                                         {
                                             read.Serialize(ar);
                                             return 0;
                                         });
        EXPECT_EQ(result.consumed, static_cast<int64_t>(old.size())) << c.version;
        EXPECT_EQ(read.GetDynamicFlagWord(), 0x0015) << c.version;  // OnArrived sets check-position
    }

    // A record with a destination that is not a number is not taken.
    {
        kvtest::Bytes bad;
        bad.raw(columnPart.data(), columnPart.size()).u32(5).i32(1).i32(0).u16(0x0005);
        bad.u32(1).u32(0).i32(0).i32(0).f32(0.0f).f32(0.0f).u8(0).u8(0).u8(0);
        bad.u32(0xFFFFFFFF).i32(0).f32(0.0f).f32(0.0f).f32(0.0f).f32(NAN).f32(5.5f).f32(5.5f).f32(5.5f);
        bad.i32(5).i32(5).i32(5).i32(5).i32(5).i32(5);
        TestDynamicObj read;
        kvtest::Load(bad.vec(),
                     [&](CBXArchive& ar)
                     {
                         read.Serialize(ar);
                         return 0;
                     });
        EXPECT_TRUE(read.IsIdle());
        EXPECT_EQ(read.GetDynamicFlagWord() & 0x0004, 0);  // the record's flags were not taken
        EXPECT_FALSE(std::isnan(read.GetDestX()));
    }

    // A record cut short leaves the object as it was.
    TestDynamicObj cut;
    cut.SetRooted(1);
    std::vector<uint8_t> shortRecord(record.begin(), record.end() - 5);
    EXPECT_EQ(kvtest::Load(shortRecord,
                           [&](CBXArchive& ar)
                           {
                               cut.Serialize(ar);
                               return 0;
                           })
                  .result,
              -2);
    EXPECT_TRUE(cut.IsRooted());
}
}  // namespace
