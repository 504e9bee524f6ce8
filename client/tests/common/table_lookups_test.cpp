#include <gtest/gtest.h>

#include "client/common/TableLookups.h"
#include "rules/data/schemas/NpcTables.h"
#include "rules/data/schemas/TaskTables.h"
#include "testing/base/table_load.h"

using kvtest::ScopedTableLoad;
using kvtest::TableRow;

namespace
{
std::string TaskRow(const CExcelTableMng& table, int id, int col1, int col2, int col5)
{
    return TableRow(
        table.GetMaxCol(),
        {{0, std::to_string(id)}, {1, std::to_string(col1)}, {2, std::to_string(col2)}, {5, std::to_string(col5)}});
}

class TableLookups : public testing::Test
{
protected:
    void SetUp() override { ResetTableLookupCaches(); }
    void TearDown() override { ResetTableLookupCaches(); }
};
}  // namespace

// Reward and ranking tasks: the task type prefers the reward table, a ranking task is 15,
// an unknown one 0; a cached id answers without the table.
TEST_F(TableLookups, TaskTablesAndTheirCaches)
{
    EXPECT_EQ(GetTaskTypeByID(7), 0);
    EXPECT_EQ(GetRewardTaskField5(-1), -1);  // the cache's first pair
    EXPECT_EQ(GetRewardTaskField5(7), -1);   // no table: the cache keeps (-1, -1)
    {
        ScopedTableLoad<CRewardTaskTable> reward(
            g_RewardTaskTable, TaskRow(g_RewardTaskTable, 7, 3, 0, 55) + TaskRow(g_RewardTaskTable, 8, 4, 0, 66));
        ScopedTableLoad<CSortTaskTable> sort(
            g_SortTaskTable, TaskRow(g_SortTaskTable, 9, 0, 21, 0) + TaskRow(g_SortTaskTable, 7, 0, 22, 0));
        EXPECT_EQ(GetTaskTypeByID(7), 3);
        EXPECT_EQ(GetTaskTypeByID(9), 15);
        EXPECT_EQ(GetTaskTypeByID(10), 0);
        EXPECT_EQ(GetRewardTaskField5(7), 55);
        EXPECT_EQ(GetRewardTaskField5(10), -1);  // no such row
        EXPECT_EQ(GetRewardTaskField5(8), 66);
        EXPECT_EQ(GetExcelTable28Value(9), 21);
        EXPECT_EQ(GetExcelTable28Value(7), 22);
    }
    // The tables are gone: the last ids still answer from their caches, others give -1.
    EXPECT_EQ(GetRewardTaskField5(8), 66);
    EXPECT_EQ(GetExcelTable28Value(7), 22);
    EXPECT_EQ(GetRewardTaskField5(7), -1);
    EXPECT_EQ(GetExcelTable28Value(9), -1);
    EXPECT_EQ(GetRewardTaskField5(8), 66);  // a missing table left the cache as it was
}

TEST_F(TableLookups, ExpressionIconColumnByKind)
{
    ScopedTableLoad<CExpressionIconTable> icons(
        g_ExpressionIconTable, TableRow(g_ExpressionIconTable.GetMaxCol(), {{0, "4"}, {3, "33"}, {4, "44"}}));
    const struct
    {
        int kind;
        DWORD result;
    } cases[] = {{0, 44}, {2, 44}, {5, 44}, {1, 33}, {3, 33}, {4, 33}, {-1, 0xFFFFFFFFu}, {6, 0xFFFFFFFFu}};
    for (const auto& c : cases) EXPECT_EQ(GetTable18ColumnByKind(c.kind, 4), c.result) << c.kind;
    EXPECT_EQ(GetTable18ColumnByKind(0, 5), 0u);
}

TEST_F(TableLookups, OnlineTimeCellIsOneCell)
{
    uint32_t* cell = GetOnlineTimeNoticeCell();
    ASSERT_NE(cell, nullptr);
    *cell = 1234;
    EXPECT_EQ(*GetOnlineTimeNoticeCell(), 1234u);
    *cell = 0;
}

TEST_F(TableLookups, NpcTableCells)
{
    EXPECT_EQ(GetExcelTable10Value(3), -1);  // no table
    EXPECT_EQ(GetExcelTable10Column94(3), 0);
    ScopedTableLoad<CNpcTable> npc(g_NpcTable, TableRow(g_NpcTable.GetMaxCol(), {{0, "3"}, {2, "77"}, {94, "9"}}));
    EXPECT_EQ(GetExcelTable10Value(3), 77);
    EXPECT_EQ(GetExcelTable10Value(4), -1);
    EXPECT_EQ(GetExcelTable10Column94(3), 9);
    EXPECT_EQ(GetExcelTable10Column94(4), 0);
}
