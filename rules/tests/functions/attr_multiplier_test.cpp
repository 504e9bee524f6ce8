// The refine multiplier of white and yellow attributes: display forms and their snapping,
// a new roll's step, a refine step held at 3.0 and the neutral results.
#include <gtest/gtest.h>

#include <memory>

#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/front/KVCore.h"
#include "rules/functions/KVFunc_AttrMultiplier.h"
#include "rules/items/KVItem.h"
#include "testing/base/table_load.h"
#include "testing/rules/type_tables.h"

namespace
{
using kvtest::TableRow;

TEST(AttrMultiplier, DisplayFormsSnapToWholeNumbersWithinHalfAHundredth)
{
    struct SCase
    {
        int kind;
        float value;
        float display;
    };
    for (const SCase& c :
         {SCase{0, 11.996f, 12.0f}, SCase{0, 11.99f, 11.99f}, SCase{0, -2.998f, -3.0f}, SCase{9, 4.004f, 4.0f},
          SCase{1, 1.25f, 25.0f}, SCase{2, 1234.0f, 12.34f}, SCase{3, 50000.0f, 5.0f}})
        EXPECT_FLOAT_EQ(EffectDisplayValue(c.kind, c.value), c.display) << c.kind << " " << c.value;
    for (const auto& [kind, want] :
         {std::pair{0, 6.0f}, std::pair{1, 1.06f}, std::pair{2, 600.0f}, std::pair{3, 60000.0f}, std::pair{4, 3.0f}})
        EXPECT_FLOAT_EQ(EffectValueFromDisplay(kind, 3.0f, 2.0f), want) << kind;
}

class AttrMultiplierTest : public testing::Test
{
protected:
    AttrMultiplierTest()
    {
        CORE_Init();
        m_item->SetInt(3, 10001);
        SKVSubEffect effect;
        effect.nEffectID = 301;  // fixed value: the table's raw value
        for (int slot : {0, 1, 16, 17}) m_item->SetItemEffect(slot, &effect);
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::ScopedTableLoad<CItemAttribTable> m_equip{
        g_EquipTable, TableRow(93, {{1, "10001"}, {57, "10"}, {59, "10"}, {72, "800"}, {74, "801"}})};
    kvtest::ScopedTableLoad<CEffectGroupTable> m_groups{g_EffectGroupTable, TableRow(17, {{0, "800"}, {2, "10"}})};
    kvtest::ScopedTableLoad<CEffectTooltipsTable> m_tips{g_EffectTooltipsTable, TableRow(6, {{0, "301"}, {3, "0"}})};
    std::unique_ptr<CKVItem> m_item = std::make_unique<CKVItem>();
};

TEST_F(AttrMultiplierTest, ANewRollStepsTheMultiplierWithinItsRange)
{
    for (const auto& [slot, low] : {std::pair{0, 0.4f}, std::pair{16, 0.2f}})
    {
        m_item->SetWYValue(1, slot < 16 ? slot : slot - 8, 0.5f);
        for (int i = 0; i < 20; ++i)
        {
            float delta = -9.0f;
            const float value = ReCalNew(m_item.get(), slot, delta, 0);
            EXPECT_GE(delta, low - 1e-6f) << slot;
            EXPECT_LE(delta, 1.0f + 1e-6f) << slot;
            EXPECT_FLOAT_EQ(value, (delta + 1.0f + 0.5f) * 10.0f) << slot;
        }
    }
}

TEST_F(AttrMultiplierTest, ARefineStepIsHeldAtThree)
{
    m_item->SetWYValue(1, 0, 2.5f);
    m_item->SetWYValue(1, 1, 1.9f);
    float delta = 0.0f;
    EXPECT_FLOAT_EQ(ReCalNew(m_item.get(), 1, delta, 1), 30.0f);
    EXPECT_FLOAT_EQ(delta, 2.0f - 1.9f);
    m_item->SetWYValue(0, 1, 0.5f);  // a positive extra value adds to the multiplier
    EXPECT_FLOAT_EQ(ReCalNew(m_item.get(), 1, delta, 1), 35.0f);
    m_item->SetWYValue(0, 1, -0.5f);
    EXPECT_FLOAT_EQ(ReCalNew(m_item.get(), 1, delta, 1), 30.0f);
}

TEST_F(AttrMultiplierTest, NeutralResults)
{
    float delta = 7.0f;
    EXPECT_EQ(ReCalNew(m_item.get(), 2, delta, 0), 1.0f);  // empty slot
    EXPECT_EQ(ReCalNew(nullptr, 0, delta, 0), 1.0f);
    EXPECT_EQ(ReCalNew(m_item.get(), 17, delta, 0), 0.0f);  // group 801 has no row
    EXPECT_EQ(delta, 7.0f);
    SKVSubEffect untipped;
    untipped.nEffectID = 302;
    m_item->SetItemEffect(3, &untipped);
    EXPECT_EQ(ReCalNew(m_item.get(), 3, delta, 0), 1.0f);
    EXPECT_EQ(delta, 7.0f);
}
}  // namespace
