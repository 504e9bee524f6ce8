// Turning an item into the item of another Excel ID: name, table attributes in their order
// with the repair-intensity and money rules, and the base effects of the new row.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "rules/data/schemas/ItemTables.h"
#include "rules/front/KVCore.h"
#include "rules/items/KVItem.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "testing/base/table_load.h"
#include "testing/rules/sub_effect_table.h"
#include "testing/rules/type_tables.h"

namespace
{
using kvtest::TableRow;

constexpr int kRefillCols = 93;

class ItemRefillTest : public testing::Test
{
protected:
    ItemRefillTest() { CORE_Init(); }

    kvtest::TypeTablesGuard m_types;
    kvtest::ErrorLogCapture m_log;
    kvtest::ScopedSubEffectTable m_effects{"12\t2\t\t1\t0\t95\n"};
};

TEST_F(ItemRefillTest, AnIDWithoutARowChangesOnlyTheName)
{
    kvtest::ScopedTableLoad<CItemAttribTable> equip(g_EquipTable, TableRow(kRefillCols, {{1, "10001"}}));
    CKVItem item;
    item.SetInt(3, 10001);
    item.SetInt(18, 40);
    item.SetAlias("10001");
    UpdateJingShiLevelItem(&item, 10002);
    EXPECT_STREQ(item.GetAlias(), "10002");
    EXPECT_EQ(item.GetInt(3), 10001);
    EXPECT_EQ(item.GetInt(18), 40);
    UpdateJingShiLevelItem(nullptr, 10001);
    UpdateJingShiLevelItem(&item, 0xFFFFFFFFu);
    EXPECT_STREQ(item.GetAlias(), "4294967295");
}

TEST_F(ItemRefillTest, TheNewRowsAttributesAndBaseEffects)
{
    struct SCase
    {
        const char* intensityFlag;  // column 42
        float intensity;            // F76 afterwards, column 22 being 0.5
    };
    for (const SCase& c : {SCase{"0", 1.0f}, SCase{"1", 0.5f}})
    {
        kvtest::ScopedTableLoad<CItemAttribTable> equip(g_EquipTable, TableRow(kRefillCols, {{1, "10002"},
                                                                                             {3, "777"},
                                                                                             {4, "55"},
                                                                                             {5, "9"},
                                                                                             {16, "6"},
                                                                                             {18, "300"},
                                                                                             {22, "0.5"},
                                                                                             {31, "2.5"},
                                                                                             {42, c.intensityFlag},
                                                                                             {48, "3"},
                                                                                             {55, "4"},
                                                                                             {88, "21"},
                                                                                             {56, "12"},
                                                                                             {57, "3"},
                                                                                             {58, "999"},
                                                                                             {59, "1"},
                                                                                             {60, "-1"},
                                                                                             {62, "12"},
                                                                                             {63, "8"}}));
        kvtest::ErrorLogCapture log;
        CKVItem item;
        item.SetInt(3, 10001);
        item.SetInt(66, 0);
        item.SetFloat(103, 7.0f);
        SKVSubEffect kept;
        kept.nEffectID = 33;
        item.SetItemEffect(2, &kept);
        item.SetSubEffectFlags(2, 1);
        UpdateJingShiLevelItem(&item, 10002);

        EXPECT_STREQ(item.GetAlias(), "10002");
        const std::pair<int, int> ints[] = {{3, 10002}, {100, 777}, {14, 9}, {23, 6}, {26, 300},
                                            {73, 300},  {18, 300},  {49, 3}, {63, 4}, {78, 21}};
        for (const auto& [attr, want] : ints) EXPECT_EQ(item.GetInt(attr), want) << attr;
        EXPECT_FLOAT_EQ(item.GetFloat(76), c.intensity);
        EXPECT_FLOAT_EQ(item.GetFloat(103), 7.0f);  // only money items

        ASSERT_NE(item.GetItemEffect(0), nullptr);
        EXPECT_EQ(item.GetItemEffect(0)->nEffectID, 12);
        EXPECT_EQ(item.GetItemEffect(0)->nParam, 3);
        EXPECT_EQ(item.GetItemEffect(1), nullptr);  // missing effect: no flag
        EXPECT_EQ(item.GetItemEffect(2)->nEffectID, 33);
        EXPECT_EQ(item.GetItemEffect(3)->nParam, 8);
        EXPECT_EQ(static_cast<uint32_t>(item.GetInt(66)), 0b1101u);
        EXPECT_THAT(kvtest::ReportEntries(log),
                    testing::ElementsAre("Error： 找不到ID为<999>的附加效果！|0x0|4|KvItem|3432"));
    }
}

TEST_F(ItemRefillTest, MoneyItemsRoundTheirThirtyFirstColumn)
{
    for (const auto& [cell, want] : {std::pair{"2.5", 3.0f}, std::pair{"-4", 0.0f}, std::pair{"2.4", 2.0f}})
    {
        kvtest::ScopedTableLoad<CItemAttribTable> items(g_ItemTable,
                                                        TableRow(kRefillCols, {{1, "470001"}, {31, cell}}));
        CKVItem item;
        item.SetInt(3, 470000);
        UpdateJingShiLevelItem(&item, 470001);
        EXPECT_FLOAT_EQ(item.GetFloat(103), want) << cell;
    }
}
}  // namespace
