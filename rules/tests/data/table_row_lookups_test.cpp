#include "rules/data/TableRowLookups.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "base/records/RewardTaskRecords.h"
#include "base/records/SortTaskRecords.h"
#include "rules/data/schemas/CharacterTables.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/data/schemas/TaskTables.h"
#include "rules/records/RuleHelpers.h"
#include "testing/base/table_load.h"
#include "win32/clock.h"
#include "win32/crt.h"

namespace
{
using kvtest::ScopedTableLoad;
using kvtest::TableRow;

template <class R>
int32_t TableRowLookupsIntCell(const R& record, int k)
{
    int32_t v = 0;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(&record) + 4 * k, 4);
    return v;
}

template <class R>
float TableRowLookupsFloatCell(const R& record, int k)
{
    float v = 0;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(&record) + 4 * k, 4);
    return v;
}

// A record of recognisable bytes, to show that a failed lookup leaves it alone.
template <class R>
R Marked()
{
    R record;
    std::memset(static_cast<void*>(&record), 0x5A, sizeof(R));
    return record;
}

template <class R>
bool IsMarked(const R& record)
{
    const R marked = Marked<R>();
    return std::memcmp(&record, &marked, sizeof(R)) == 0;
}

bool IsFloatCell(int k)
{
    return k == 3 || k == 4 || k == 22 || k == 25;
}
}  // namespace

TEST(TableRowLookups, RewardTaskCopiesEveryCell)
{
    std::map<int, std::string> cells;
    for (int k = 0; k < 35; ++k) cells[k] = IsFloatCell(k) ? std::to_string(k) + ".25" : std::to_string(1000 + k);
    cells[0] = "7";
    ScopedTableLoad<CRewardTaskTable> load(g_RewardTaskTable, TableRow(35, cells) + TableRow(35, {{0, "8"}}));

    SRewardTaskTableData data = Marked<SRewardTaskTableData>();
    ASSERT_EQ(GetRewardTaskDataByID(7, data), 1);
    EXPECT_EQ(data.nTaskID, 7);
    for (int k = 1; k < 35; ++k)
    {
        if (IsFloatCell(k))
            EXPECT_EQ(TableRowLookupsFloatCell(data, k), static_cast<float>(k) + 0.25f) << k;
        else
            EXPECT_EQ(TableRowLookupsIntCell(data, k), 1000 + k) << k;
    }

    // Empty cells read the columns' declared defaults, not the record's.
    data = Marked<SRewardTaskTableData>();
    ASSERT_EQ(GetRewardTaskDataByID(8, data), 1);
    EXPECT_EQ(data.nValue1, 0);
    EXPECT_EQ(data.fMonsterNumGrowth, -1.0f);
    EXPECT_EQ(data.nValue9, -1);
    EXPECT_EQ(TableRowLookupsIntCell(data, 11), 0);
    EXPECT_EQ(TableRowLookupsIntCell(data, 13), -1);
    EXPECT_EQ(TableRowLookupsIntCell(data, 20), 0);
    EXPECT_EQ(data.fExpPrizeGrowth, -1.0f);
    EXPECT_EQ(data.nItemDemand, -1);

    for (DWORD id : {0xFFFFFFFFu, 9u, 0u})
    {
        data = Marked<SRewardTaskTableData>();
        EXPECT_EQ(GetRewardTaskDataByID(id, data), 0) << id;
        EXPECT_TRUE(IsMarked(data)) << id;
    }
}

TEST(TableRowLookups, SortTaskPrizeAndPrestigeRows)
{
    std::map<int, std::string> sort = {{0, "21"}, {8, "-3"}, {9, "1.5"}, {14, "-2.75"}, {15, "99"}};
    ScopedTableLoad<CSortTaskTable> sortLoad(g_SortTaskTable, TableRow(16, sort));
    ScopedTableLoad<CSortTaskPrizeTable> prizeLoad(
        g_SortTaskPrizeTable, TableRow(7, {{0, "0"}, {1, "0.5"}, {6, "6.5"}}) + TableRow(7, {{0, "4"}}));
    ScopedTableLoad<CPrestigeLevelTable> prestigeLoad(
        g_PrestigeLevelTable,
        TableRow(6, {{0, "0"}, {1, "10"}, {2, "100"}}) + TableRow(6, {{0, "1"}, {1, "20"}, {5, "7"}}));

    SSortTaskTableData task = Marked<SSortTaskTableData>();
    ASSERT_EQ(GetSortTaskDataByID(21, task), 1);
    EXPECT_EQ(task.nCell[0], 21);
    EXPECT_EQ(task.nCell[1], -1);
    EXPECT_EQ(task.nCell[4], 0);
    EXPECT_EQ(task.nCell[8], -3);
    EXPECT_EQ(TableRowLookupsFloatCell(task, 9), 1.5f);
    EXPECT_EQ(TableRowLookupsFloatCell(task, 10), 0.0f);
    EXPECT_EQ(TableRowLookupsFloatCell(task, 14), -2.75f);
    EXPECT_EQ(task.nCell[15], 99);
    task = Marked<SSortTaskTableData>();
    EXPECT_EQ(GetSortTaskDataByID(0xFFFFFFFFu, task), 0);
    EXPECT_EQ(GetSortTaskDataByID(22, task), 0);
    EXPECT_TRUE(IsMarked(task));

    SSortTaskPrizeTableData prize = Marked<SSortTaskPrizeTableData>();
    ASSERT_EQ(GetSortTaskPrizeDataByID(0, prize), 1);
    EXPECT_EQ(prize.nCell[0], 0);
    EXPECT_EQ(TableRowLookupsFloatCell(prize, 1), 0.5f);
    EXPECT_EQ(TableRowLookupsFloatCell(prize, 2), 0.0f);
    EXPECT_EQ(TableRowLookupsFloatCell(prize, 6), 6.5f);
    prize = Marked<SSortTaskPrizeTableData>();
    EXPECT_EQ(GetSortTaskPrizeDataByID(-1, prize), 0);
    EXPECT_EQ(GetSortTaskPrizeDataByID(5, prize), 0);
    EXPECT_TRUE(IsMarked(prize));

    SPrestigeLevelTableData level = Marked<SPrestigeLevelTableData>();
    ASSERT_EQ(GetPrestigeLevelDataByLevel(0, level), 1);
    const int32_t level0[6] = {0, 10, 100, -1, -1, -1};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(level.nCell[k], level0[k]) << k;
    ASSERT_EQ(GetPrestigeLevelDataByLevel(1, level), 1);
    EXPECT_EQ(level.nCell[1], 20);
    EXPECT_EQ(level.nCell[5], 7);
    level = Marked<SPrestigeLevelTableData>();
    EXPECT_EQ(GetPrestigeLevelDataByLevel(-1, level), 0);
    EXPECT_EQ(GetPrestigeLevelDataByLevel(2, level), 0);
    EXPECT_TRUE(IsMarked(level));
}

TEST(TableRowLookups, EffectGroupSlots)
{
    ScopedTableLoad<CEffectGroupTable> load(g_EffectGroupTable,
                                            TableRow(17, {{0, "30"}, {1, "301"}, {2, "5"}, {15, "315"}, {16, "16"}}));
    const struct
    {
        int group, slot, result, id, value;
    } cases[] = {
        {30, 0, 1, 301, 5}, {30, 7, 1, 315, 16}, {30, 1, 1, -1, 0},  // empty cells: the column defaults
        {30, 8, 0, -7, -7}, {30, -1, 0, -7, -7}, {31, 0, 0, -7, -7}, {-1, 0, 0, -7, -7},
    };
    for (const auto& c : cases)
    {
        int id = -7;
        int value = -7;
        EXPECT_EQ(GetEffectByGroupID(c.group, c.slot, id, value), c.result) << c.group << "/" << c.slot;
        EXPECT_EQ(id, c.id) << c.group << "/" << c.slot;
        EXPECT_EQ(value, c.value) << c.group << "/" << c.slot;
    }
}

TEST(TableRowLookups, ExtendedEffectGroupDrawsBetweenTheBounds)
{
    plat::TestClock clock;
    const time_t now = 1700000000;
    clock.SetTime(now);
    std::map<int, std::string> cells = {{0, "40"}, {10, "801"}, {11, "5.9"}, {12, "3.2"}, {89, "802"}, {90, "4"}};
    ScopedTableLoad<CEffectGroupExTable> load(g_EffectGroupExTable, TableRow(91, cells));

    // The value the call must give for bounds lo and hi: seeded with the time, one draw
    // thrown away.
    const auto expected = [&](int lo, int hi)
    {
        msvc_srand(static_cast<unsigned>(now));
        msvc_rand();
        return RandomInRange(lo, hi);
    };

    int id = -7;
    int value = -7;
    ASSERT_EQ(GetEffectByGroupIDEx(40, 10, id, value), 1);
    EXPECT_EQ(id, 801);
    EXPECT_EQ(value, expected(3, 5));  // the cells hold 5.9 and 3.2
    EXPECT_GE(value, 3);
    EXPECT_LE(value, 5);
    // Same second, same draw.
    int again = -7;
    ASSERT_EQ(GetEffectByGroupIDEx(40, 10, id, again), 1);
    EXPECT_EQ(again, value);

    // Column 89: the upper bound lies past the table and is 0.
    ASSERT_EQ(GetEffectByGroupIDEx(40, 89, id, value), 1);
    EXPECT_EQ(id, 802);
    EXPECT_EQ(value, expected(4, 0));

    // Refused calls change nothing, but still seed the generator.
    for (int col : {90, -1})
    {
        id = value = -7;
        EXPECT_EQ(GetEffectByGroupIDEx(40, col, id, value), 0) << col;
        EXPECT_EQ(id, -7);
        EXPECT_EQ(value, -7);
    }
    clock.SetTime(now + 5);
    msvc_srand(12345);
    EXPECT_EQ(GetEffectByGroupIDEx(-1, 10, id, value), 0);
    const int afterRefusal = msvc_rand();
    msvc_srand(static_cast<unsigned>(now + 5));
    EXPECT_EQ(afterRefusal, msvc_rand());
    EXPECT_EQ(GetEffectByGroupIDEx(41, 10, id, value), 0);
    EXPECT_EQ(value, -7);
}

TEST(TableRowLookups, SummonIndexAndHirelingSymbolTexts)
{
    ScopedTableLoad<CSummonIndexTable> summon(g_SummonIndexTable, TableRow(2, {{0, "500101"}, {1, "wolf"}}) +
                                                                      TableRow(2, {{0, "500102"}, {1, "狼王"}}) +
                                                                      TableRow(2, {{0, "500103"}}));
    ScopedTableLoad<CHousecarlSymbolSystem> symbol(g_HousecarlSymbolSystem,
                                                   TableRow(20, {{0, "7001"}, {1, "sym"}, {2, "3"}}));

    EXPECT_STREQ(GetSummonIndexByExcelID(500101), "wolf");
    EXPECT_STREQ(GetSummonIndexByExcelID(500102), "狼王");
    const char* empty = GetSummonIndexByExcelID(500103);
    ASSERT_NE(empty, nullptr);  // the column default
    EXPECT_STREQ(empty, "");
    EXPECT_EQ(GetSummonIndexByExcelID(500104), nullptr);
    EXPECT_EQ(GetSummonIndexByExcelID(0xFFFFFFFFu), nullptr);

    EXPECT_STREQ(GetHousecarlSymbolSystemByNpcID(7001), "sym");
    EXPECT_EQ(GetHousecarlSymbolSystemByNpcID(7002), nullptr);
    EXPECT_EQ(GetHousecarlSymbolSystemByNpcID(0xFFFFFFFFu), nullptr);
}
