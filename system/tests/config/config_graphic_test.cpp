#include "system/config/ConfigGraphic.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
TEST(ConfigGraphic, VisibleDistanceLevelsFollowTheRange)
{
    struct Case
    {
        float range;
        int levels[4];
    };
    const Case cases[] = {
        {100.0f, {7, 4, 2, 1}},
        {160.0f, {11, 6, 3, 1}},
        {0.0f, {1, 0, 0, 0}},
        {84.0f, {6, 3, 1, 0}},
    };
    SConfigGraphic graphic;
    EXPECT_THAT(graphic.m_nVisibleDistSq, testing::ElementsAre(7, 4, 2, 1));
    for (const Case& c : cases)
    {
        graphic.UpdateVisibleDistSq(c.range);
        EXPECT_THAT(graphic.m_nVisibleDistSq, testing::ElementsAreArray(c.levels)) << c.range;
    }
}
}  // namespace
