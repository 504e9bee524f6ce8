#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <set>
#include <string>

#include "rules/data/ExcelTextTableData.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/schemas/CharacterTables.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/NpcTables.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/data/schemas/TaskTables.h"
#include "testing/base/table_load.h"

namespace
{
ENUM_EXCELTEXTTABLETYPE Type(int value)
{
    return static_cast<ENUM_EXCELTEXTTABLETYPE>(value);
}

using kvtest::ScopedTableLoad;
using kvtest::TableRow;
}  // namespace

TEST(ExcelTextTableType, CatalogueEntries)
{
    const std::set<int> reserved = {6, 7, 12};
    const std::set<int> keyCol0 = {8, 10, 11, 15, 16, 17, 18, 19, 23, 24, 33};
    const std::set<int> keyColNone = {13, 14};
    std::set<const CExcelTableMng*> tables;
    std::set<std::string> names;
    for (int t = 0; t < EXCEL_TEXT_TABLE_TYPE_COUNT; ++t)
    {
        SCOPED_TRACE(t);
        const SExcelTextTableEntry* e = GetExcelTextTableEntry(Type(t));
        ASSERT_NE(e, nullptr);
        const int key = reserved.count(t) || !(keyCol0.count(t) || keyColNone.count(t) || t == 9) ? 1
                        : keyCol0.count(t)                                                        ? 0
                        : keyColNone.count(t)                                                     ? -1
                                                                                                  : 66;
        EXPECT_EQ(e->nKeyCol, key);
        EXPECT_EQ(e->pTable == nullptr, reserved.count(t) == 1);
        EXPECT_EQ(e->szBaseName == nullptr, reserved.count(t) == 1);
        if (e->pTable) tables.insert(e->pTable);
        if (e->szBaseName) names.insert(e->szBaseName);
    }
    // 87 types, three without a table, two pairs naming one table each.
    EXPECT_EQ(tables.size(), 82u);
    EXPECT_EQ(names.size(), 82u);
    EXPECT_EQ(GetExcelTextTableEntry(ETT_NPC)->pTable, GetExcelTextTableEntry(ETT_NPC_B)->pTable);
    EXPECT_EQ(GetExcelTextTableEntry(ETT_STONE_PRO_ODDS_B)->pTable, GetExcelTextTableEntry(ETT_STONE_PRO_ODDS)->pTable);

    const struct
    {
        int type;
        const CExcelTableMng* table;
        const char* name;
    } spots[] = {
        {0, &g_ItemTable, "item_%d"},
        {1, &g_EquipTable, "Equip_%d"},
        {5, &g_GhostTable, "Ghost_%d"},
        {9, &g_PlayerTable, "Role_Attrib"},
        {11, &g_NpcTable, "NPC_NPC_YiBan"},
        {13, &g_ExpTable, "experience"},
        {33, &g_SkillAttackID2FigureAttackID, "SkillAttackID2FigureAttackID"},
        {47, &g_StoneProOddsExc, "StoneProOddsExc"},
        {53, &g_PrestigeEffectTable, "Prist_Effect"},
        {58, &g_EffectGroupExTable, "Effect_GroupEx"},
        {60, &g_StilettoTable, "Compound_SpecialEx"},
        {82, &g_CopySceneDataTable, "CopyScenen"},
        {86, &g_UniteItemDataTable, "UniteItem"},
    };
    for (const auto& s : spots)
    {
        EXPECT_EQ(GetExcelTextTableEntry(Type(s.type))->pTable, s.table) << s.type;
        EXPECT_STREQ(GetExcelTextTableEntry(Type(s.type))->szBaseName, s.name) << s.type;
    }
    // The tables that have no type.
    for (const CExcelTableMng* t :
         {static_cast<const CExcelTableMng*>(&g_ForgeMaterialTable),
          static_cast<const CExcelTableMng*>(&g_ForgeSmithingTable),
          static_cast<const CExcelTableMng*>(&g_ForgeSpecialTable),
          static_cast<const CExcelTableMng*>(&g_StoreKeyBoxExc), static_cast<const CExcelTableMng*>(&g_CheckItemsTable),
          static_cast<const CExcelTableMng*>(&g_DropItemGroupTable),
          static_cast<const CExcelTableMng*>(&g_SummonHeroTable)})
        EXPECT_EQ(tables.count(t), 0u);
}

TEST(ExcelTextTableType, FromTypeWritesTheKeyColumnInEveryCase)
{
    const struct
    {
        int type;
        const CExcelTableMng* table;
        DWORD key;
    } cases[] = {
        {12, nullptr, 1},
        {6, nullptr, 1},
        {87, nullptr, 1},
        {-1, nullptr, 1},
        {INT_MIN, nullptr, 1},
        {0, &g_ItemTable, 1},
        {9, &g_PlayerTable, 66},
        {10, &g_NpcTable, 0},
        {14, &g_NpcSellItemsTable, 0xFFFFFFFFu},
        {86, &g_UniteItemDataTable, 1},
    };
    for (const auto& c : cases)
    {
        DWORD key = 12345;
        EXPECT_EQ(GetExcelTextTableFromType(Type(c.type), &key), c.table) << c.type;
        EXPECT_EQ(key, c.key) << c.type;
        EXPECT_EQ(GetExcelTextTableFromType(Type(c.type), nullptr), c.table) << c.type;
    }
    EXPECT_EQ(GetExcelTextTableEntry(Type(87)), nullptr);
    EXPECT_EQ(GetExcelTextTableEntry(Type(-1)), nullptr);
}

// The team table keeps its ID in column 0 while its type searches column 1: a scan that
// takes the first match, in either form of the table.
TEST(ExcelTextTableData, ByKeyScansTheKeyColumn)
{
    for (auto form : {ScopedTableLoad<CTeamSystemTable>::TEXT, ScopedTableLoad<CTeamSystemTable>::BINARY})
    {
        SCOPED_TRACE(form);
        ScopedTableLoad<CTeamSystemTable> load(
            g_TeamSystemTable,
            TableRow(8, {{0, "1"}, {1, "500"}, {2, "7"}}) + TableRow(8, {{0, "2"}, {1, "600"}, {2, "8"}}) +
                TableRow(8, {{0, "3"}, {1, "500"}, {2, "9"}}) + TableRow(8, {{0, "4"}, {2, "10"}}),
            form);
        int found = -5;
        EXPECT_EQ(GetExcelTextTableDataInt(ETT_TEAM_SYSTEM, 500, 2, &found), 7);
        EXPECT_EQ(found, 1);
        EXPECT_EQ(GetExcelTextTableDataInt(ETT_TEAM_SYSTEM, 600, 2, &found), 8);
        // The key is compared as a 32-bit pattern: an empty cell of default -1 matches it.
        EXPECT_EQ(GetExcelTextTableDataInt(ETT_TEAM_SYSTEM, 0xFFFFFFFFu, 0, &found), 4);
        EXPECT_EQ(found, 1);
        // Row ID 2 exists, but column 1 holds no 2.
        EXPECT_EQ(GetExcelTextTableDataInt(ETT_TEAM_SYSTEM, 2, 2, &found), 0);
        EXPECT_EQ(found, 0);
        EXPECT_EQ(GetExcelTextTableDataDWORD(ETT_TEAM_SYSTEM, 999, 2, nullptr), 0u);
    }
}

// The item tables search their ID column, which only a binary read indexes.
TEST(ExcelTextTableData, ByKeyOnTheIdColumnNeedsTheBinaryIndex)
{
    const std::string rows =
        TableRow(93, {{1, "440001"}, {2, "5"}, {11, "77"}, {22, "2.5"}, {20, "12"}}) + TableRow(93, {{1, "440002"}});
    {
        ScopedTableLoad<CItemAttribTable> load(g_ItemTable, rows);
        const DWORD id = 440001;
        const DWORD other = 440002;
        int found = 0;
        EXPECT_EQ(GetExcelTextTableDataInt(ETT_ITEM, id, 2, &found), 5);
        EXPECT_EQ(found, 1);
        EXPECT_EQ(GetExcelTextTableDataDWORD(ETT_ITEM, id, 11, &found), 77u);
        EXPECT_EQ(GetExcelTextTableDataFloat(ETT_ITEM, id, 22, &found), 2.5f);
        EXPECT_EQ(GetExcelTextTableDataDWORD64(ETT_ITEM, id, 20, &found), 12u);
        EXPECT_EQ(found, 1);

        // Empty cells of a found row read their column defaults.
        found = 0;
        EXPECT_EQ(GetExcelTextTableDataDWORD(ETT_ITEM, other, 0, &found), 0u);  // default 0
        EXPECT_EQ(found, 1);
        EXPECT_EQ(GetExcelTextTableDataDWORD(ETT_ITEM, other, 11, &found), 0xFFFFFFFFu);
        EXPECT_EQ(GetExcelTextTableDataInt(ETT_ITEM, other, 18, &found), 1);
        EXPECT_EQ(GetExcelTextTableDataFloat(ETT_ITEM, other, 31, &found), 1.0f);

        // A column the table does not have gives the lookup's fallback, still found.
        for (int col : {93, -1})
        {
            SCOPED_TRACE(col);
            found = 0;
            EXPECT_EQ(GetExcelTextTableDataDWORD(ETT_ITEM, id, col, &found), 0xFFFFFFFFu);
            EXPECT_EQ(found, 1);
            found = 0;
            EXPECT_EQ(GetExcelTextTableDataInt(ETT_ITEM, id, col, &found), -1);
            EXPECT_EQ(found, 1);
            found = 0;
            EXPECT_EQ(GetExcelTextTableDataFloat(ETT_ITEM, id, col, &found), 0.0f);
            EXPECT_EQ(found, 1);
            found = 0;
            EXPECT_EQ(GetExcelTextTableDataDWORD64(ETT_ITEM, id, col, &found), 0u);
            EXPECT_EQ(found, 1);
        }

        // Not found: 0 of every type, also where the fallback would be -1.
        const DWORD absent = 440003;
        found = 1;
        EXPECT_EQ(GetExcelTextTableDataDWORD(ETT_ITEM, absent, 11, &found), 0u);
        EXPECT_EQ(found, 0);
        found = 1;
        EXPECT_EQ(GetExcelTextTableDataInt(ETT_ITEM, absent, 93, &found), 0);
        EXPECT_EQ(found, 0);
        found = 1;
        EXPECT_EQ(GetExcelTextTableDataFloat(ETT_ITEM, absent, 22, &found), 0.0f);
        EXPECT_EQ(found, 0);
        found = 1;
        EXPECT_EQ(GetExcelTextTableDataDWORD64(ETT_ITEM, absent, 2, &found), 0u);
        EXPECT_EQ(found, 0);
        // Types without a table behave like an empty table.
        for (int t : {6, 7, 12, 87, -1})
        {
            found = 1;
            EXPECT_EQ(GetExcelTextTableDataInt(Type(t), id, 2, &found), 0) << t;
            EXPECT_EQ(found, 0) << t;
            found = 1;
            EXPECT_EQ(GetExcelTextTableDataIntByRow(Type(t), 0, 2, &found), 0) << t;
            EXPECT_EQ(found, 0) << t;
        }
    }
    {
        ScopedTableLoad<CItemAttribTable> load(g_ItemTable, rows, ScopedTableLoad<CItemAttribTable>::TEXT);
        int found = 1;
        EXPECT_EQ(GetExcelTextTableDataInt(ETT_ITEM, 440001, 2, &found), 0);
        EXPECT_EQ(found, 0);
        EXPECT_EQ(GetExcelTextTableDataIntByRow(ETT_ITEM, 0, 2, &found), 5);
        EXPECT_EQ(found, 1);
    }
}

// The experience table has no key column: only its rows can be read.
TEST(ExcelTextTableData, ByRowReadsRowsZeroToCountMinusOne)
{
    ScopedTableLoad<CExpTable> load(g_ExpTable,
                                    TableRow(2, {{0, "100"}, {1, "1"}}) + TableRow(2, {{0, "5000000000"}, {1, "2"}}),
                                    ScopedTableLoad<CExpTable>::TEXT);
    ASSERT_EQ(g_ExpTable.GetMaxLn(), 2u);
    int found = 1;
    for (DWORD key : {1u, 2u, 100u})
    {
        EXPECT_EQ(GetExcelTextTableDataInt(ETT_EXPERIENCE, key, 1, &found), 0);
        EXPECT_EQ(found, 0);
    }
    EXPECT_EQ(GetExcelTextTableDataDWORD64ByRow(ETT_EXPERIENCE, 1, 0, &found), 5000000000u);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(GetExcelTextTableDataIntByRow(ETT_EXPERIENCE, 1, 1, &found), 2);
    EXPECT_EQ(GetExcelTextTableDataDWORDByRow(ETT_EXPERIENCE, 0, 1, &found), 1u);
    EXPECT_EQ(GetExcelTextTableDataFloatByRow(ETT_EXPERIENCE, 0, 1, &found), 1.0f);
    EXPECT_EQ(found, 1);
    for (int row : {2, -1, INT_MIN})
    {
        found = 1;
        EXPECT_EQ(GetExcelTextTableDataIntByRow(ETT_EXPERIENCE, row, 1, &found), 0) << row;
        EXPECT_EQ(found, 0);
        EXPECT_EQ(GetExcelTextTableDataDWORD64ByRow(ETT_EXPERIENCE, row, 0, nullptr), 0u);
        EXPECT_EQ(GetExcelTextTableDataDWORDByRow(ETT_EXPERIENCE, row, 0, nullptr), 0u);
        EXPECT_EQ(GetExcelTextTableDataFloatByRow(ETT_EXPERIENCE, row, 0, nullptr), 0.0f);
    }
}

TEST(ExcelTextTableData, TextLookups)
{
    // Activity summary: flexible, key column 1 (int), text columns 2 and 3 (default "-1").
    ScopedTableLoad<CActivitySummaryTable> summary(
        g_ActivitySummaryTable,
        TableRow(7, {{0, "1"}, {1, "70"}, {2, "abc"}}) + TableRow(7, {{0, "2"}, {1, "71"}, {2, "中文名"}}),
        ScopedTableLoad<CActivitySummaryTable>::TEXT);
    ScopedTableLoad<CTeamSystemTable> team(g_TeamSystemTable, TableRow(8, {{0, "1"}, {1, "500"}}));

    char buf[16];
    int found = 0;
    const auto fill = [&] { std::memset(buf, 'z', sizeof(buf)); };

    fill();
    EXPECT_EQ(GetExcelTextTableDataString(ETT_ACTIVITY_SUMMARY, 70, 2, buf, sizeof(buf), &found), buf);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(found, 1);
    EXPECT_STREQ(GetExcelTextTableDataStringByRow(ETT_ACTIVITY_SUMMARY, 1, 2, buf, sizeof(buf), &found), "中文名");
    EXPECT_STREQ(GetExcelTextTableDataString(ETT_ACTIVITY_SUMMARY, 70, 3, buf, sizeof(buf), &found), "-1");
    // Cut to the buffer; a size past the int range is taken as the largest int.
    EXPECT_STREQ(GetExcelTextTableDataString(ETT_ACTIVITY_SUMMARY, 70, 2, buf, 3, &found), "ab");
    EXPECT_STREQ(GetExcelTextTableDataString(ETT_ACTIVITY_SUMMARY, 70, 2, buf, 0xFFFFFFFFu, &found), "abc");

    // Size 0 and a null buffer write nothing; the row is still found.
    fill();
    found = 0;
    EXPECT_EQ(GetExcelTextTableDataString(ETT_ACTIVITY_SUMMARY, 70, 2, buf, 0, &found), buf);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(buf[0], 'z');
    found = 0;
    EXPECT_EQ(GetExcelTextTableDataString(ETT_ACTIVITY_SUMMARY, 70, 2, nullptr, 16, &found), nullptr);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(GetExcelTextTableDataStringByRow(ETT_ACTIVITY_SUMMARY, 0, 2, nullptr, 16, nullptr), nullptr);

    // A numeric column of a flexible table leaves the buffer; a table without text columns
    // copies the empty text.
    fill();
    EXPECT_EQ(GetExcelTextTableDataString(ETT_ACTIVITY_SUMMARY, 70, 1, buf, sizeof(buf), &found), buf);
    EXPECT_EQ(buf[0], 'z');
    fill();
    found = 0;
    EXPECT_EQ(GetExcelTextTableDataString(ETT_TEAM_SYSTEM, 500, 2, buf, sizeof(buf), &found), buf);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(found, 1);
    fill();
    EXPECT_EQ(GetExcelTextTableDataStringByRow(ETT_TEAM_SYSTEM, 0, 0, buf, sizeof(buf), &found), buf);
    EXPECT_STREQ(buf, "");

    // Not found: null, the buffer untouched.
    fill();
    found = 1;
    EXPECT_EQ(GetExcelTextTableDataString(ETT_ACTIVITY_SUMMARY, 72, 2, buf, sizeof(buf), &found), nullptr);
    EXPECT_EQ(found, 0);
    found = 1;
    EXPECT_EQ(GetExcelTextTableDataStringByRow(ETT_ACTIVITY_SUMMARY, 2, 2, buf, sizeof(buf), &found), nullptr);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(GetExcelTextTableDataString(ETT_RESERVED_12, 70, 2, buf, sizeof(buf), nullptr), nullptr);
    EXPECT_EQ(buf[0], 'z');
}
