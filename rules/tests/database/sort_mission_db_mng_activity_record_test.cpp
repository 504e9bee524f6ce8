// The activity record: one row per online player holding the activity item, written into the
// activity ranking by one command; nothing while the activity is closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula_para_guard.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/player/KVPlayer.h"
#include "sort_mission_queue.h"
#include "testing/rules/test_world.h"

namespace
{
CKVItem* ActivityRecordItem(kvtest::TestWorld& world, CKVPlayer* player, int excelID, int panel, int units, int x)
{
    CKVItem* item = world.ItemAt(player, excelID, panel, x, 0);
    item->SetInt(73, -1);
    item->SetInt(97, units);
    return item;
}

std::string ActivityRecordName(const std::u16string& name)
{
    std::u16string units = name.substr(0, 19);
    units.resize(20, u'\0');
    return std::string(reinterpret_cast<const char*>(units.data()), 40);
}
}  // namespace

TEST(SortMissionActivityRecord, OnePlayerRowPerHolderWithTheSettings)
{
    kvtest::FormulaParaGuard formulas;
    kvtest::TestWorld world;
    kvtest::SortMissionQueue<> queue;
    SServerCfgParams& cfg = gFormulaParaSet.m_ServerCfg;
    cfg.TuvikLingOpen = 0;
    cfg.TuvikLingActivityID = 31;
    cfg.TuvikLingItemID = 500;
    cfg.TuvikLingMaxLevel = 30;

    CKVPlayer* holder = world.Player(1, 101);
    holder->SetIDUser(7001);
    holder->SetName(u"Ann'\\abcdefghijklmnopqrstuvwxyz");
    holder->SetInt(3, 40);
    holder->SetInt(135, 2);
    holder->SetInt(137, 3);
    ActivityRecordItem(world, holder, 500, 1, 3, 0);
    ActivityRecordItem(world, holder, 500, 0, 4, 0);
    ActivityRecordItem(world, holder, 501, 1, 100, 1);
    ActivityRecordItem(world, holder, 500, 2, 1000, 0);  // not a counted panel
    CKVPlayer* without = world.Player(2, 102);
    ActivityRecordItem(world, without, 501, 1, 9, 0);

    EXPECT_EQ(queue.db->DoRecoreActivityTuvikLing(), 0);
    queue.Drain();
    EXPECT_TRUE(queue.journal.Prepared().empty()) << "closed: no command";

    cfg.TuvikLingOpen = 1;
    EXPECT_EQ(queue.db->DoRecoreActivityTuvikLing(), 0);
    queue.Drain();
    const auto prepared = queue.journal.Prepared();
    ASSERT_EQ(prepared.size(), 1u);
    EXPECT_EQ(prepared[0].statement,
              "INSERT INTO t_activity values (31,\t7,\t\t101,\t\t\t7001,\t\t40,\t\t\t2,\t\t\t3,\t\t?,\t\t\tNOW() );");
    EXPECT_EQ(prepared[0].values, std::vector<std::string>{ActivityRecordName(u"Ann'\\abcdefghijklmnopqrstuvwxyz")});

    // A row already there is overwritten whatever it held.
    queue.journal.preparedAnswer = 0;
    EXPECT_EQ(queue.db->DoRecoreActivityTuvikLing(), 0);
    queue.Drain();
    const auto again = queue.journal.Prepared();
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[2].statement,
              "UPDATE t_activity SET  nKillCount = 7, nPlayerLevel = 40, tTimeStamp = NOW()  WHERE nTaskID = 31 AND "
              "nGlobalID = 101 LIMIT 1;");
}
