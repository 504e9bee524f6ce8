// The advanced positions of an item: activation by odds, for all groups and from a saved
// state, the hireling and soldier-soul branches, the choice of an extended group's entry,
// re-draws, single positions, base-slot correction and the scroll growth multiplier.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "kelmor/Kelmor.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/front/KVCore.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "testing/base/table_load.h"
#include "testing/rules/rand_seed.h"
#include "testing/rules/sub_effect_table.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
using kvtest::TableRow;

constexpr int kPlainItem = 10001;

// 101 a fixed value (the parameter), 102 the parameter x 1.5.
const char* const kAdEffects = "101\t-1\t\t0\t0\t95\n102\t2\t\t1.5\t0\t95\n";

// Group 500: every entry effect 101 at 7. Group 501: entry k effect 102 at 10 + k. Group
// 502: an effect the table lacks.
std::string AdGroupRows()
{
    std::map<int, std::string> same{{0, "500"}}, rising{{0, "501"}}, missing{{0, "502"}};
    for (int k = 0; k < 8; ++k)
    {
        same[1 + 2 * k] = "101";
        same[2 + 2 * k] = "7";
        rising[1 + 2 * k] = "102";
        rising[2 + 2 * k] = std::to_string(10 + k);
        missing[1 + 2 * k] = "999";
        missing[2 + 2 * k] = "1";
    }
    return TableRow(17, same) + TableRow(17, rising) + TableRow(17, missing);
}

// Group 600: 102 at 5 (column 1), 101 at 8 (column 4). 601: one entry. 602: none.
std::string AdGroupExRows()
{
    return TableRow(91, {{0, "600"}, {1, "102"}, {2, "5"}, {3, "5"}, {4, "101"}, {5, "8"}, {6, "8"}, {7, "-1"}}) +
           TableRow(91, {{0, "601"}, {1, "101"}, {2, "3"}, {3, "3"}, {4, "-1"}}) +
           TableRow(91, {{0, "602"}, {1, "-1"}});
}

std::string Missing(int id)
{
    return "Error： 找不到ID为<" + std::to_string(id) + ">的附加效果！|0x0|4|KvItem|3432";
}

class ItemAdEffectTest : public testing::Test
{
protected:
    ItemAdEffectTest() { CORE_Init(); }

    // An item of the Excel ID whose positions have no group.
    std::unique_ptr<CKVItem> MakeItem(int excelID)
    {
        auto item = std::make_unique<CKVItem>();
        item->SetInt(3, excelID);
        item->SetInt(66, 0);
        for (int p = 0; p < 8; ++p)
        {
            item->SetInt(80 + 2 * p, -1);
            item->SetInt(81 + 2 * p, 0);
        }
        return item;
    }
    static std::string ActiveBits(const CKVItem& item)
    {
        std::string bits;
        for (int p = 0; p < 8; ++p) bits += item.IsHaveSubEffectFlags(16 + p) ? '1' : '0';
        return bits;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::ErrorLogCapture m_log;
    plat::TestClock m_clock;
    kvtest::ScopedSubEffectTable m_effects{kAdEffects};
    kvtest::ScopedTableLoad<CEffectGroupTable> m_groups{g_EffectGroupTable, AdGroupRows()};
    kvtest::ScopedTableLoad<CEffectGroupExTable> m_groupsEx{g_EffectGroupExTable, AdGroupExRows()};
};

TEST_F(ItemAdEffectTest, OneOddsDrawDecidesEveryPosition)
{
    struct SCase
    {
        int draw;  // the draw behind RandomInRange (1, 1000000)
        const char* active;
    };
    // Position 0 odds 1,000,000, 1 odds 0, 2 odds 500,000, 3 odds 1,000,000 without a group.
    for (const SCase& c :
         {SCase{0, "10100000"}, SCase{16383, "10100000"}, SCase{16384, "10000000"}, SCase{32766, "10000000"}})
    {
        auto item = MakeItem(kPlainItem);
        const int odds[4] = {1000000, 0, 500000, 1000000};
        for (int p = 0; p < 4; ++p)
        {
            item->SetInt(80 + 2 * p, p == 3 ? -1 : 500);
            item->SetInt(81 + 2 * p, odds[p]);
        }
        kvtest::SeedNextRand(c.draw);
        EXPECT_EQ(item->ActiveItemAdEffect(SET_AD_EFFECT_BY_ODDS, 1), 1);
        EXPECT_EQ(ActiveBits(*item), c.active) << c.draw;
        const SKVSubEffect* effect = item->GetItemEffect(16);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->nEffectID, 101);
        EXPECT_EQ(effect->nParam, 7);
        EXPECT_EQ(item->GetEffectParam(16), 7);
        EXPECT_FLOAT_EQ(+effect->fValue, 7.0f);
        EXPECT_EQ(effect->cSeed, item->GetEffectRandSeed(16));
        EXPECT_EQ(item->GetItemEffect(17), nullptr);
        EXPECT_EQ(item->GetItemEffect(19), nullptr);
    }
    EXPECT_TRUE(m_log.Lines().empty());
}

TEST_F(ItemAdEffectTest, AllActivatesEveryGroupedPositionInTaggedRecords)
{
    const char* const tag = "__ALLOC__KV_ITEM_SKVSubEffect__H__";
    SKMTagUsage before{};
    KM_GetTagUsage(tag, &before);
    {
        auto item = MakeItem(kPlainItem);
        item->SetInt(80, 501);
        item->SetInt(90, 501);
        EXPECT_EQ(item->ActiveItemAdEffect(SET_AD_EFFECT_ALL, 1), 1);
        EXPECT_EQ(ActiveBits(*item), "10000100");
        for (int p : {0, 5})
        {
            const SKVSubEffect* effect = item->GetItemEffect(16 + p);
            ASSERT_NE(effect, nullptr);
            const int index = item->GetAdEffectIndex(p);
            ASSERT_LE(index, 7);
            EXPECT_EQ(effect->nEffectID, 102);
            EXPECT_EQ(effect->nParam, 10 + index);
            EXPECT_FLOAT_EQ(+effect->fValue, 1.5f * static_cast<float>(10 + index));
        }
        SKMTagUsage during{};
        KM_GetTagUsage(tag, &during);
        EXPECT_EQ(during.dwCurBlocks, before.dwCurBlocks + 2);
        item->FillItemEffect(3, 101, 1, 0);  // a base slot is not tagged
        KM_GetTagUsage(tag, &during);
        EXPECT_EQ(during.dwCurBlocks, before.dwCurBlocks + 2);
    }
    SKMTagUsage after{};
    KM_GetTagUsage(tag, &after);
    EXPECT_EQ(after.dwCurBlocks, before.dwCurBlocks);
}

TEST_F(ItemAdEffectTest, RestoreKeepsTheStoredIndexesSeedsAndParameters)
{
    auto item = MakeItem(kPlainItem);
    item->SetInt(80, 501);
    item->SetInt(82, 501);
    item->SetInt(84, 501);  // not active: stays empty
    item->SetInt(66, 0x30000);
    item->SetAdEffectIndex(0, 3);
    item->SetAdEffectIndex(1, 5);
    item->SetEffectRandSeed(16, -5);
    item->SetEffectRandSeed(17, 9);
    kvtest::SeedNextRand(1234);
    EXPECT_EQ(item->ActiveItemAdEffect(SET_AD_EFFECT_RESTORE, 0), 1);
    EXPECT_EQ(msvc_rand(), 1234);  // nothing drawn
    EXPECT_EQ(ActiveBits(*item), "11000000");
    ASSERT_NE(item->GetItemEffect(16), nullptr);
    ASSERT_NE(item->GetItemEffect(17), nullptr);
    EXPECT_EQ(item->GetItemEffect(16)->nParam, 13);
    EXPECT_EQ(item->GetItemEffect(16)->cSeed, -5);
    EXPECT_EQ(item->GetItemEffect(17)->nParam, 15);
    EXPECT_EQ(item->GetEffectRandSeed(17), 9);
    EXPECT_EQ(item->GetItemEffect(18), nullptr);

    // Extended kinds keep their stored parameter; only an enchant book takes the table's.
    for (const auto& [excelID, param] : {std::pair{443560, 33}, std::pair{431551, 5}})
    {
        auto ex = MakeItem(excelID);
        ex->SetInt(80, 600);
        ex->SetInt(66, 0x10000);
        ex->SetAdEffectIndex(0, 1);
        ex->SetEffectParam(16, 33);
        EXPECT_EQ(ex->ActiveItemAdEffect(SET_AD_EFFECT_RESTORE, 0), 1);
        ASSERT_NE(ex->GetItemEffect(16), nullptr) << excelID;
        EXPECT_EQ(ex->GetItemEffect(16)->nEffectID, 102) << excelID;
        EXPECT_EQ(ex->GetItemEffect(16)->nParam, param) << excelID;
        EXPECT_EQ(ex->GetEffectParam(16), param) << excelID;
    }
    EXPECT_TRUE(m_log.Lines().empty());
}

TEST_F(ItemAdEffectTest, AFailedPositionIsSwitchedOffOnlyForTheListedItems)
{
    for (const auto& [excelID, bits] : {std::pair{421111, "00000000"}, std::pair{421112, "10000000"},
                                        std::pair{313005, "00000000"}, std::pair{421026, "10000000"}})
    {
        kvtest::ErrorLogCapture log;
        auto item = MakeItem(excelID);
        item->SetInt(80, 502);
        item->SetInt(66, 0x10000);
        item->SetAdEffectIndex(0, 2);
        item->SetEffectRandSeed(16, 4);
        EXPECT_EQ(item->ActiveItemAdEffect(SET_AD_EFFECT_RESTORE, 0), 1);
        EXPECT_EQ(ActiveBits(*item), bits) << excelID;
        EXPECT_EQ(item->GetEffectRandSeed(16), bits[0] == '1' ? 4 : 0) << excelID;
        EXPECT_THAT(
            kvtest::ReportEntries(log),
            testing::ElementsAre(Missing(999), "Error： 激活道具的高级附加效果失败！道具ID<" + std::to_string(excelID) +
                                                   ">,效果位置<0>,效果组ID<502>,组内效果位置<2>,"
                                                   "附加效果ID<999>,Level<1>|0x0|4|KvItem|3888"));
    }
}

TEST_F(ItemAdEffectTest, HirelingItemsActivateAsManyPositionsAsTheirPhaseGives)
{
    auto item = MakeItem(442100);
    for (int p = 0; p < 5; ++p) item->SetInt(80 + 2 * p, 500);
    EXPECT_EQ(item->ActiveItemAdEffect(SET_AD_EFFECT_ALL, 1), 0);  // no hireling record
    EXPECT_EQ(ActiveBits(*item), "00000000");

    SKVItemHirelInfo info;
    info.phase = 10;
    info.composeRank = 9;
    item->SetItemHirelInfo(&info);
    EXPECT_EQ(item->ActiveItemAdEffect(SET_AD_EFFECT_ALL, 1), 1);
    EXPECT_EQ(ActiveBits(*item), "11100000");
    EXPECT_EQ(item->GetItemHirelInfo()->composeRank, 3);  // the count of active positions
    for (int p = 0; p < 3; ++p)
    {
        ASSERT_NE(item->GetItemEffect(16 + p), nullptr);
        EXPECT_EQ(item->GetItemEffect(16 + p)->nEffectID, 101);
    }

    // By odds a hireling item only counts and refills what is active.
    item->SetInt(66, 0x800000);
    EXPECT_EQ(item->ActiveItemAdEffect(SET_AD_EFFECT_BY_ODDS, 1), 1);
    EXPECT_EQ(ActiveBits(*item), "00000001");
    EXPECT_EQ(item->GetItemHirelInfo()->composeRank, 1);
}

TEST_F(ItemAdEffectTest, SoldierSoulsConsiderOneToThreePositions)
{
    for (int draw : {0, 16000, 32766})
    {
        auto item = MakeItem(800000);
        for (int p = 0; p < 8; ++p) item->SetInt(80 + 2 * p, 600);
        kvtest::SeedNextRand(draw);
        EXPECT_EQ(item->ActiveItemAdEffect(SET_AD_EFFECT_ALL, 1), 1);
        EXPECT_NE(item->GetSoldierSoul(), nullptr);
        const std::string bits = ActiveBits(*item);
        EXPECT_THAT(bits, testing::AnyOf("10000000", "11000000", "11100000")) << draw;
        for (int p = 0; p < 8 && bits[p] == '1'; ++p)
        {
            ASSERT_NE(item->GetItemEffect(16 + p), nullptr);
            EXPECT_THAT(item->GetAdEffectIndex(p), testing::AnyOf(1, 4));
            EXPECT_EQ(item->GetItemEffect(16 + p)->nEffectID, item->GetAdEffectIndex(p) == 1 ? 102 : 101);
        }
    }
}

// The entry of a group of `count` entries that the generator seeded with `seed` picks.
int PickedColumn(unsigned seed, int count)
{
    msvc_srand(seed);
    return 1 + 3 * (msvc_rand() % count);
}

TEST_F(ItemAdEffectTest, CheckEffectInGroupFollowsItsSteps)
{
    auto plain = MakeItem(kPlainItem);
    auto newEx = MakeItem(443560);
    const int groups[8] = {600, 0, 0, 0, 0, 0, 0, 0};
    const unsigned now = timeGetTime();
    struct SCase
    {
        CKVItem* item;
        int group;
        int pos;
        const int* groups;
        int want;
    };
    const SCase cases[] = {
        {plain.get(), -1, 0, nullptr, 0},
        {plain.get(), 699, 0, nullptr, 0},  // no row
        {plain.get(), 602, 0, nullptr, 1},  // no entry
        {plain.get(), 601, 3, nullptr, 1},
        // The clock, plus the position unless exactly one of "extended use" and groups holds.
        {plain.get(), 600, 3, nullptr, PickedColumn(now + 3, 2)},
        {plain.get(), 600, 3, groups, PickedColumn(now, 2)},
        {newEx.get(), 600, 3, groups, PickedColumn(now + 3, 2)},
        {newEx.get(), 600, 3, nullptr, PickedColumn(now, 2)},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(c.item->CheckEffectInGroup(c.group, c.pos, c.groups), c.want) << c.group << " " << c.groups;
}

TEST_F(ItemAdEffectTest, CheckEffectInGroupStepsPastAnEntryAnEarlierPositionHolds)
{
    const int groups[8] = {600, 0, 0, 0, 0, 0, 0, 0};
    const int picked = PickedColumn(timeGetTime(), 2);
    const int other = picked == 1 ? 4 : 1;
    // An enchant book avoids the entry position 0 carries; an ordinary item does not look.
    for (const auto& [excelID, want] : {std::pair{431551, other}, std::pair{kPlainItem, picked}})
    {
        auto item = MakeItem(excelID);
        item->SetAdEffectIndex(0, static_cast<BYTE>(picked));
        EXPECT_EQ(item->CheckEffectInGroup(600, 1, groups), want) << excelID;
    }
    auto book = MakeItem(431551);
    book->SetAdEffectIndex(0, static_cast<BYTE>(other));
    EXPECT_EQ(book->CheckEffectInGroup(600, 1, groups), picked);
}

TEST_F(ItemAdEffectTest, CorrectionRefillsTheBaseSlotsOfALoadedItem)
{
    // XuanTian items keep each slot's parameter; others carry the previous slot's (0 first).
    for (const auto& [excelID, param] : {std::pair{40656, 4}, std::pair{kPlainItem, 0}})
    {
        kvtest::ErrorLogCapture log;
        auto item = MakeItem(excelID);
        SKVSubEffect stored;
        stored.nEffectID = 102;
        item->SetItemEffect(0, &stored);
        item->SetEffectParam(0, 4);
        item->SetEffectRandSeed(0, 6);
        stored.nEffectID = 999;
        item->SetItemEffect(1, &stored);
        item->SetEffectParam(1, 2);
        item->SetInt(82, 77);
        item->SetAdEffectIndex(1, 3);
        stored.nEffectID = 101;
        item->SetItemEffect(2, &stored);
        item->SetEffectParam(2, -1);  // left alone
        item->SetItemEffect(9, &stored);

        EXPECT_EQ(item->CorrectionItemEffect(SET_AD_EFFECT_RESTORE), 1);
        const SKVSubEffect* first = item->GetItemEffect(0);
        EXPECT_EQ(first->nParam, param) << excelID;
        EXPECT_EQ(first->cSeed, 6);
        EXPECT_FLOAT_EQ(+first->fValue, 1.5f * static_cast<float>(param));
        EXPECT_EQ(item->GetItemEffect(1)->nEffectID, -1);
        EXPECT_EQ(+item->GetItemEffect(2)->fValue, 0.0f);
        EXPECT_EQ(static_cast<uint32_t>(item->GetInt(66)), 1u) << excelID;
        EXPECT_THAT(kvtest::ReportEntries(log),
                    testing::ElementsAre(Missing(999),
                                         "Error： 激活道具的高级附加效果失败！道具ID<" + std::to_string(excelID) +
                                             ">,效果位置<1>,效果组ID<77>,组内效果位置<3>,附加效果ID<"
                                             "4294967295>,Level<" +
                                             std::to_string(excelID == 40656 ? 2 : param) + ">|0x0|4|KvItem|3601"));
    }
}

TEST_F(ItemAdEffectTest, RedrawRefillsOnlyThePositionsActiveBefore)
{
    auto item = MakeItem(kPlainItem);
    item->SetInt(80, 501);
    item->SetInt(82, 501);
    item->SetInt(66, 0x10000);
    item->UpdateItemEffect(SET_AD_EFFECT_ALL, -1, 1);
    EXPECT_EQ(ActiveBits(*item), "11000000");
    ASSERT_NE(item->GetItemEffect(16), nullptr);
    EXPECT_EQ(item->GetItemEffect(16)->nParam, 10 + item->GetAdEffectIndex(0));
    EXPECT_EQ(item->GetItemEffect(17), nullptr);

    // One position: filled again when it was active, only marked otherwise.
    item->SetInt(84, 500);
    item->UpdateItemEffect(SET_AD_EFFECT_ALL, 2, 1);
    EXPECT_EQ(ActiveBits(*item), "11100000");
    EXPECT_EQ(item->GetItemEffect(18), nullptr);
    item->UpdateItemEffect(SET_AD_EFFECT_ALL, 2, 1);
    ASSERT_NE(item->GetItemEffect(18), nullptr);
    EXPECT_EQ(item->GetItemEffect(18)->nEffectID, 101);
    EXPECT_TRUE(m_log.Lines().empty());
}

TEST_F(ItemAdEffectTest, OnePositionFromTheGroupTable)
{
    auto item = MakeItem(kPlainItem);
    item->SetInt(80, 501);
    item->SetInt(82, 502);
    EXPECT_EQ(item->ActiveOneItemAdEffect(SET_ONE_AD_EFFECT_GIVEN, 0, 8, 0), 0);
    EXPECT_EQ(item->ActiveOneItemAdEffect(SET_ONE_AD_EFFECT_GIVEN, 8, 0, 0), 0);
    EXPECT_EQ(item->ActiveOneItemAdEffect(SET_ONE_AD_EFFECT_GIVEN, 2, 0, 0), 0);  // no group

    EXPECT_EQ(item->ActiveOneItemAdEffect(SET_ONE_AD_EFFECT_GIVEN, 0, 2, 0), 1);
    EXPECT_EQ(item->GetAdEffectIndex(0), 2);
    EXPECT_EQ(item->GetItemEffect(16)->nParam, 12);
    EXPECT_EQ(item->GetEffectRandSeed(16), 0);
    EXPECT_EQ(ActiveBits(*item), "10000000");

    EXPECT_EQ(item->ActiveOneItemAdEffect(SET_ONE_AD_EFFECT_GIVEN, 1, 6, 1), 0);
    EXPECT_EQ(item->GetAdEffectIndex(1), 0);
    EXPECT_THAT(kvtest::ReportEntries(m_log),
                testing::ElementsAre(Missing(999),
                                     "Error： 激活道具的（一个）高级附加效果失败！道具ID<10001>,效果位置<17>,"
                                     "效果组ID<502>,组内效果位置<6>,附加效果ID<999>,Level<1>|0x0|4|"
                                     "KvItem|4136"));
}

TEST_F(ItemAdEffectTest, OnePositionFromTheExtendedTable)
{
    auto item = MakeItem(kPlainItem);
    item->SetInt(80, 600);
    item->SetInt(82, 601);
    EXPECT_EQ(item->ActiveOneItemAdEffectEx(SET_ONE_AD_EFFECT_GIVEN, -1, 1, 0.0f), 0);
    EXPECT_EQ(item->ActiveOneItemAdEffectEx(SET_ONE_AD_EFFECT_GIVEN, 2, 1, 0.0f), 0);  // no group

    EXPECT_EQ(item->ActiveOneItemAdEffectEx(SET_ONE_AD_EFFECT_GIVEN, 0, 4, 7.6f), 1);
    EXPECT_EQ(item->GetItemEffect(16)->nEffectID, 101);
    EXPECT_EQ(item->GetItemEffect(16)->nParam, 8);
    EXPECT_EQ(item->GetAdEffectLevelEx(0), 8);
    EXPECT_EQ(item->GetAdEffectIndex(0), 4);

    // A re-roll keeps the entry of a one-entry group, and ends on a frozen clock that keeps
    // drawing the given entry.
    EXPECT_EQ(item->ActiveOneItemAdEffectEx(SET_ONE_AD_EFFECT_REROLL, 1, 1, 0.0f), 1);
    EXPECT_EQ(item->GetAdEffectIndex(1), 1);
    EXPECT_EQ(item->GetAdEffectLevelEx(1), 3);
    EXPECT_EQ(item->GetOldLevel(), 1);
    const int picked = PickedColumn(timeGetTime(), 2);
    EXPECT_EQ(item->ActiveOneItemAdEffectEx(SET_ONE_AD_EFFECT_REROLL, 0, static_cast<BYTE>(picked), 0.0f), 1);
    EXPECT_EQ(item->GetAdEffectIndex(0), picked);
    const int other = picked == 1 ? 4 : 1;
    EXPECT_EQ(item->ActiveOneItemAdEffectEx(SET_ONE_AD_EFFECT_REROLL, 0, static_cast<BYTE>(other), 0.0f), 1);
    EXPECT_EQ(item->GetAdEffectIndex(0), picked);
    EXPECT_EQ(item->GetItemEffect(16)->nEffectID, picked == 1 ? 102 : 101);
}

TEST_F(ItemAdEffectTest, ScrollGrowthMultiplier)
{
    kvtest::ScopedTableLoad<CScrollConsolidateTable> scrolls(
        g_ScrollConsolidateTable, TableRow(12, {{0, "490000"}, {5, "2"}}) + TableRow(12, {{0, "490001"}, {5, "0"}}) +
                                      TableRow(12, {{0, "490003"}, {5, "1"}}) +
                                      TableRow(12, {{0, "490004"}, {5, "-2"}}));
    struct SCase
    {
        int id;
        int oldLevel;
        int level;
        float want;
    };
    for (const SCase& c : {SCase{490002, 0, 3, 1.0f}, SCase{490000, 2, 2, 1.0f}, SCase{490001, 0, 1, 0.0f},
                           SCase{490001, 0, 0, 1.0f}, SCase{490000, 0, 2, 8.0f}, SCase{490000, 1, 2, 4.0f},
                           SCase{490000, 2, 4, 4.0f}, SCase{490000, 3, 1, 1.0f}, SCase{490000, 1, 0, 2.0f},
                           // Levels of any size end at once.
                           SCase{490003, 0, INT32_MAX, 1.0f}, SCase{490001, 5, INT32_MAX, 0.0f},
                           SCase{490000, INT32_MAX, INT32_MIN, 1.0f}})
    {
        auto item = MakeItem(c.id);
        item->SetOldLevel(c.oldLevel);
        item->SetCurrentLevel(c.level);
        EXPECT_FLOAT_EQ(item->GetUpLevelValue(), c.want) << c.id << " " << c.oldLevel << " " << c.level;
    }
    auto huge = MakeItem(490000);
    huge->SetCurrentLevel(INT32_MAX);
    EXPECT_EQ(huge->GetUpLevelValue(), std::numeric_limits<float>::infinity());
    // A negative factor still decides the sign after the value has overflowed.
    auto flip = MakeItem(490004);
    for (const auto& [level, want] : {std::pair{200, -1.0f}, std::pair{201, 1.0f}, std::pair{INT32_MAX, 1.0f}})
    {
        flip->SetCurrentLevel(level);
        EXPECT_EQ(flip->GetUpLevelValue(), want * std::numeric_limits<float>::infinity()) << level;
    }

    // A scroll rebuilt from its save takes the multiplier times the extended parameter.
    auto scroll = MakeItem(490000);
    scroll->SetInt(80, 600);
    scroll->SetInt(66, 0x10000);
    scroll->SetAdEffectIndex(0, 1);
    scroll->SetCurrentLevel(2);
    EXPECT_EQ(scroll->ActiveItemAdEffect(SET_AD_EFFECT_RESTORE, 0), 1);
    EXPECT_EQ(scroll->GetOldLevel(), 1);
    EXPECT_FLOAT_EQ(+scroll->GetItemEffect(16)->fValue, 4.0f * 5.0f);
}

TEST_F(ItemAdEffectTest, EffectForASkillIsOneOfTheGroupsFirstThree)
{
    kvtest::ScopedTableLoad<CAttrExForSkillTable> skills(
        g_AttrExForSkillTable, TableRow(7, {{0, "10001"}, {1, "500"}}) + TableRow(7, {{0, "10002"}, {1, "-1"}}) +
                                   TableRow(7, {{0, "10003"}, {1, "777"}}) + TableRow(7, {{0, "10004"}, {1, "501"}}));
    EXPECT_EQ(MakeItem(10000)->GetEfectIDForSkill(), -1);
    EXPECT_EQ(MakeItem(10002)->GetEfectIDForSkill(), -1);
    EXPECT_EQ(MakeItem(10003)->GetEfectIDForSkill(), 0);
    EXPECT_EQ(MakeItem(10001)->GetEfectIDForSkill(), 101);
    EXPECT_EQ(MakeItem(10004)->GetEfectIDForSkill(), 102);
}

TEST_F(ItemAdEffectTest, StampsOfOneGroupUnderTheSameParent)
{
    kvtest::ScopedTableLoad<CItemAttribTable> gems(
        g_GemTable, TableRow(93, {{1, "495000"}, {4, "5"}}) + TableRow(93, {{1, "495001"}, {4, "5"}}) +
                        TableRow(93, {{1, "495002"}, {4, "6"}}) + TableRow(93, {{1, "495003"}, {4, "-1"}}));
    kvtest::TestWorld world;
    CKVOperatorMng operators;
    ASSERT_EQ(CKVOperatorMng::m_pKVOperatorMng, &operators);
    CKVItem* parent = world.Item(kPlainItem);
    CKVItem* first = world.Item(495000, parent);
    world.Item(495001, parent);
    CKVItem* lone = world.Item(495002, parent);
    CKVItem* ungrouped = world.Item(495003, parent);
    world.Item(495003, parent);
    CKVItem* plain = world.Item(kPlainItem, parent);
    CKVItem* loose = world.Item(495000);
    struct SCase
    {
        CKVItem* item;
        int result;
        int count;
    };
    for (const SCase& c :
         {SCase{first, 1, 1}, SCase{lone, 0, 0}, SCase{ungrouped, 0, 0}, SCase{plain, 0, 0}, SCase{loose, 0, 0}})
    {
        int count = -1;
        EXPECT_EQ(c.item->CheckIsSameStamp(count), c.result) << c.item->GetInt(3);
        EXPECT_EQ(count, c.count) << c.item->GetInt(3);
    }
}
}  // namespace
