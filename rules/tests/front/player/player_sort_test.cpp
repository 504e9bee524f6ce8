// Tidying a player's item panel: the column-by-column packing, the all-or-nothing write, the
// sort token and the reply.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/front/KVCore.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
using testing::ElementsAre;
using testing::HasSubstr;
using SortCell = std::pair<int, int>;

class PlayerSortTest : public testing::Test
{
protected:
    PlayerSortTest()
    {
        CORE_Init();
        m_clock.SetTickCount(1000000);
        CKVOperatorMng::m_pKVOperatorMng = &m_mng;
        m_player = m_world.Player(3, 900);
        m_clock.Advance(10000);  // a full token
    }
    ~PlayerSortTest() override { CKVOperatorMng::m_pKVOperatorMng = nullptr; }

    // Items of the size codes lying on the player's panel, one a column along row 5.
    std::vector<CKVItem*> Lay(int panel, std::vector<int> sizes) { return Lay(m_player, panel, sizes); }
    std::vector<CKVItem*> Lay(CKVPlayer* player, int panel, std::vector<int> sizes)
    {
        std::vector<CKVItem*> items;
        int x = 0;
        for (int s : sizes)
        {
            CKVItem* item = m_world.ItemAt(player, 440500 + s, panel, x++, 5);
            item->SetInt(27, s);
            items.push_back(item);
        }
        return items;
    }
    static std::vector<SortCell> Cells(const std::vector<CKVItem*>& items)
    {
        std::vector<SortCell> cells;
        for (const CKVItem* item : items) cells.emplace_back(item->GetInt(39), item->GetInt(40));
        return cells;
    }
    size_t Replies() const { return m_host.PacksOf(13803).size(); }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::ErrorLogCapture m_log;
    plat::TestClock m_clock;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVOperatorMng m_mng;
    CKVPlayer* m_player = nullptr;
};

TEST_F(PlayerSortTest, LargeItemsFirstColumnByColumn)
{
    const std::vector<CKVItem*> mixed = Lay(1, {0, 5, 0, 7, 0, 0});
    m_player->AutoSortItemPanel(UI_PANEL_ITEM_1);
    EXPECT_THAT(Cells(mixed), ElementsAre(SortCell{2, 0}, SortCell{0, 4}, SortCell{2, 1}, SortCell{0, 0},
                                          SortCell{2, 2}, SortCell{2, 3}));
    const auto replies = m_host.PacksOf(13803);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].p1, 0xFFFF);
    EXPECT_EQ(replies[0].p2, 0xFFFF);
    EXPECT_EQ(replies[0].p3, 0xFFFF);
    EXPECT_TRUE(replies[0].body.empty());

    const std::vector<CKVItem*> thin = Lay(2, {0, 2, 4});
    m_player->AutoSortItemPanel(UI_PANEL_ITEM_SPECIAL);
    EXPECT_THAT(Cells(thin), ElementsAre(SortCell{0, 4}, SortCell{0, 0}, SortCell{0, 3}));
}

TEST_F(PlayerSortTest, APanelThatDoesNotRepackKeepsItsLayout)
{
    // Five 2 x 2 items do not pack into a 5 x 4 panel column by column.
    std::vector<CKVItem*> crowd = Lay(12, {5, 5, 5, 5, 5});
    const std::vector<SortCell> before = Cells(crowd);
    m_player->SortItemPanel(12, 5, 4);
    EXPECT_EQ(Cells(crowd), before);
    EXPECT_THAT(kvtest::ReportEntries(m_log).back(), HasSubstr("进入的更新面板的道具数量为5, 成功的只有4"));

    m_player->SortItemPanel(12, 10, 6);
    EXPECT_THAT(kvtest::ReportEntries(m_log).back(), HasSubstr("面板(12)的长宽不对, 实际是(5, 4), 我以为是 (10,6)"));
    EXPECT_EQ(Cells(crowd), before);

    // An empty panel packs with nothing to place: no warning.
    m_player->SortItemPanel(14, 8, 8);
    EXPECT_THAT(kvtest::ReportEntries(m_log).back(), HasSubstr("我以为是 (10,6)"));
}

TEST_F(PlayerSortTest, TheTokenPagesAndDepotDecide)
{
    CKVPlayer* fresh = m_world.Player(4, 901);
    const std::vector<CKVItem*> items = Lay(fresh, 1, {0, 7});
    // A fresh player's token is empty: 60 units take 2.7 s.
    m_clock.Advance(2690);
    fresh->AutoSortItemPanel(UI_PANEL_ITEM_1);
    EXPECT_THAT(Cells(items), ElementsAre(SortCell{0, 5}, SortCell{1, 5}));
    EXPECT_EQ(Replies(), 1u);
    m_clock.Advance(10);
    fresh->AutoSortItemPanel(UI_PANEL_ITEM_2);  // a page the player lacks
    EXPECT_THAT(Cells(items), ElementsAre(SortCell{0, 5}, SortCell{1, 5}));
    fresh->AutoSortItemPanel(UI_PANEL_ITEM_1);
    EXPECT_THAT(Cells(items), ElementsAre(SortCell{0, 4}, SortCell{0, 0}));

    // A full token (150 units) pays for two bag sorts.
    const std::vector<CKVItem*> mine = Lay(1, {0, 7});
    for (int expected : {0, 0, 5})
    {
        mine[1]->SetInt(39, 5);
        m_player->AutoSortItemPanel(UI_PANEL_ITEM_1);
        EXPECT_EQ(mine[1]->GetInt(39), expected);
    }

    // Depot pages sort only while the depot is open.
    m_clock.Advance(10000);
    const std::vector<CKVItem*> stored = Lay(9, {0, 7});
    m_player->AutoSortItemPanel(UI_PANEL_PRIVATEHOME_1);
    EXPECT_EQ(stored[1]->GetInt(39), 1);
    m_player->GetDepotState().dwFlags |= CKVPlayer::DEPOT_FLAG_OPEN;
    m_player->AutoSortItemPanel(UI_PANEL_PRIVATEHOME_1);
    EXPECT_EQ(stored[1]->GetInt(39), 0);
    m_player->AutoSortItemPanel(UI_PANEL_EQUIPMENT_1);
    EXPECT_EQ(Replies(), 9u);
}
}  // namespace
