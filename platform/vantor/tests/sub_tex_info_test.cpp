#include "vantor/SubTexInfo.h"

#include <gtest/gtest.h>

namespace
{
TEST(SubTexInfo, CornersOfAGridCellAndClampedCells)
{
    SSubTexInfo info;
    EXPECT_EQ(info.dwTexID, SSubTexInfo::NO_TEXTURE);
    info.Set(7, 2, 5, 8);
    EXPECT_EQ(info.dwTexID, 7u);
    struct Case
    {
        int corner;
        float u, v;
    };
    const Case cases[] = {{0, 0.25f, 0.75f}, {1, 0.375f, 0.75f}, {2, 0.375f, 0.625f}, {3, 0.25f, 0.625f}};
    for (const Case& c : cases)
    {
        float u = -1.0f, v = -1.0f;
        info.CalcTexCoordinate(c.corner, u, v);
        EXPECT_FLOAT_EQ(u, c.u) << c.corner;
        EXPECT_FLOAT_EQ(v, c.v) << c.corner;
    }
    float u = 0.0f, v = 0.0f;
    info.Set(7, 99, -3, 4);  // column past the grid, row before it
    info.CalcTexCoordinate(2, u, v);
    EXPECT_FLOAT_EQ(u, 1.0f);
    EXPECT_FLOAT_EQ(v, 0.0f);
    info.Set(7, 0, 0, 0);  // no grid: the whole texture
    info.CalcTexCoordinate(1, u, v);
    EXPECT_FLOAT_EQ(u, 1.0f);
    EXPECT_FLOAT_EQ(v, 1.0f);
}
}  // namespace
