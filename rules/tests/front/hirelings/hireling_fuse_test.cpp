// Fusing a hireling with its player: the rule, the duration, the effect IDs, start and end.
#include <gtest/gtest.h>

#include "hireling_world.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/front/hirelings/HirelingFuse.h"
#include "rules/front/player/KVPlayer.h"
#include "win32/clock.h"

namespace
{
class HirelingFuseTest : public ::testing::Test
{
protected:
    HirelingFuseTest() : m_low(sFormulaParamenter_HC_MixPlayerLowTime), m_high(sFormulaParamenter_HC_MixPlayerHighTime)
    {
    }
    ~HirelingFuseTest() override
    {
        sFormulaParamenter_HC_MixPlayerLowTime = m_low;
        sFormulaParamenter_HC_MixPlayerHighTime = m_high;
    }

    float m_low;
    float m_high;
    kvtest::HirelingWorld w;
};

TEST_F(HirelingFuseTest, WhoMayFuseAndForHowLong)
{
    SKVItemHirelInfo record;
    record.phase = 5;
    CKVItem* item = w.Item(kvtest::kHirelingMain, 22, 0, &record);
    const struct
    {
        int level;
        DWORD phase;
        int ok;
    } cases[] = {{40, 5, 1}, {39, 5, 0}, {100, 15, 1}, {100, 4, 0}};
    for (const auto& c : cases)
    {
        record.phase = c.phase;
        item->SetItemHirelInfo(&record);
        w.player->SetInt(3, c.level);
        EXPECT_EQ(KV_Attrib_Housecarl_MixPlayer(w.player, item), c.ok) << c.level << "/" << c.phase;
    }
    EXPECT_DOUBLE_EQ(HirelingFusionDuration(8), 300000.0);
    EXPECT_DOUBLE_EQ(HirelingFusionDuration(10), 1200000.0);
    EXPECT_DOUBLE_EQ(HirelingFusionDuration(12), 1800000.0);
    sFormulaParamenter_HC_MixPlayerHighTime = 600000.0f;
    EXPECT_DOUBLE_EQ(HirelingFusionDuration(10), 600000.0);
    sFormulaParamenter_HC_MixPlayerLowTime = 700000.0f;
    EXPECT_DOUBLE_EQ(HirelingFusionDuration(5), 700000.0) << "the low limit wins";
}

TEST_F(HirelingFuseTest, FusionEffectsByStarAndPhase)
{
    const struct
    {
        int profession, phase, star;
        DWORD id;
    } cases[] = {
        {2, 6, 30, 2819}, {0, 6, 30, 2818}, {4, 6, 49, 2820},        {2, 6, 60, 2797},
        {1, 9, 50, 2794}, {2, 6, 10, 2775}, {7, 6, 10, 2775},        {2, 4, 10, 0xFFFFFFFFu},
        {3, 8, 0, 2735},  {2, 15, 0, 2815}, {7, 15, 0, 0xFFFFFFFFu}, {-1, 6, 30, 0xFFFFFFFFu},
    };
    for (const auto& c : cases)
    {
        w.player->SetInt(137, c.profession);
        w.player->SetKVMixPlayerEffectID(c.phase, c.star);
        EXPECT_EQ(w.player->GetKVMixPlayerEffectID(), c.id) << c.profession << "/" << c.phase << "/" << c.star;
    }
}

TEST_F(HirelingFuseTest, StartingAndEndingMoveTheShares)
{
    plat::TestClock clock;
    clock.SetTime(1000000);
    SKVItemHirelInfo record;
    record.level = 1;  // set up already
    record.phase = 10;
    record.strength = 100.0f;
    record.wisdom = 51.0f;
    record.agility = 10.0f;
    record.constitution = 4.0f;
    CKVItem* item = w.Item(kvtest::kHirelingMain, 22, 0, &record);
    StartHirelingFusion(w.player, item);
    EXPECT_EQ(item->GetItemHirelInfo()->state, 2);
    EXPECT_EQ(w.player->GetMixPlayerFlag(), 1u);
    EXPECT_EQ(w.player->GetInt(60), 20);
    EXPECT_EQ(w.player->GetInt(61), 10) << "trunc(0.2 x 51)";
    EXPECT_EQ(w.player->GetInt(62), 2);
    EXPECT_EQ(w.player->GetInt(63), 0);
    const auto spacing = w.Packs(13391);
    ASSERT_EQ(spacing.size(), 1u);
    EXPECT_EQ(spacing[0].p1, 80);
    EXPECT_EQ(spacing[0].p2, 3600);
    const auto applied = w.Packs(13790);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].p1, 14);
    EXPECT_EQ(applied[0].p2, 1200);

    // The frame ends it after 1200 s; the ending sends the spacing left.
    clock.Advance(600000);
    w.player->HirelingOnLogicFrame();
    EXPECT_EQ(item->GetItemHirelInfo()->state, 2);
    clock.Advance(600000);
    w.player->HirelingOnLogicFrame();
    EXPECT_EQ(item->GetItemHirelInfo()->state, 0);
    EXPECT_EQ(w.player->GetMixPlayerFlag(), 0u);
    EXPECT_EQ(w.player->GetInt(60), 0);
    EXPECT_EQ(w.player->GetInt(61), 0);
    EXPECT_EQ(w.Packs(13391).back().p2, 2400);
    EXPECT_EQ(w.Packs(13790).back().p1, 13);

    // The spacing ends an hour after the start.
    EXPECT_EQ(w.player->GetMixPlayerLimit(), 0);
    clock.Advance(2399000);
    w.player->HirelingOnLogicFrame();
    EXPECT_EQ(w.player->GetMixPlayerLimit(), 0);
    clock.Advance(1000);
    w.player->HirelingOnLogicFrame();
    EXPECT_EQ(w.player->GetMixPlayerLimit(), 1);
    EXPECT_EQ(item->GetItemHirelInfo()->fuseReady, 1);
    EXPECT_EQ(w.player->GetMixPlayerSpaceTime().GetBeginTime64(), 0);
}

TEST_F(HirelingFuseTest, EndingTakesTheSharesOfTheCurrentPoints)
{
    plat::TestClock clock;
    SKVItemHirelInfo record;
    record.level = 1;  // set up already
    record.phase = 6;
    record.strength = 100.0f;
    CKVItem* item = w.Item(kvtest::kHirelingMain, 22, 0, &record);
    StartHirelingFusion(w.player, item);
    EXPECT_EQ(w.player->GetInt(60), 20);
    SKVItemHirelInfo grown = *item->GetItemHirelInfo();
    grown.strength = 50.0f;
    item->SetItemHirelInfo(&grown);
    EXPECT_EQ(KV_Attrib_Housecarl_ClearMixPlayer(w.player, item), 1);
    EXPECT_EQ(w.player->GetInt(60), 10);
    EXPECT_EQ(KV_Attrib_Housecarl_ClearMixPlayer(nullptr, item), 0);
}
}  // namespace
