// The order-record activity: the holding of the activity item in the counted panels, reported
// first when a character is saved (never when one is read), and nothing while it is closed.
#include "rules/front/player/OrderActivity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/sort_mission_queue.h"
#include "formula_para_guard.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/player/KVPlayer.h"
#include "testing/base/record_bytes.h"
#include "testing/rules/test_world.h"

namespace
{
class OrderActivityTest : public testing::Test
{
protected:
    OrderActivityTest()
    {
        SServerCfgParams& cfg = gFormulaParaSet.m_ServerCfg;
        cfg.TuvikLingOpen = 1;
        cfg.TuvikLingActivityID = 31;
        cfg.TuvikLingItemID = 500;
        cfg.TuvikLingMaxLevel = 30;
        m_player = m_world.Player(1, 101);
        m_player->SetIDUser(7001);
        m_player->SetName(u"Ann");
        m_player->SetInt(3, 40);
    }
    // An item of the template in the panel holding `units`.
    void Put(int excelID, int panel, int units, int x = 0)
    {
        CKVItem* item = m_world.ItemAt(m_player, excelID, panel, x, 0);
        item->SetInt(73, -1);
        item->SetInt(97, units);
    }
    std::vector<std::string> Statements()
    {
        std::vector<std::string> out;
        for (const auto& bound : m_queue.journal.Prepared()) out.push_back(bound.statement);
        return out;
    }

    kvtest::FormulaParaGuard m_formulas;
    kvtest::TestWorld m_world;
    kvtest::SortMissionQueue<> m_queue;
    CKVPlayer* m_player = nullptr;
};
}  // namespace

TEST_F(OrderActivityTest, SavingCountsTheListedPanelsAndReportsANonZeroHolding)
{
    // Counted: bag pages 1, 16, 18 and 32, the depot and the cursor; not the second bag
    // panel (2), nor another template.
    const int counted[][2] = {{1, 1}, {16, 2}, {18, 4}, {32, 8}, {9, 16}, {0, 32}};
    for (const auto& [panel, units] : counted) Put(500, panel, units);
    Put(500, 2, 1000);
    Put(501, 1, 100, 1);
    const int panels[] = {1, 16, 17, 18, 32, 15, 9, 0};
    EXPECT_EQ(SumItemContainInPanels(*m_player, 500, panels, std::size(panels)), 63);

    const std::vector<uint8_t> saved =
        kvtest::Store([&](CBXArchive& ar) { return m_player->Serialize(ar, LOAD_FILE_TYPE_LOGON); });
    m_queue.Drain();
    ASSERT_EQ(Statements().size(), 1u);
    EXPECT_EQ(Statements()[0],
              "INSERT INTO t_activity values (31,\t63,\t\t101,\t\t\t7001,\t\t40,\t\t\t0,\t\t\t0,\t\t?,\t\t\tNOW() );");

    // Reading a record reports nothing.
    CKVPlayer* reader = m_world.Player(2, 102);
    kvtest::Load(saved, [&](CBXArchive& ar) { return reader->Serialize(ar, LOAD_FILE_TYPE_LOGON); });
    m_queue.Drain();
    EXPECT_EQ(Statements().size(), 1u);
}

TEST_F(OrderActivityTest, NothingWhileClosedOrWithoutTheItem)
{
    Put(501, 1, 5);
    ReportOrderActivityOnSave(*m_player);  // none of the activity's item
    gFormulaParaSet.m_ServerCfg.TuvikLingOpen = 0;
    Put(500, 1, 5, 1);
    ReportOrderActivityOnSave(*m_player);
    m_queue.Drain();
    EXPECT_TRUE(Statements().empty());
    gFormulaParaSet.m_ServerCfg.TuvikLingOpen = 1;
    ReportOrderActivityOnSave(*m_player);
    m_queue.Drain();
    EXPECT_EQ(Statements().size(), 1u);
}
