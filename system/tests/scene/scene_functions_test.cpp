#include "system/scene/SceneFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

TEST(SceneFunctions, VecAngleCoversEveryQuadrantAndTheAxes)
{
    struct Case
    {
        float x, z, angle;
    };
    const Case cases[] = {
        {1, 1, 0.7853982f},    {-1, 0, 3.1415927f}, {0, 0, 1.5707964f},   {0, -2, -1.5707964f},
        {-1, -1, -2.3561945f}, {-1, 1, 2.3561945f}, {2, -2, -0.7853982f},
    };
    for (const Case& c : cases) EXPECT_NEAR(GetVecAngle(c.x, c.z), c.angle, 1e-6f) << c.x << "," << c.z;
}

TEST(SceneFunctions, StringLengthCutsOrPadsByColumns)
{
    struct Case
    {
        std::u16string in;
        int width;
        std::u16string out;
    };
    const Case cases[] = {
        {u"\u4e2d\u6587", 3, u"\u4e2d"}, {u"ab", 5, u"ab   "}, {u"abc", 3, u"abc"},
        {u"a\u4e2d", 2, u"a"},           {u"", 0, u""},
    };
    for (const Case& c : cases)
    {
        std::u16string buffer = c.in;
        buffer.resize(static_cast<size_t>(std::max<int>(c.width, static_cast<int>(c.in.size()))) + 1, u'\0');
        SetStringLengthW(buffer.data(), c.width);
        EXPECT_EQ(std::u16string(buffer.c_str()), c.out) << c.width;
    }
}
