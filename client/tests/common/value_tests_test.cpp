#include "client/common/ValueTests.h"

#include <climits>
#include <cmath>

#include <gtest/gtest.h>

namespace
{
TEST(ValueTests, FloorToIntRoundsTowardMinusInfinity)
{
    const struct
    {
        float value;
        int32_t floor;
    } cases[] = {{-0.5f, -1},
                 {-2.0f, -2},
                 {2.7f, 2},
                 {0.0f, 0},
                 {-0.0f, 0},
                 {-2.25f, -3},
                 {1e9f, 1000000000},
                 {-3e9f, INT32_MIN},
                 {3e9f, INT32_MAX},
                 {NAN, 0},
                 {-INFINITY, INT32_MIN},
                 {INFINITY, INT32_MAX}};
    for (const auto& c : cases) EXPECT_EQ(FloorToInt(c.value), c.floor) << c.value;
}

TEST(ValueTests, WorldToCellCoordScalesByTheFactor)
{
    EXPECT_FLOAT_EQ(g_fWorldToCellFactor, 1.0f);
    EXPECT_EQ(WorldToCellCoord(-0.25f), -1);
    g_fWorldToCellFactor = 0.5f;
    EXPECT_EQ(WorldToCellCoord(7.0f), 3);
    EXPECT_EQ(WorldToCellCoord(-7.0f), -4);
    g_fWorldToCellFactor = 1.0f;
}

TEST(ValueTests, KindTypeAndFlagTests)
{
    const struct
    {
        int32_t value;
        int equipment;
        int monster;
        int protectedFlag;
    } cases[] = {{-1, 0, 0, 0},   {0, 1, 0, 0},    {2, 1, 0, 1},    {6, 1, 0, 0},    {8, 1, 0, 0},    {9, 0, 0, 0},
                 {1099, 0, 0, 1}, {1100, 0, 1, 0}, {1149, 0, 1, 0}, {1150, 0, 0, 0}, {0x12, 0, 0, 1}, {0x16, 0, 0, 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(IsEquipmentKind(c.value), c.equipment) << c.value;
        EXPECT_EQ(IsMonsterType(c.value), c.monster) << c.value;
        EXPECT_EQ(IsProtectedItemFlag(c.value), c.protectedFlag) << c.value;
    }
}
}  // namespace
