#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/battle/Human.h"
#include "objects/siege/Ladder.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"

namespace
{
using kvtest::Bytes;
using objtest::World;

class Climber : public CHuman
{
public:
    Climber() { m_nObjType = 1153; }
    void Kill() { SetLiving(0); }
};

// Registered climbers standing at the given heights on one spot (off any map).
struct Crowd
{
    Crowd(World&, std::initializer_list<float> heights)
    {
        for (float y : heights)
        {
            units.push_back(std::make_unique<Climber>());
            g_CRTable.AddCmdReceiver_TypeClient_GenID(units.back().get());
            units.back()->SetPos(5.5f, y, 5.5f, 1);
        }
    }
    ~Crowd()
    {
        for (auto& unit : units) g_CRTable.RemoveCmdReceiver(unit->GetCRID());
    }
    DWORD Id(size_t i) const { return units[i]->GetCRID(); }
    Climber& operator[](size_t i) { return *units[i]; }
    std::vector<std::unique_ptr<Climber>> units;
};

TEST(Ladder, HoldsTenLivingBattleUnitsAndClosesUpWhenOneLeaves)
{
    World world;
    Crowd crowd(world, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    CLadder ladder;
    ASSERT_EQ(ladder.Build(), 0);
    crowd[11].Kill();
    EXPECT_EQ(ladder.AttachClimbingUnit(crowd.Id(11)), E_FAIL);  // dead
    EXPECT_EQ(ladder.AttachClimbingUnit(0x1234u), E_FAIL);       // nobody
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(ladder.AttachClimbingUnit(crowd.Id(i)), S_OK) << i;
    EXPECT_EQ(ladder.AttachClimbingUnit(crowd.Id(10)), E_FAIL);  // the eleventh
    EXPECT_EQ(ladder.GetNumClimbers(), 10);

    EXPECT_EQ(ladder.DetachClimbingUnit(crowd.Id(10)), E_FAIL);
    ASSERT_EQ(ladder.DetachClimbingUnit(crowd.Id(3)), S_OK);
    EXPECT_EQ(ladder.GetNumClimbers(), 9);
    EXPECT_EQ(ladder.GetUnitByIndex(3), crowd.Id(4));
    EXPECT_EQ(ladder.GetUnitByIndex(9), 0xFFFFFFFFu);
    EXPECT_EQ(ladder.GetUnitByIndex(-1), 0xFFFFFFFFu);
}

TEST(Ladder, CongestionByIndexAndHeight)
{
    World world;
    Crowd crowd(world, {3.0f, 1.0f});
    CLadder ladder;
    ladder.Build();
    ladder.AttachClimbingUnit(crowd.Id(0));
    ladder.AttachClimbingUnit(crowd.Id(1));
    struct Case
    {
        float y;
        int index;
        int congested;
    };
    const Case cases[] = {
        {1.0f, -1, 0},  // nobody above the head
        {1.0f, -5, 0},  // an index below the list reads nothing
        {1.0f, 2, 1},   // not below the count
        {1.5f, 0, 0},   // exactly 1.5 below the head
        {1.6f, 0, 1},   // closer than 1.5
    };
    for (const Case& c : cases) EXPECT_EQ(ladder.IsCongest(c.y, c.index), c.congested) << c.y << " " << c.index;
}

TEST(Ladder, APausedHeadHoldsBackOnlyThoseTooCloseBelowIt)
{
    World world;
    Crowd crowd(world, {4.0f, 3.0f, 1.0f});
    CLadder ladder;
    ladder.Build();
    ladder.SetStep(D3DXVECTOR3(0.0f, 0.25f, 0.0f));
    for (size_t i = 0; i < 3; ++i) ladder.AttachClimbingUnit(crowd.Id(i));
    for (size_t i = 0; i < 3; ++i) crowd[i].HumanAction_Climbing_Start(1, 0);
    crowd[0].HumanAction_Climbing_Pause(1);

    ASSERT_EQ(ladder.LogicFrame(), 0);
    EXPECT_FLOAT_EQ(crowd[0].GetPos()->y, 4.0f);  // paused head
    EXPECT_FLOAT_EQ(crowd[1].GetPos()->y, 3.0f);  // 1.0 below it: waits
    EXPECT_EQ(crowd[1].HumanAction_Climbing_IsPaused(), 1);
    EXPECT_FLOAT_EQ(crowd[2].GetPos()->y, 1.25f);  // 2.0 below the one above: climbs
    EXPECT_EQ(crowd[2].HumanAction_Climbing_IsPaused(), 0);

    // The paused head leaves: everybody goes on.
    ASSERT_EQ(ladder.DetachClimbingUnit(crowd.Id(0)), S_OK);
    EXPECT_EQ(crowd[1].HumanAction_Climbing_IsPaused(), 0);
    ASSERT_EQ(ladder.LogicFrame(), 0);
    EXPECT_FLOAT_EQ(crowd[1].GetPos()->y, 3.25f);

    // A stopped ladder moves nobody.
    ladder.StopLogic();
    ladder.LogicFrame();
    EXPECT_FLOAT_EQ(crowd[1].GetPos()->y, 3.25f);
}

TEST(Ladder, RecordKeepsAtMostTenClimbersAndReadsPastTheRest)
{
    Bytes rec;
    rec.u32(1).u32(12);
    for (uint32_t i = 0; i < 12; ++i) rec.u32(100 + i);
    rec.f32(0.0f).f32(0.06f).f32(0.024f).i32(1);
    CLadder ladder;
    ladder.Build();
    const kvtest::SLoadResult r = kvtest::Load(rec.vec(),
                                               [&](CBXArchive& ar)
                                               {
                                                   ladder.Serialize(ar);
                                                   return 0;
                                               });
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.consumed, static_cast<int64_t>(rec.size()));
    EXPECT_EQ(ladder.GetNumClimbers(), 10);
    EXPECT_EQ(ladder.GetUnitByIndex(9), 109u);
    EXPECT_FLOAT_EQ(ladder.GetStep().z, 0.024f);
    EXPECT_EQ(ladder.IsStopped(), 1);

    // Written back: the ten it holds.
    const std::vector<uint8_t> again = kvtest::Store(
        [&](CBXArchive& ar)
        {
            ladder.Serialize(ar);
            return 0;
        });
    Bytes want;
    want.u32(1).u32(10);
    for (uint32_t i = 0; i < 10; ++i) want.u32(100 + i);
    want.f32(0.0f).f32(0.06f).f32(0.024f).i32(1);
    EXPECT_EQ(kvtest::Hex(again.data(), again.size()), kvtest::Hex(want));

    // Cut short: unchanged.
    CLadder other;
    other.Build();
    const std::vector<uint8_t> cut(rec.vec().begin(), rec.vec().begin() + 20);
    EXPECT_EQ(kvtest::Load(cut,
                           [&](CBXArchive& ar)
                           {
                               other.Serialize(ar);
                               return 0;
                           })
                  .result,
              -2);
    EXPECT_EQ(other.GetNumClimbers(), 0);
}
}  // namespace
