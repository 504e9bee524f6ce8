// The compound lists filled from their tables: order, sorting, dropped rows and the lookups
// of the hireling-compound list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "rules/data/schemas/CharacterTables.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/table_load.h"

namespace
{
using kvtest::TableRow;
using testing::ElementsAre;

constexpr DWORD kListNone = 0xFFFFFFFFu;

TEST(OperatorMngCompoundLists, NullTablesGiveZeroAndEmptyTablesOne)
{
    CKVOperatorMng mng;
    EXPECT_EQ(mng.FillSpecialItemCombineList(nullptr), 0);
    EXPECT_EQ(mng.FillHCCompoundList(nullptr), 0);
    EXPECT_EQ(mng.FillSpecialItemStilettoList(nullptr), 0);
    EXPECT_EQ(mng.FillBookCompoundList(nullptr), 0);
    mng.FillCheckItemsFun(nullptr);
    EXPECT_EQ(mng.FillXuanTianList(nullptr), 1);
    CForgeSpecialTable empty;
    EXPECT_EQ(mng.FillSpecialItemCombineList(&empty), 1);
    EXPECT_TRUE(mng.m_SpecialItemCombineList.empty());
    EXPECT_TRUE(mng.m_HCCompoundList.empty());
    EXPECT_TRUE(mng.m_CheckItemsList.empty());
}

TEST(OperatorMngCompoundLists, RecipesAreSortedUnsignedAndKeptInRowOrder)
{
    kvtest::ScopedTableLoad<CForgeSpecialTable> table(
        g_ForgeSpecialTable, TableRow(17, {{0, "900"}, {1, "5"}, {2, "3"}, {3, "5"}}) +  // 5, 3, 5
                                 TableRow(17, {{0, "901"}}) +                            // no ingredient
                                 TableRow(17, {{0, "902"}, {16, "7"}, {4, "4294967294"}}) +
                                 TableRow(17, {{0, "903"}, {1, "8"}}));
    CKVOperatorMng mng;
    ASSERT_EQ(mng.FillSpecialItemCombineList(&g_ForgeSpecialTable), 1);
    ASSERT_EQ(mng.m_SpecialItemCombineList.size(), 3u);
    const SSpecialItemCombine& first = mng.m_SpecialItemCombineList.front();
    EXPECT_EQ(first.dwID, 900u);
    EXPECT_THAT(std::vector<DWORD>(first.dwItems, first.dwItems + 4), ElementsAre(3u, 5u, 5u, kListNone));
    EXPECT_EQ(std::count(std::begin(first.dwItems), std::end(first.dwItems), kListNone), 61);
    const SSpecialItemCombine& second = *std::next(mng.m_SpecialItemCombineList.begin());
    EXPECT_EQ(second.dwID, 902u);
    EXPECT_THAT(std::vector<DWORD>(second.dwItems, second.dwItems + 3), ElementsAre(7u, 4294967294u, kListNone));
    EXPECT_EQ(mng.m_SpecialItemCombineList.back().dwID, 903u);

    // A second fill appends again.
    mng.FillSpecialItemCombineList(&g_ForgeSpecialTable);
    EXPECT_EQ(mng.m_SpecialItemCombineList.size(), 6u);
}

TEST(OperatorMngCompoundLists, HirelingRowsDropKeyZeroAndAnswerTheFirstMatch)
{
    kvtest::ScopedTableLoad<CHCCompound> table(
        g_HCCompound, TableRow(4, {{0, "0"}, {1, "2"}, {2, "3"}, {3, "4"}}) +          // dropped
                          TableRow(4, {{1, "2"}, {2, "3"}, {3, "4"}}) +                // key 1 empty: -1
                          TableRow(4, {{0, "10"}, {1, "20"}, {2, "30"}, {3, "40"}}) +  // first of two
                          TableRow(4, {{0, "10"}, {1, "20"}, {2, "31"}, {3, "40"}}));
    CKVOperatorMng mng;
    ASSERT_EQ(mng.FillHCCompoundList(&g_HCCompound), 1);
    ASSERT_EQ(mng.m_HCCompoundList.size(), 3u);
    EXPECT_EQ(mng.m_HCCompoundList.front().nKey1, -1);
    EXPECT_EQ(mng.IsAccordOfCompound(10, 20, 40), 30);
    EXPECT_EQ(mng.IsAccordOfCompound(10, 20, 41), 0);
    EXPECT_EQ(mng.IsAccordOfCompound(-1, 2, 4), 0) << "key 1 must be above 0";
    EXPECT_EQ(mng.IsAccordOfCompound(10, 0, 40), 0);
}

TEST(OperatorMngCompoundLists, CheckItemsStilettoAndBookRows)
{
    kvtest::ScopedTableLoad<CCheckItemsTable> checks(g_CheckItemsTable,
                                                     TableRow(1, {{0, "440001"}}) + TableRow(1, {{0, "440002"}}));
    kvtest::ScopedTableLoad<CStilettoTable> stiletto(g_StilettoTable,
                                                     TableRow(2, {{0, "290001"}, {1, "2"}}) + TableRow(2, {{1, "3"}}));
    // Row 1: pairs (440001, 2), then an empty ID ends the pairs; row 2 has no book.
    kvtest::ScopedTableLoad<CCompoundBookTable> books(g_CompoundBookTable, TableRow(49, {{0, "1"},
                                                                                         {1, "423500"},
                                                                                         {2, "60"},
                                                                                         {3, "423501"},
                                                                                         {5, "423502"},
                                                                                         {7, "440001"},
                                                                                         {8, "2"},
                                                                                         {10, "5"},
                                                                                         {11, "440003"},
                                                                                         {12, "9"}}) +
                                                                               TableRow(49, {{0, "2"}, {3, "423501"}}));
    CKVOperatorMng mng;
    mng.FillCheckItemsFun(&g_CheckItemsTable);
    EXPECT_THAT(mng.m_CheckItemsList, ElementsAre(440001u, 440002u));
    EXPECT_EQ(mng.IsNeedSaveFile(440002), 1);
    ASSERT_EQ(mng.FillSpecialItemStilettoList(&g_StilettoTable), 1);
    ASSERT_EQ(mng.m_SpecialItemStilettoList.size(), 1u);
    EXPECT_EQ(mng.m_SpecialItemStilettoList.front().nBookType, 2);
    ASSERT_EQ(mng.FillBookCompoundList(&g_CompoundBookTable), 1);
    ASSERT_EQ(mng.m_BookCompoundList.size(), 1u);
    const SBookCompound& book = mng.m_BookCompoundList.front();
    EXPECT_EQ(book.dwBookID, 423500u);
    EXPECT_EQ(book.dwSuccessID, 423501u);
    EXPECT_EQ(book.dwFailureID, 423502u);
    EXPECT_EQ(book.nSuccessRate, 60);
    EXPECT_EQ(book.Materials[0].dwID, 440001u);
    EXPECT_EQ(book.Materials[0].dwCount, 2u);
    EXPECT_EQ(book.Materials[1].dwID, kListNone);
    EXPECT_EQ(book.Materials[2].dwID, kListNone) << "no pair is read after the first empty one";
    EXPECT_EQ(book.Materials[2].dwCount, 0u);
}
}  // namespace
