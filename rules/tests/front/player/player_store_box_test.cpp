// A player's store-box counters, the reward ladder and the prize panel.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "recording_host.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/KVCore.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/table_load.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
constexpr int kBoxItemCols = 93;
constexpr int kBox2 = 440801;
constexpr int kBox3 = 440803;
constexpr int kKey = 440809;

std::string BoxItemRows()
{
    std::string rows;
    for (int id : {kBox2, kBox3, kKey}) rows += kvtest::TableRow(kBoxItemCols, {{1, std::to_string(id)}});
    return rows;
}

class PlayerStoreBoxTest : public testing::Test
{
protected:
    PlayerStoreBoxTest()
        : m_items(g_ItemTable, BoxItemRows()),
          m_boxes(g_StoreBoxExc,
                  kvtest::TableRow(g_StoreBoxExc.GetMaxCol(), {{0, std::to_string(kBox2)}, {1, "1"}}) +
                      kvtest::TableRow(g_StoreBoxExc.GetMaxCol(), {{0, std::to_string(kBox3)}, {1, "7"}})),
          m_keys(g_StoreKeyBoxExc,
                 kvtest::TableRow(g_StoreKeyBoxExc.GetMaxCol(), {{0, "0"}, {1, "440808"}}) +
                     kvtest::TableRow(g_StoreKeyBoxExc.GetMaxCol(), {{0, "1"}, {1, std::to_string(kKey)}}))
    {
        CORE_Init();
        CKVOperatorMng::m_pKVOperatorMng = &m_mng;
        m_player = m_world.Player(3, 900);
    }
    ~PlayerStoreBoxTest() override { CKVOperatorMng::m_pKVOperatorMng = nullptr; }

    void FillBag()
    {
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 10; ++c) m_world.ItemAt(m_player, 500000, 1, c, r)->SetInt(34, 1);
    }
    int BagCount() { return m_player->GetItemPanel(1)->ChildCount(); }

    kvtest::TypeTablesGuard m_types;
    kvtest::ErrorLogCapture m_log;
    kvtest::ScopedTableLoad<CItemAttribTable> m_items;
    kvtest::ScopedTableLoad<CStoreBoxExc> m_boxes;
    kvtest::ScopedTableLoad<CStoreKeyBoxExc> m_keys;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVOperatorMng m_mng;
    CKVPlayer* m_player = nullptr;
};

TEST_F(PlayerStoreBoxTest, TheBoxAndUniversalKeyOfALevel)
{
    DWORD box = 0;
    DWORD key = 0;
    EXPECT_TRUE(m_mng.GetStoreBoxAndKeyByLv(7, box, key));
    EXPECT_EQ(box, static_cast<DWORD>(kBox3));
    EXPECT_EQ(key, static_cast<DWORD>(kKey));
    box = 5;
    EXPECT_TRUE(m_mng.GetStoreBoxAndKeyByLv(4, box, key));
    EXPECT_EQ(box, 5u);  // no box of the level: untouched
}

TEST_F(PlayerStoreBoxTest, TheLadderPaysOncePerStep)
{
    CKVPlayer::SStoreBoxCounters& counters = m_player->GetStoreBoxCounters();
    EXPECT_EQ(m_player->IsGivePlayerStoreBox(), 0);  // nothing opened today
    counters.nCountToday = 10;
    EXPECT_EQ(m_player->IsGivePlayerStoreBox(), 1);

    // A full bag: both new items go, the reward stays due.
    FillBag();
    const int listed = m_world.Objects().Count();
    DWORD given = 0;
    EXPECT_EQ(m_player->GiveStoreBox(1, given), 0);
    EXPECT_EQ(m_world.Objects().Count(), listed);
    EXPECT_EQ(m_player->IsGivePlayerStoreBox(), 1);

    for (int id :
         [this]
         {
             std::vector<int> ids;
             const CAutoPanel bag = m_player->GetItemPanel(1);
             for (POSITION pos = bag->GetHeadPosChild(); pos;) ids.push_back(bag->GetNextChild(pos));
             return ids;
         }())
        m_player->RemoveItem(id, 1);
    EXPECT_EQ(m_player->GiveStoreBox(1, given), 1);
    EXPECT_EQ(given, static_cast<DWORD>(kBox2));
    EXPECT_EQ(BagCount(), 2);
    EXPECT_EQ(counters.nLadderStep, 1);
    EXPECT_EQ(m_player->IsGivePlayerStoreBox(), 0);
    EXPECT_EQ(m_player->GiveStoreBox(1, given), 0);

    // A box opened before the claim: no reward for the rest of the day.
    counters.nCountToday = 21;
    EXPECT_EQ(m_player->IsGivePlayerStoreBox(), 0);

    // The last step starts a new round.
    counters.nLadderStep = 6;
    counters.nCountToday = 500;
    EXPECT_EQ(m_player->GiveStoreBox(1, given), 1);
    EXPECT_EQ(given, static_cast<DWORD>(kBox3));
    EXPECT_EQ(counters.nLadderStep, 0);
    EXPECT_EQ(counters.nCountToday, 0);
    EXPECT_EQ(counters.nRoundsToday, 1);
    EXPECT_EQ(m_player->GetTodayStoreBoxNum(), 500);
}

TEST_F(PlayerStoreBoxTest, ANewDayClearsTheCountersOnce)
{
    CKVPlayer::SStoreBoxCounters& counters = m_player->GetStoreBoxCounters();
    counters.nOpened = 40;
    counters.nCountToday = 12;
    counters.nRoundsToday = 2;
    counters.nLadderStep = 3;
    counters.nPrizeItem = 77;
    EXPECT_EQ(m_player->GetTodayStoreBoxNum(), 1012);
    m_player->ClearTodayStoreBoxNum(9000);
    EXPECT_EQ(m_player->GetTodayStoreBoxNum(), 0);
    EXPECT_EQ(counters.nLadderStep, 0);
    EXPECT_EQ(counters.nPrizeItem, 0);
    EXPECT_EQ(m_player->GetStoreBoxNum(), 40);
    counters.nCountToday = 3;
    m_player->ClearTodayStoreBoxNum(9000);
    EXPECT_EQ(m_player->GetTodayStoreBoxNum(), 3);
    EXPECT_EQ(m_player->GetStoreBoxDay(), 9000);
}

// Hostile saved counters: the count today stays within an int, whatever their sum.
TEST_F(PlayerStoreBoxTest, TheCountTodayDoesNotOverflow)
{
    CKVPlayer::SStoreBoxCounters& counters = m_player->GetStoreBoxCounters();
    const struct
    {
        int32_t count, rounds;
        int expected;
    } cases[] = {
        {INT32_MAX, INT32_MAX, INT32_MAX}, {0, 5000000, INT32_MAX},          {INT32_MIN, INT32_MIN, INT32_MIN},
        {-1, -4294968, INT32_MIN},         {INT32_MAX, -1, INT32_MAX - 500},
    };
    for (const auto& c : cases)
    {
        counters.nCountToday = c.count;
        counters.nRoundsToday = c.rounds;
        EXPECT_EQ(m_player->GetTodayStoreBoxNum(), c.expected) << c.count << " " << c.rounds;
    }
}

TEST_F(PlayerStoreBoxTest, ThePrizeMovesFromItsPanelIntoTheBag)
{
    EXPECT_EQ(m_player->SendItemForPlayer(1), 0);
    CKVItem* prize = m_world.ItemAt(m_player, kBox2, 24, 0, 0);
    CKVPlayer::SStoreBoxCounters& counters = m_player->GetStoreBoxCounters();
    counters.nPrizeItem = prize->ID();
    counters.nMayOpenBox = 0;
    EXPECT_EQ(m_player->IsCanOpenBox(), 0);

    FillBag();
    EXPECT_EQ(m_player->SendItemForPlayer(1), 0);
    EXPECT_EQ(m_player->GetItemPanel(24)->ChildCount(), 1);
    m_player->GetItemPanel(1)->ClearChild();
    EXPECT_EQ(m_player->SendItemForPlayer(1), 1);
    EXPECT_EQ(prize->GetInt(108), 1);
    EXPECT_EQ(m_player->GetItemPanel(24)->ChildCount(), 0);
    EXPECT_EQ(m_player->IsCanOpenBox(), 1);

    m_player->GetItemPanel(24)->AddChild(prize->ID());
    EXPECT_EQ(m_player->RemoveItemAtStoreBox(), 1);
    EXPECT_EQ(m_player->GetItemPanel(24)->ChildCount(), 0);
    EXPECT_TRUE(m_world.Holds(prize));  // nothing destroyed
}
}  // namespace
