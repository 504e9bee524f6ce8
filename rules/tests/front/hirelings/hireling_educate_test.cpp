// Training hireling items with the player's experience, the open slots and the tenancy items.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "hireling_world.h"
#include "rules/data/LevelLookups.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/front/hirelings/HirelingEducate.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Housecarl.h"
#include "rules/functions/KVFunc_Mission.h"
#include "win32/clock.h"

namespace
{
class HirelingEducateTest : public ::testing::Test
{
protected:
    HirelingEducateTest()
    {
        std::copy(std::begin(g_SummonLevelExp), std::end(g_SummonLevelExp), m_saved);
        for (int i = 0; i < KV_MAX_LEVEL; ++i) g_SummonLevelExp[i] = 100LL * i;  // level L from 100 (L - 1)
    }
    ~HirelingEducateTest() override { std::copy(std::begin(m_saved), std::end(m_saved), g_SummonLevelExp); }

    std::vector<kvtest::RecordingHost::ClientPack> Notices() const { return w.Packs(13791); }
    void Tenancy(int id, int64_t end, int state = 1)
    {
        CKVPlayer::SFunctionalItem item;
        item.nExcelID = id;
        item.tStart = 1;
        item.tEnd = end;
        item.nState = state;
        w.player->AddFunctionalItem(item);
    }

    int64_t m_saved[KV_MAX_LEVEL];
    kvtest::HirelingWorld w;
};

TEST_F(HirelingEducateTest, GainsReachTheTrainedSlotsOnlyWhileTraining)
{
    SKVItemHirelInfo record;
    record.phase = 2;
    record.level = 19;
    record.exp = 1800;
    record.growth = 1.0f;
    record.baseStrength = 10.0f;
    CKVItem* first = w.Item(kvtest::kHirelingMain, 23, 0, &record);
    CKVItem* fifth = w.Item(kvtest::kHirelingMain, 23, 5, &record);

    KV_HCEducate_Running(w.player, 4000);
    EXPECT_EQ(first->GetItemHirelInfo()->exp, 1800) << "training is off";
    EXPECT_EQ(KV_HCEducate_Ready(w.player), 1);
    EXPECT_EQ(w.player->GetHCEducateState(), 1);

    // 0.25 x 1801 = 450.25 -> 450: 2250 is level 23; phase 2 stops at 20 with its start.
    KV_HCEducate_Running(w.player, 1801);
    const SKVItemHirelInfo& r = *first->GetItemHirelInfo();
    EXPECT_EQ(r.level, 20);
    EXPECT_EQ(r.exp, KVD_GetSummonExpByLevel(20));
    EXPECT_FLOAT_EQ(r.strength, 10.0f + 25 * 20 * 1.0f / 100) << "the points follow the level";
    EXPECT_EQ(fifth->GetItemHirelInfo()->exp, 1800) << "slot 5 needs tenancy item 440022";
    std::vector<int> kinds;
    for (const auto& n : Notices()) kinds.push_back(n.p1);
    EXPECT_EQ(kinds, (std::vector<int>{3, 7}));
    EXPECT_EQ(Notices().back().p2, 0);

    Tenancy(HIRELING_TENANCY_ITEM1, 0x7FFFFFFF);
    KV_HCEducate_Running(w.player, 4);
    EXPECT_EQ(fifth->GetItemHirelInfo()->exp, 1801) << "held now";
    EXPECT_EQ(first->GetItemHirelInfo()->level, 20);

    KV_HCEducate_End(w.player);
    EXPECT_EQ(w.player->GetHCEducateState(), 0);
    EXPECT_EQ(Notices().back().p1, 5);
    KV_HCEducate_End(nullptr);
}

TEST_F(HirelingEducateTest, OpenSlotsByTrainingPoints)
{
    const struct
    {
        int points, slots;
    } cases[] = {{99999, 0},   {100000, 1},   {499999, 1},   {500000, 2},
                 {3200000, 3}, {12800000, 4}, {36000000, 5}, {-1, 0}};
    w.player->NewMission(13100, 0, 0, 0, 0);
    w.player->SetReinValue(0);
    int notices = 0;
    for (const auto& c : cases)
    {
        EditMissionValue(w.player, 13100, c.points, -2, 0);
        const int before = w.player->GetReinValue();
        KV_HCEducate_UpdateNormalPanelState(w.player);
        EXPECT_EQ(w.player->GetReinValue(), c.slots) << c.points;
        if (before != c.slots) ++notices;
    }
    const auto sent = Notices();
    ASSERT_EQ(static_cast<int>(sent.size()), notices) << "a notice only on a change";
    int32_t value = -1;
    ASSERT_EQ(sent[0].body.size(), 4u);
    std::memcpy(&value, sent[0].body.data(), 4);
    EXPECT_EQ(value, 1);

    Tenancy(HIRELING_TENANCY_ITEM2, 0x7FFFFFFF);
    KV_HCEducate_UpdatePanelInfo(w.player);
    const auto info = Notices().back();
    EXPECT_EQ(info.p1, 6);
    ASSERT_EQ(info.body.size(), 40u);
    int32_t head[3];
    float share;
    std::memcpy(head, info.body.data(), sizeof(head));
    std::memcpy(&share, info.body.data() + 36, sizeof(share));
    EXPECT_EQ(head[0], 0);
    EXPECT_EQ(head[1], 0) << "440022 not held";
    EXPECT_EQ(head[2], 1);
    EXPECT_FLOAT_EQ(share, 25.0f);

    KV_HCEducate_UpdateTenancyPanelState(w.player);
    const auto states = Notices();
    ASSERT_GE(states.size(), 2u);
    int32_t body[2];
    std::memcpy(body, states[states.size() - 2].body.data(), sizeof(body));
    EXPECT_EQ(body[0], HIRELING_TENANCY_ITEM1);
    EXPECT_EQ(body[1], 0) << "an item not held reads state 0";
    std::memcpy(body, states.back().body.data(), sizeof(body));
    EXPECT_EQ(body[1], 1);
}

TEST_F(HirelingEducateTest, TenancyItemsExpireOnce)
{
    plat::TestClock clock;
    clock.SetTime(5000);
    Tenancy(HIRELING_TENANCY_ITEM1, 5000);
    Tenancy(HIRELING_TENANCY_ITEM2, 0);
    w.host.clientPacks.clear();
    w.player->OnLogicFrameOfTenancyPanel();
    EXPECT_TRUE(w.player->IfHaveFunctionalItem(HIRELING_TENANCY_ITEM1)) << "not yet past its end";
    EXPECT_FALSE(w.player->IfHaveFunctionalItem(HIRELING_TENANCY_ITEM2)) << "an end of 0 is long past";
    clock.Advance(1000);
    w.player->OnLogicFrameOfTenancyPanel();
    w.player->OnLogicFrameOfTenancyPanel();
    EXPECT_FALSE(w.player->IfHaveFunctionalItem(HIRELING_TENANCY_ITEM1));
    const auto sent = Notices();
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& n : sent)
    {
        EXPECT_EQ(n.p1, 1);
        EXPECT_EQ(n.p2, 0);
        EXPECT_EQ(n.p3, 0xFFFF);
        int32_t body[2];
        std::memcpy(body, n.body.data(), sizeof(body));
        EXPECT_EQ(body[1], 2);
    }

    Tenancy(HIRELING_TENANCY_ITEM1, 1, 2);
    w.player->OnLogicFrameOfTenancyPanel();
    EXPECT_TRUE(w.player->IfHaveFunctionalItem(HIRELING_TENANCY_ITEM1)) << "an expired state is not touched";
}
}  // namespace
