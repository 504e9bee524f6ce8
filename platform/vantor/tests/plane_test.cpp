#include "vantor/Plane.h"

#include <gtest/gtest.h>

namespace
{
TEST(Plane, RectangleDefaultsInsideAndClipBorder)
{
    const VANTORRECT2 unit;
    EXPECT_EQ(unit.left, 0.0f);
    EXPECT_EQ(unit.top, 1.0f);
    EXPECT_EQ(unit.right, 1.0f);
    EXPECT_EQ(unit.bottom, 0.0f);

    const VANTORRECT2 map(0.0f, 64.0f, 64.0f, 0.0f);
    EXPECT_EQ(map.IsInside(0.0f, 0.0f), 1);
    EXPECT_EQ(map.IsInside(64.0f, 10.0f), 0);
    EXPECT_EQ(map.IsInside(10.0f, 64.0f), 0);
    const struct
    {
        float x, z, margin, cx, cz;
        int moved;
    } cases[] = {
        {-5.0f, 70.0f, 0.01f, 0.01f, 63.99f, 1},
        {10.0f, 20.0f, 0.01f, 10.0f, 20.0f, 0},
        {64.0f, -1.0f, 1.0f, 63.0f, 1.0f, 1},
        {64.0f, 0.0f, 0.0f, 64.0f, 0.0f, 0},
    };
    for (const auto& c : cases)
    {
        float x = c.x, z = c.z;
        EXPECT_EQ(map.ClipBorder(&x, &z, c.margin), c.moved);
        EXPECT_FLOAT_EQ(x, c.cx);
        EXPECT_FLOAT_EQ(z, c.cz);
    }
}

TEST(Plane, RectanglesIntersectWhenTheyOverlapOrTouch)
{
    const VANTORRECT2 a(0.0f, 10.0f, 10.0f, 0.0f);
    EXPECT_EQ(a.IsIntersect(VANTORRECT2(5.0f, 15.0f, 15.0f, 5.0f)), 1);
    EXPECT_EQ(a.IsIntersect(VANTORRECT2(10.0f, 10.0f, 20.0f, 0.0f)), 1);  // touching edge
    EXPECT_EQ(a.IsIntersect(VANTORRECT2(2.0f, 8.0f, 3.0f, 7.0f)), 1);     // inside
    EXPECT_EQ(a.IsIntersect(VANTORRECT2(10.5f, 10.0f, 20.0f, 0.0f)), 0);
    EXPECT_EQ(a.IsIntersect(VANTORRECT2(0.0f, -1.0f, 10.0f, -5.0f)), 0);
}

TEST(Plane, PointDistances)
{
    const VANTORPOINT2 a(1.0f, 2.0f), b(4.0f, 6.0f);
    EXPECT_FLOAT_EQ(a.GetDist(b), 5.0f);
    EXPECT_FLOAT_EQ(a.GetDistSq(b), 25.0f);
    EXPECT_FLOAT_EQ(a.GetDistFast(b), 7.0f);
}
}  // namespace
