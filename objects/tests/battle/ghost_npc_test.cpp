#include "objects/battle/GhostNPC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "system/actor/ActorAttrib.h"
#include "system/scene/travel/TravelArea.h"
#include "system/scene/travel/TravelAreaMng.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace
{
using objtest::World;

// A ghost NPC with actor attributes of the test's own.
class TestGhost : public CGhostNPC
{
public:
    explicit TestGhost(uint32_t flags = 0, float minRest = 2.0f, float maxRest = 6.0f)
    {
        m_Look.m_dwFlags = flags;
        m_Look.m_fMinBemusementTime = minRest;
        m_Look.m_fMaxBemusementTime = maxRest;
        m_pAttrib = &m_Look;
    }
    ~TestGhost() override { m_pAttrib = nullptr; }
    using CGhostNPC::m_nBattleUnitState;
    SActorAttrib m_Look;
};

// A ghost whose scene holds the travel areas of the test: area 3 a row of `points` points
// 2 apart along x at z 20.5, from x 10.5 on.
class TravelGhost : public TestGhost
{
public:
    explicit TravelGhost(int points, uint32_t flags = 0) : TestGhost(flags)
    {
        const DWORD index = m_Areas.CreateTravelArea(3);
        STravelArea* area = m_Areas.GetTravelAreaByIndex(index);
        for (int i = 0; i < points; ++i) area->AppendTravelPoint(10.5f + 2.0f * static_cast<float>(i), 20.5f);
        SetTravelAreaID(3);
    }

protected:
    CTravelAreaMng* GetTravelAreaMngOfScene() const override { return &m_Areas; }

private:
    mutable CTravelAreaMng m_Areas;
};

// The point index nearest to the ghost's target on the row of TravelGhost.
int NearestRowPoint(const TestGhost& ghost)
{
    return static_cast<int>(std::lround((ghost.GetTargetPos().x - 10.5f) / 2.0f));
}

class Bystander : public CBattleUnit
{
public:
    explicit Bystander(int16_t type) { m_nObjType = type; }
};

class GhostNPCTest : public ::testing::Test
{
protected:
    GhostNPCTest() : m_world(8, CODE_WORKMODE_CLIENT) { msvc_srand(7); }
    // One think step: the decision timer is below 0 on the first call.
    void Think(TestGhost& ghost) { ghost.ClientLogic(); }

    World m_world;
};

TEST_F(GhostNPCTest, AttribKeysCarryTheirCommentsAndLoadWithDefaults)
{
    kvtest::TempDir dir;
    const std::string file = dir.File("ghost.ini");
    TestGhost ghost;
    ghost.SetTravelAreaID(3);
    ghost.SetRange(2.5f);
    EXPECT_EQ(ghost.SaveAttribs(file.c_str()), 0);
    const std::string text = kvtest::ReadWholeFile(file);
    EXPECT_NE(text.find("TravelAreaID=3;\\        闲逛路线ID; (-1表示不闲逛)"), std::string::npos) << text;
    EXPECT_NE(text.find("Range=2.5"), std::string::npos) << text;
    EXPECT_NE(text.find("没有路线时的活动范围"), std::string::npos) << text;

    TestGhost back;
    EXPECT_EQ(back.LoadAttribs(file.c_str()), 0);
    EXPECT_EQ(back.GetTravelAreaID(), 3);
    EXPECT_EQ(back.GetRange(), 2.5f);
    TestGhost fresh;
    fresh.SetTravelAreaID(9);
    fresh.SetRange(1.0f);
    EXPECT_EQ(fresh.LoadAttribs(dir.File("missing.ini").c_str()), 0);
    EXPECT_EQ(fresh.GetTravelAreaID(), -1);
    EXPECT_EQ(fresh.GetRange(), 4.0f);
}

TEST_F(GhostNPCTest, RecordVersionOneEndsWithTheGhostFieldsAndVersionZeroKeepsTheDefaultRange)
{
    TestGhost ghost;
    ghost.SetPos(5.5f, 6.5f, 1);
    ghost.SetRange(3.0f);
    ghost.SetRestCountdown(1.25f);
    const std::vector<uint8_t> bytes = kvtest::Store(
        [&](CBXArchive& ar)
        {
            ghost.Serialize(ar);
            return 0;
        });
    kvtest::Bytes tail;
    tail.u32(1).f32(-1.0f).f32(1.25f).f32(1.0f).u32(0).i32(0).f32(0.0f).f32(0.0f).f32(3.0f);
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - static_cast<long>(tail.size()), bytes.end()), tail.vec());

    TestGhost back;
    const kvtest::SLoadResult loaded = kvtest::Load(bytes,
                                                    [&](CBXArchive& ar)
                                                    {
                                                        back.Serialize(ar);
                                                        return 0;
                                                    });
    EXPECT_EQ(loaded.consumed, static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(back.GetRange(), 3.0f);
    EXPECT_EQ(back.GetRestCountdown(), 1.25f);
    EXPECT_EQ(back.GetBirthPos().x, back.GetPos()->x);
    EXPECT_EQ(back.GetBirthPos().z, back.GetPos()->z);

    // Version 0: no range at the end.
    std::vector<uint8_t> old(bytes.begin(), bytes.end() - 4);
    old[old.size() - 32] = 0;
    TestGhost older;
    older.SetRange(1.0f);
    const kvtest::SLoadResult oldLoaded = kvtest::Load(old,
                                                       [&](CBXArchive& ar)
                                                       {
                                                           older.Serialize(ar);
                                                           return 0;
                                                       });
    EXPECT_EQ(oldLoaded.result, 0);
    EXPECT_EQ(older.GetRange(), 4.0f);
    // A record cut short is refused by the archive.
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 6);
    TestGhost shortOne;
    EXPECT_EQ(kvtest::Load(cut,
                           [&](CBXArchive& ar)
                           {
                               shortOne.Serialize(ar);
                               return 0;
                           })
                  .result,
              -2);
}

TEST_F(GhostNPCTest, ThinksEveryFourSecondsAndWandersOneToFourAway)
{
    TestGhost ghost;
    m_world.Place(&ghost, 16.5f, 16.5f);
    ghost.SetBirthPos(16.5f, 16.5f);
    Think(ghost);
    EXPECT_EQ(ghost.GetDecisionTimer(), 4.0f);
    const VANTORPOINT2 target = ghost.GetTargetPos();
    const float dx = std::fabs(target.x - 16.5f);
    const float dz = std::fabs(target.z - 16.5f);
    EXPECT_GE(dx, 1.0f);
    EXPECT_LE(dx, 4.0f);
    EXPECT_GE(dz, 1.0f);
    EXPECT_LE(dz, 4.0f);
    EXPECT_GE(ghost.GetRestCountdown(), 2.0f);
    EXPECT_LE(ghost.GetRestCountdown(), 6.0f);

    // The timer runs down by the logic frames before the next decision.
    m_world.Step(1000);
    Think(ghost);
    EXPECT_NEAR(ghost.GetDecisionTimer(), 3.0f, 1e-3f);
    EXPECT_EQ(ghost.GetTargetPos().x, target.x);
}

TEST_F(GhostNPCTest, FarFromBirthItHeadsBackUnlessTheRangeIsOff)
{
    struct SCase
    {
        float range;
        bool back;
    };
    const SCase cases[] = {{4.0f, true}, {9.0f, true}, {0.0f, false}};
    TestGhost ghosts[3];
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(cases[i].range);
        TestGhost& ghost = ghosts[i];
        const float z = 8.5f + 8.0f * static_cast<float>(i);
        m_world.Place(&ghost, 16.5f, z);
        ghost.SetBirthPos(11.5f, z);  // 5 away: beyond 4 (a range of 9 counts as 4)
        ghost.SetRange(cases[i].range);
        Think(ghost);
        if (cases[i].back)
        {
            EXPECT_LE(std::fabs(ghost.GetTargetPos().x - 11.5f), 1.0f);
            EXPECT_LE(std::fabs(ghost.GetTargetPos().z - z), 1.0f);
        }
        else
            EXPECT_GE(std::fabs(ghost.GetTargetPos().x - 16.5f), 1.0f);
    }
}

TEST_F(GhostNPCTest, DestinationsStayHalfAUnitInsideTheMap)
{
    TestGhost ghost;
    m_world.Place(&ghost, 0.6f, 0.6f);
    ghost.SetBirthPos(0.6f, 0.6f);
    for (int i = 0; i < 20; ++i)
    {
        ghost.SetRestCountdown(-1.0f);
        m_world.Step(4100);
        Think(ghost);
        EXPECT_GE(ghost.GetTargetPos().x, 0.5f);
        EXPECT_GE(ghost.GetTargetPos().z, 0.5f);
    }
}

TEST_F(GhostNPCTest, AShyGhostFleesOtherUnitsButNotOtherGhosts)
{
    TestGhost shy(0x10);
    m_world.Place(&shy, 16.5f, 16.5f);
    shy.SetBirthPos(16.5f, 16.5f);
    TestGhost other;
    m_world.Place(&other, 18.5f, 16.5f);
    EXPECT_EQ(shy.SearchUnit(0), nullptr);
    Bystander man(1150);
    m_world.Place(&man, 19.5f, 16.5f);  // east of the ghost
    EXPECT_EQ(shy.SearchUnit(0), &man);
    shy.SetRestCountdown(5.0f);
    Think(shy);
    EXPECT_EQ(shy.IsEscaping(), 1);
    // The rest is dropped at once: it runs west, away from the man.
    EXPECT_GE(shy.GetRestCountdown(), 2.0f);
    EXPECT_LE(shy.GetTargetPos().x, 16.5f);
    // A ghost that is not shy ignores him and rests on.
    TestGhost calm;
    m_world.Place(&calm, 20.5f, 20.5f);
    calm.SetRestCountdown(5.0f);
    Think(calm);
    EXPECT_EQ(calm.IsEscaping(), 0);
    EXPECT_EQ(calm.GetRestCountdown(), 1.0f);
}

TEST_F(GhostNPCTest, DrawnAndAnimatedOnlyWhileTheSwitchIsOnThinkingAlways)
{
    const int32_t saved = sFormulaParamenter_EnableGhostNPC;
    TestGhost ghost;
    m_world.Place(&ghost, 16.5f, 16.5f);
    sFormulaParamenter_EnableGhostNPC = 0;
    const float before = ghost.GetStateTime();
    m_world.StepDisplay(100);
    EXPECT_EQ(ghost.FrameMove(), 0);
    EXPECT_EQ(ghost.GetStateTime(), before);
    EXPECT_EQ(ghost.Render(nullptr), 0);
    Think(ghost);
    EXPECT_EQ(ghost.GetDecisionTimer(), 4.0f);
    sFormulaParamenter_EnableGhostNPC = 1;
    ghost.FrameMove();
    EXPECT_GT(ghost.GetStateTime(), before);
    sFormulaParamenter_EnableGhostNPC = saved;
}

TEST_F(GhostNPCTest, TypeAndOverridesOfTheGhost)
{
    TestGhost ghost;
    EXPECT_EQ(ghost.GetObjType(), 1153);
    EXPECT_EQ(ghost.GetCRType(), 2);
    EXPECT_EQ(ghost.IsCanBeAttacked(), 0);
    EXPECT_EQ(ghost.GetPedestal(), &ghost.m_Look.m_Pedestal);
    EXPECT_EQ(ghost.IsNeedReturn(), 1);
    ghost.SetRange(0.0f);
    EXPECT_EQ(ghost.IsNeedReturn(), 0);
    // No AI for actor flag 0x20: the timer never starts.
    TestGhost still(0x20);
    m_world.Place(&still, 10.5f, 10.5f);
    Think(still);
    EXPECT_EQ(still.GetDecisionTimer(), -1.0f);
    // A travel area switch without areas draws a rest and starts at point 0.
    ghost.SwitchTravelAreaTo(5, 3);
    EXPECT_EQ(ghost.GetTravelAreaID(), 5);
    EXPECT_EQ(ghost.GetTravelPointIndex(), 0u);
    EXPECT_GE(ghost.GetRestCountdown(), 2.0f);
}
}  // namespace

namespace
{
TEST_F(GhostNPCTest, OnATravelAreaItStepsPointByPointAndTurnsAboutOneTimeInFive)
{
    TravelGhost ghost(5);
    m_world.Place(&ghost, 14.5f, 20.5f);
    int expected = 0;
    int turns = 0;
    const int steps = 400;
    for (int i = 0; i < steps; ++i)
    {
        const float before = ghost.GetTravelDirection();
        ghost.SetDecisionTimer(-1.0f);
        ghost.SetRestCountdown(-1.0f);
        Think(ghost);
        ghost.AbortMove();  // stands again for the next decision
        ASSERT_EQ(ghost.GetDynamicState(), 0);
        if (ghost.GetTravelDirection() != before) ++turns;
        expected = ghost.GetTravelDirection() == 1.0f ? (expected + 1) % 5 : (expected + 4) % 5;
        ASSERT_EQ(static_cast<int>(ghost.GetTravelPointIndex()), expected) << i;
        ASSERT_EQ(NearestRowPoint(ghost), expected) << i;  // the point, scattered by at most 0.5
        EXPECT_LE(std::fabs(ghost.GetTargetPos().z - 20.5f), 0.5f);
    }
    EXPECT_GT(turns, steps / 10);
    EXPECT_LT(turns, steps * 3 / 10);
}

TEST_F(GhostNPCTest, AShyGhostOnATravelAreaFleesToThePointAwayFromTheThreat)
{
    TravelGhost ghost(5, 0x10);
    m_world.Place(&ghost, 14.5f, 20.5f);  // on point 2
    ghost.SwitchTravelAreaTo(3, 2);
    ASSERT_EQ(ghost.GetTravelPointIndex(), 2u);
    Bystander man(1156);
    m_world.Place(&man, 11.5f, 20.5f);  // west: it runs east, forwards
    ghost.SetRestCountdown(-1.0f);
    Think(ghost);
    EXPECT_EQ(ghost.IsEscaping(), 1);
    EXPECT_EQ(ghost.GetTravelPointIndex(), 3u);
    EXPECT_EQ(ghost.GetTravelDirection(), 1.0f);

    TravelGhost single(1);
    m_world.Place(&single, 10.5f, 24.5f);
    for (int i = 0; i < 3; ++i)
    {
        single.SetDecisionTimer(-1.0f);
        single.SetRestCountdown(-1.0f);
        Think(single);
        single.AbortMove();
        EXPECT_EQ(single.GetTravelPointIndex(), 0u);
        EXPECT_EQ(NearestRowPoint(single), 0);
    }
    // A start point past the end draws one of the points.
    ghost.SwitchTravelAreaTo(3, 9);
    EXPECT_LT(ghost.GetTravelPointIndex(), 5u);
}
}  // namespace

namespace
{
TEST_F(GhostNPCTest, AWalkingShyGhostTurnsBackOnItsAreaWhenSomethingIsAhead)
{
    TravelGhost ghost(5, 0x10);
    m_world.Place(&ghost, 14.5f, 20.5f);
    ghost.SwitchTravelAreaTo(3, 2);
    ghost.SetRestCountdown(-1.0f);
    Think(ghost);
    ASSERT_NE(ghost.GetDynamicState(), 0);
    const DWORD index = ghost.GetTravelPointIndex();
    const float direction = ghost.GetTravelDirection();
    Bystander man(1156);
    m_world.Place(&man, ghost.GetPos()->x, 22.5f);  // within reach of the circle ahead
    ghost.SetDecisionTimer(-1.0f);
    Think(ghost);
    EXPECT_EQ(ghost.IsEscaping(), 1);
    EXPECT_NE(ghost.GetTravelDirection(), direction);
    EXPECT_EQ(ghost.GetTravelPointIndex(), direction == 1.0f ? (index + 4) % 5 : (index + 1) % 5);
    EXPECT_EQ(NearestRowPoint(ghost), static_cast<int>(ghost.GetTravelPointIndex()));
}

TEST_F(GhostNPCTest, MeshIndexWalksRunsAndNowAndThenFidgets)
{
    TestGhost ghost(0, 2.0f, 6.0f);
    EXPECT_EQ(ghost.CalcMeshIndex(BUS_MOVE), ghost.IsRunning() ? 1 : 0);
    ghost.SetLogicTimer(0.5f);  // not past half the shortest rest
    EXPECT_EQ(ghost.CalcMeshIndex(BUS_IDLE), 2);
    ghost.SetLogicTimer(1.5f);
    int fidgets = 0;
    for (int i = 0; i < 300; ++i)
    {
        const int mesh = ghost.CalcMeshIndex(BUS_IDLE);
        ASSERT_GE(mesh, 2);
        ASSERT_LE(mesh, 7);
        if (mesh != 2) ++fidgets;
    }
    EXPECT_GT(fidgets, 45);  // 30 in 101
    EXPECT_LT(fidgets, 135);
}
}  // namespace
