// Effect value texts: value kinds, whole numbers and two decimals, the sign, the absolute and
// show-value flags, and the lines of an item's additional effects.
#include <gtest/gtest.h>

#include <string>

#include "rules/data/schemas/SkillTables.h"
#include "rules/functions/items/KVFunc_EffectText.h"
#include "rules/items/KVItem.h"
#include "testing/base/table_load.h"
#include "testing/rules/sub_effect_table.h"
#include "testing/rules/type_tables.h"

namespace
{
using kvtest::TableRow;

// Rows by effect ID: kind (column 3), absolute (4), show value (5); no texts.
std::string EffectTextRows()
{
    std::string rows;
    const int table[][4] = {{1, 0, 0, 1}, {2, 1, 0, 1}, {3, 2, 0, 1}, {4, 3, 0, 1},
                            {5, 1, 1, 1}, {6, 0, 1, 1}, {7, 0, 0, 0}};
    for (const auto& r : table)
        rows += TableRow(6, {{0, std::to_string(r[0])},
                             {3, std::to_string(r[1])},
                             {4, std::to_string(r[2])},
                             {5, std::to_string(r[3])}});
    return rows;
}

std::string EffectTextAscii(const std::u16string& text)
{
    return std::string(text.begin(), text.end());
}

TEST(EffectText, ValuesAreWrittenByKindSignAndFlags)
{
    kvtest::ScopedTableLoad<CEffectTooltipsTable> rows{g_EffectTooltipsTable, EffectTextRows()};
    struct Case
    {
        int effectID;
        float value;
        const char* text;
    };
    const Case cases[] = {
        {2, 1.5f, " +50% "},    {1, 0.333f, " +0.33 "},  {1, 2.9999f, " +3 "}, {1, -2.0f, " -2 "},
        {1, -0.5f, " -0.50 "},  {1, 0.0f, " +0 "},       {2, 0.95f, " -5% "},  {2, 1.0125f, " +1.25% "},
        {3, 250.0f, " +2.50 "}, {4, 3000000.0f, " +3 "}, {5, 1.5f, " 50% "},   {5, 1.2345f, " 23.45% "},
        {6, -0.333f, " 0.33 "}, {6, -4.0f, " 4 "},       {7, 123.0f, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::u16string out = u"old";
        const int row = g_EffectTooltipsTable.FindLn(0, c.effectID);
        ASSERT_GE(row, 0);
        EXPECT_EQ(FormatEffectText(&g_EffectTooltipsTable, row, c.value, out), 1);
        EXPECT_EQ(EffectTextAscii(out), c.text);
    }
}

TEST(EffectText, AdditionalEffectLinesOfAnItem)
{
    kvtest::TypeTablesGuard types;
    kvtest::ScopedTableLoad<CEffectTooltipsTable> rows{g_EffectTooltipsTable, EffectTextRows()};
    kvtest::ScopedSubEffectTable effects{"1\t2\t\t1.5\t0\t95\n6\t2\t\t2\t0\t95\n9\t2\t\t1\t0\t95\n"};
    CKVItem item;
    auto put = [&item](int slot, int effectID, int level)
    {
        SKVSubEffect effect;
        effect.nEffectID = effectID;
        effect.nParam = level;
        effect.nValueKind = 2;
        item.SetItemEffect(slot, &effect);
    };
    put(0, 1, 9);    // own effect: not listed
    put(16, 1, 2);   // 2 x 1.5
    put(17, 9, 1);   // no text row
    put(20, 6, -3);  // -3 x 2, absolute
    put(24, 1, 1);   // past slot 23
    std::u16string out = u"old";
    BuildItemAddEffectText(&item, out);
    EXPECT_EQ(EffectTextAscii(out), " +3 \n 6 \n");
    BuildItemAddEffectText(nullptr, out);
    EXPECT_TRUE(out.empty());
}
}  // namespace
