// Hireling base values from a weight share and a level.
#include <gtest/gtest.h>

#include "formula_para_guard.h"
#include "rules/data/FormulaParameter.h"
#include "rules/front/KVItem.h"
#include "rules/functions/KVFunc_Housecarl.h"

namespace
{
TEST(HousecarlFormulas, BaseValuesTruncateAndNeverGoNegative)
{
    kvtest::FormulaParaGuard para;
    gFormulaParaSet.KV_Attrib_Housecarl_Normal.C1 = 1.0f;
    const struct
    {
        int value, divisor;
        float base;
        int phase;
        int plain, byExcel;
    } cases[] = {
        {25, 100, 103.0f, 4, 32, 64},  // 128 x 25 / 100 = 32; the square root of 4 doubles it
        {25, 100, 103.0f, 1, 32, 32},  // phase 1: the same
        {3, 7, 2.0f, 2, 2, 3},         // 15 / 7 = 2.14; x 1.414 = 3.03
        {10, 0, 5.0f, 4, 0, 0},        // no divisor
        {10, 20, -30.0f, 4, 0, 0},     // negative: 0
        {10, 20, 5.0f, -1, 7, 0},      // no square root of a negative phase
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(KV_GetHousecarlBaseValue(c.value, c.divisor, 1, c.base), c.plain) << c.value << "/" << c.divisor;
        EXPECT_EQ(KV_GetHousecarlBaseValueByExcel(c.value, c.divisor, 1, c.base, c.phase), c.byExcel)
            << c.value << "/" << c.divisor << " phase " << c.phase;
    }
    gFormulaParaSet.KV_Attrib_Housecarl_Normal.C1 = 1.5f;
    EXPECT_EQ(KV_GetHousecarlBaseValue(25, 100, 1, 103.0f), 48);
}

TEST(HousecarlFormulas, AnItemWithoutHirelingRecordGetsOne)
{
    CKVItem item;
    KV_InitHousecarlItemLevel(&item);
    ASSERT_NE(item.GetItemHirelInfo(), nullptr);
    EXPECT_EQ(item.GetItemHirelInfo()->symbolValue, 0xFFFFFFFFu);
    item.GetItemHirelInfo()->level = 7;
    KV_InitHousecarlItemLevel(&item);  // an existing record stays
    EXPECT_EQ(item.GetItemHirelInfo()->level, 7);
    KV_InitHousecarlItemLevel(nullptr);
}
}  // namespace
