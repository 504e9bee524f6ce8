// Rules of special items: the stacking factor of a count.
#include "rules/functions/KVFunc_ItemUse.h"

#include <gtest/gtest.h>

namespace
{
TEST(ItemUseRules, StackingFactorByCount)
{
    const struct
    {
        int count;
        float factor;
    } cases[] = {{-2, 1.0f}, {-1, 0.0f}, {0, 0.0f}, {1, 1.0f}, {2, 0.9f},
                 {3, 0.8f},  {4, 0.7f},  {5, 0.6f}, {6, 0.5f}, {7, 1.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(ResDownValue(c.count), c.factor) << c.count;
}
}  // namespace
