// Talisman and enchant-book effect values: a base slot's scaled table value, which never
// touches the step, and the value after growth with the multiplier it keeps.
#include <gtest/gtest.h>

#include <memory>

#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/front/KVCore.h"
#include "rules/functions/forge/KVFunc_FaBao.h"
#include "rules/items/KVItem.h"
#include "testing/base/table_load.h"
#include "testing/rules/type_tables.h"

namespace
{
using kvtest::TableRow;

class FaBaoValueTest : public testing::Test
{
protected:
    FaBaoValueTest()
    {
        CORE_Init();
        m_item->SetInt(3, 590071);
        SKVSubEffect effect;
        effect.nEffectID = 401;
        m_item->SetItemEffect(0, &effect);
    }
    void SetCurrent(float value)
    {
        SKVSubEffect effect = *m_item->GetItemEffect(0);
        effect.fValue = value;
        m_item->SetItemEffect(0, &effect);
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::ScopedTableLoad<CItemAttribTable> m_equip{g_EquipTable, TableRow(93, {{1, "590071"}, {57, "10"}})};
    kvtest::ScopedTableLoad<CEffectTooltipsTable> m_tips{g_EffectTooltipsTable, TableRow(6, {{0, "401"}, {3, "0"}})};
    std::unique_ptr<CKVItem> m_item = std::make_unique<CKVItem>();
};

TEST_F(FaBaoValueTest, ABaseSlotTakesItsScaledTableValueAndLeavesTheStep)
{
    struct SCase
    {
        float current;
        float percent;
        float want;
    };
    // 10 x (percent + 100) / 100 at or above the table value, else (10 x 0.5 - 100) x that
    // / 100; 0 unless 3.5 times it exceeds the current value.
    for (const SCase& c : {SCase{20.0f, 0.0f, 10.0f}, SCase{20.0f, 50.0f, 15.0f}, SCase{100.0f, 0.0f, 0.0f},
                           SCase{-5.0f, 0.0f, -0.95f}, SCase{5.0f, 0.0f, 0.0f}})
    {
        SetCurrent(c.current);
        float delta = -3.0f;
        EXPECT_FLOAT_EQ(ReCalNewFaBao(m_item.get(), 0, delta, 1, c.percent), c.want) << c.current;
        EXPECT_EQ(delta, -3.0f);
    }
    float delta = 0.0f;
    EXPECT_EQ(ReCalNewFaBao(m_item.get(), 1, delta, 0, 0.0f), 1.0f);  // empty slot
}

TEST_F(FaBaoValueTest, GrowthKeepsItsMultiplierAsTheProgress)
{
    m_item->SetWYValue(0, 0, 0.5f);
    EXPECT_FLOAT_EQ(ReCalNewFaBao1(m_item.get(), 0, 0.25f, 0, 0, 0), 12.5f);
    EXPECT_FLOAT_EQ(m_item->GetWYValue(1, 0), 1.25f);
    EXPECT_FLOAT_EQ(ReCalNewFaBao1(m_item.get(), 0, 0.25f, 1, 0, 0), 17.5f);
    EXPECT_EQ(ReCalNewFaBao1(m_item.get(), 2, 0.25f, 1, 0, 0), 1.0f);
}
}  // namespace
