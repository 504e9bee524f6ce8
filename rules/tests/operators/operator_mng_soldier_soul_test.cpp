// Soldier souls: feeding essence for gold and inheriting additional effects for points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_host.h"
#include "rules/data/schemas/CharacterTables.h"
#include "rules/front/KVCore.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/table_load.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
using kvtest::TableRow;

constexpr int kSoulTrait3 = 803000;
constexpr int kSoulTrait4 = 804000;
constexpr int kSoulTrait5 = 805000;
constexpr int kEssence = 443664;

std::string SoldierLevelRows()
{
    // Trait 3: level 1 at 25 (counts as 30 while feeding), 2 at 50, 3 at 100; gold per essence.
    return TableRow(5, {{0, "1"}, {1, "1"}, {2, "3"}, {3, "25"}, {4, "2"}}) +
           TableRow(5, {{0, "2"}, {1, "2"}, {2, "3"}, {3, "50"}, {4, "3"}}) +
           TableRow(5, {{0, "3"}, {1, "3"}, {2, "3"}, {3, "100"}, {4, "5"}}) +
           TableRow(5, {{0, "4"}, {1, "1"}, {2, "4"}, {3, "10"}, {4, "1"}});
}

class SoldierSoulTest : public testing::Test
{
protected:
    SoldierSoulTest() { CORE_Init(); }
    CKVItem* Soul(int excelID, int panel, int x, int level, int exp)
    {
        CKVItem* soul = m_world.ItemAt(m_player, excelID, panel, x, 0);
        soul->InitItemSoldierSoullInfo();
        soul->GetSoldierSoul()->nLevel = level;
        soul->GetSoldierSoul()->dwExp[0] = static_cast<DWORD>(exp);
        return soul;
    }
    CKVItem* Essence(int pieces)
    {
        CKVItem* essence = m_world.ItemAt(m_player, kEssence, 38, 2, 0);
        essence->SetInt(97, pieces);
        essence->SetInt(38, 999);
        return essence;
    }
    std::vector<int> Results(WORD id) const
    {
        std::vector<int> out;
        for (const auto& pack : m_host.PacksOf(id)) out.push_back(pack.p1);
        return out;
    }
    int Feed() { return m_mng->DoSoldierSpiritCompose(m_player, 0, nullptr, nullptr); }
    int Inherit(std::initializer_list<DWORD> chosen)
    {
        DWORD slots[5] = {0, 0, 0, 0, 0};
        int i = 0;
        for (DWORD s : chosen) slots[i++] = s;
        return m_mng->DoSoldInherCompose(m_player, slots);
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::ScopedTableLoad<CSoldierSoulLevelupTable> m_levels{g_SoldierSoulLevelupTable, SoldierLevelRows()};
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVItemMng m_items;
    CKVOperatorMng* m_mng = m_host.GetKVOperatorMng();
    CKVRoom* m_room = m_world.Room(30);
    CKVPlayer* m_player = m_world.Player(14, 1014, m_room);
};

TEST_F(SoldierSoulTest, FeedingPaysPerEssenceAndLevelsByTheTrueThresholds)
{
    CKVItem* soul = Soul(kSoulTrait3, 38, 0, 0, 0);
    CKVItem* essence = Essence(5);
    m_player->SetInt(156, 6);  // exactly enough for three essences at 2 each
    // Three essences reach 30; two more would go on, so the stack limits it here.
    essence->SetInt(97, 3);
    EXPECT_EQ(Feed(), 1);
    EXPECT_EQ(soul->GetSoldierSoul()->dwExp[0], 30u);
    EXPECT_EQ(soul->GetSoldierSoul()->nLevel, 1);  // 25 <= 30
    EXPECT_EQ(m_player->GetInt(156), 0);
    EXPECT_FALSE(m_world.Holds(essence));
    EXPECT_EQ(Results(4789), std::vector<int>{0});
}

TEST_F(SoldierSoulTest, TooLittleGoldChangesNothing)
{
    CKVItem* soul = Soul(kSoulTrait3, 38, 0, 0, 0);
    CKVItem* essence = Essence(3);
    m_player->SetInt(156, 5);
    EXPECT_EQ(Feed(), -1);
    EXPECT_EQ(soul->GetSoldierSoul()->dwExp[0], 0u);
    EXPECT_EQ(essence->GetInt(97), 3);
    EXPECT_EQ(m_player->GetInt(156), 5);
    EXPECT_EQ(Results(4789), std::vector<int>{5});
}

TEST_F(SoldierSoulTest, AtTheHighestThresholdOneEssenceStillGoes)
{
    CKVItem* soul = Soul(kSoulTrait3, 38, 0, 3, 100);
    CKVItem* essence = Essence(4);
    EXPECT_EQ(Feed(), 1);
    EXPECT_EQ(soul->GetSoldierSoul()->dwExp[0], 110u);
    EXPECT_EQ(soul->GetSoldierSoul()->nLevel, 3);
    EXPECT_EQ(essence->GetInt(97), 3);
}

TEST_F(SoldierSoulTest, MissingItemsAndTheTopLevel)
{
    EXPECT_EQ(m_mng->DoSoldierSpiritCompose(nullptr, 0, nullptr, nullptr), -1);
    EXPECT_EQ(Feed(), -1);
    Soul(kSoulTrait3, 38, 0, 15, 0);
    EXPECT_EQ(Feed(), -1);
    Essence(1);
    EXPECT_EQ(Feed(), -1);
    EXPECT_EQ(Results(4789), (std::vector<int>{1, 1, 2}));
}

TEST_F(SoldierSoulTest, InheritanceCostsSixThousandPointsAnEffect)
{
    Soul(kSoulTrait3, 39, 0, 15, 0);
    Soul(kSoulTrait4, 39, 2, 15, 0);
    m_player->SetPoint(20000);
    EXPECT_EQ(Inherit({1, 2, 3}), 0);
    EXPECT_EQ(m_player->GetCurrentPoint(), 2000);
    EXPECT_EQ(m_player->GetPointChargeFlag(), 1);
    EXPECT_EQ(m_host.SentWords(1029).size(), 1u);
    ASSERT_EQ(m_host.PacksOf(13701).size(), 1u);
    EXPECT_TRUE(m_host.PacksOf(12002).empty());
}

TEST_F(SoldierSoulTest, InheritanceRefusals)
{
    struct SCase
    {
        int points;
        std::vector<DWORD> chosen;
        int value;
    };
    Soul(kSoulTrait3, 39, 0, 15, 0);
    Soul(kSoulTrait4, 39, 2, 15, 0);
    for (const SCase& c : {SCase{23999, {1, 2, 3, 4}, 5}, SCase{24000, {1, 2, 3, 4}, 6}, SCase{0, {}, 6}})
    {
        m_host.clientPacks.clear();
        m_player->SetPoint(c.points);
        DWORD slots[5] = {};
        for (size_t i = 0; i < c.chosen.size(); ++i) slots[i] = c.chosen[i];
        EXPECT_EQ(m_mng->DoSoldInherCompose(m_player, slots), -1);
        EXPECT_EQ(Results(12002), std::vector<int>{c.value}) << c.points;
        EXPECT_EQ(m_player->GetCurrentPoint(), c.points);
    }
}

TEST_F(SoldierSoulTest, InheritanceNeedsTwoFullSoulsOfFittingTraits)
{
    m_player->SetPoint(50000);
    EXPECT_EQ(Inherit({1}), -1);
    CKVItem* receiving = Soul(kSoulTrait5, 39, 0, 15, 0);
    CKVItem* giving = Soul(kSoulTrait4, 39, 2, 14, 0);
    EXPECT_EQ(Inherit({1}), -1);
    giving->GetSoldierSoul()->nLevel = 15;
    EXPECT_EQ(Inherit({1}), -1);
    EXPECT_EQ(Results(12002), (std::vector<int>{1, 2, 7}));

    // Something at column 4 blocks it silently.
    receiving->SetInt(3, kSoulTrait3);
    m_world.ItemAt(m_player, kEssence, 39, 4, 0);
    m_host.clientPacks.clear();
    EXPECT_EQ(Inherit({1}), -1);
    EXPECT_TRUE(m_host.clientPacks.empty());
    EXPECT_EQ(m_player->GetCurrentPoint(), 50000);
}
}  // namespace
