#include <gtest/gtest.h>

#include <string>

#include "brelix/KVString.h"
#include "client/items/tooltips/EffectAttribText.h"
#include "client/tests/support/items_fixture.h"
#include "objects/playerdata/PDItem.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/SkillTables.h"
#include "testing/base/table_load.h"

namespace
{
using itemtest::TextOf;

class EffectAttribText : public itemtest::ItemsFixture
{
};

// Row of the effect text table: id, unit text, name text, display mode, absolute, numeric.
std::string EffectRow(int id, int unit, int name, int mode, int absolute, int numeric)
{
    return kvtest::TableRow(6, {{0, std::to_string(id)},
                                {1, std::to_string(unit)},
                                {2, std::to_string(name)},
                                {3, std::to_string(mode)},
                                {4, std::to_string(absolute)},
                                {5, std::to_string(numeric)}});
}

struct SEffectCase
{
    int id;
    float value;
    const char16_t* expected;
};
}  // namespace

TEST_F(EffectAttribText, ModesWholeValuesAndFlags)
{
    LoadTexts({}, {{101, u"Atk"}, {102, u"pts"}});
    kvtest::ScopedTableLoad<CEffectTooltipsTable> table(
        g_EffectTooltipsTable, EffectRow(1, 102, 101, 1, 0, 1) + EffectRow(2, 102, 101, 0, 0, 1) +
                                   EffectRow(3, 102, 101, 0, 1, 1) + EffectRow(4, 102, 101, 0, 0, 0) +
                                   EffectRow(5, 0, 101, 2, 0, 1) + EffectRow(6, 102, 101, 3, 0, 1) +
                                   EffectRow(7, 102, 101, 1, 1, 1));
    const SEffectCase cases[] = {
        {1, 1.15f, u"Atk +15% pts"},      {1, 0.95f, u"Atk -5% pts"},   {1, 1.1234f, u"Atk +12.34% pts"},
        {1, 0.8766f, u"Atk -12.34% pts"}, {2, 2.996f, u"Atk +3 pts"},   {2, 2.994f, u"Atk +2.99 pts"},
        {2, 0.0f, u"Atk +0 pts"},         {2, -2.996f, u"Atk -3 pts"},  {2, -7.5f, u"Atk -7.50 pts"},
        {3, -5.0f, u"Atk 5 pts"},         {3, 2.5f, u"Atk 2.50 pts"},   {4, 12.0f, u"Atkpts"},
        {5, 250.0f, u"Atk +2.50 "},       {6, 30000.0f, u"Atk +3 pts"}, {7, 0.8f, u"Atk -20% pts"},
    };
    for (const SEffectCase& c : cases)
    {
        const int row = g_EffectTooltipsTable.FindLn(0, c.id);
        ASSERT_GE(row, 0);
        CKVStringW out;
        EXPECT_EQ(FormatEffectAttribText(&g_EffectTooltipsTable, row, c.value, out), 1);
        EXPECT_EQ(std::u16string(out.GetString()), c.expected) << c.id << " " << c.value;
    }
}

TEST_F(EffectAttribText, GradeAndKindTexts)
{
    LoadTexts({24387, 24386, 24381, 24176, 24194, 24217, 24195, 24208, 24209, 24215});
    const std::pair<int, uint32_t> grades[] = {{10, 24387}, {23, 24387}, {24, 24386}, {29, 24381}, {40, 24381}};
    for (const auto& [grade, text] : grades) EXPECT_EQ(std::u16string(GetItemGradeText(grade)), TextOf(text)) << grade;

    EXPECT_EQ(GetItemKindText(19999), nullptr);
    const std::pair<int, uint32_t> kinds[] = {{20000, 24176},  {209999, 24194}, {210000, 24217}, {280000, 24195},
                                              {450000, 24208}, {490000, 24209}, {550000, 24215}, {560000, 24215}};
    for (const auto& [id, text] : kinds)
    {
        ASSERT_NE(GetItemKindText(id), nullptr) << id;
        EXPECT_EQ(std::u16string(GetItemKindText(id)), TextOf(text)) << id;
    }
    for (int id : {410000, 440000, 460000, 570000}) EXPECT_EQ(GetItemKindText(id), nullptr) << id;
    // A block whose text the resources lack (500000's 24210) names no kind, rather than an empty one.
    EXPECT_EQ(GetItemKindText(500000), nullptr);
    EXPECT_EQ(GetItemBackIconID(20000), 0);  // no shape library
}

// Trading needs a table row and a clear bound bit (own byte 1-199 first, else column 21).
TEST_F(EffectAttribText, TradableAndSuitMembers)
{
    const int id = 210001;
    kvtest::ScopedTableLoad<CItemAttribTable> table(
        g_EquipTable, kvtest::TableRow(g_EquipTable.GetMaxCol(), {{0, "1"}, {1, std::to_string(id)}, {21, "2"}}));
    SPDItem item;
    EXPECT_EQ(IsItemTradable(nullptr), 0);
    item.m_dwExcelID = 999999;  // no row
    EXPECT_EQ(IsItemTradable(&item), 0);
    item.m_dwExcelID = id;
    EXPECT_EQ(IsItemTradable(&item), 0);  // column 21: bound
    item.m_byFlag[1] = 1;
    EXPECT_EQ(IsItemTradable(&item), 1);
    item.m_byFlag[1] = 200;  // outside 1-199: the column again
    EXPECT_EQ(IsItemTradable(&item), 0);
    item.m_byFlag[1] = 3;
    EXPECT_EQ(IsItemTradable(&item), 0);

    EXPECT_EQ(GetSuitMemberState(id, nullptr), 2);  // the player holds nothing
}
