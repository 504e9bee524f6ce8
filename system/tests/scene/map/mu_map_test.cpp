#include "system/scene/map/MuMap.h"

#include <gtest/gtest.h>

namespace
{
TEST(MuMap, LookupsClampToTheLastRowAndColumn)
{
    CMuMap map;
    EXPECT_EQ(map.Build(0, 3), 0);
    ASSERT_EQ(map.Build(4, 3), 1);
    EXPECT_EQ(map.GetMU(1, 1)->m_dwData, SMapUnitEx::kDefault);
    map.GetMUFast(3, 2)->m_dwData = 77;
    EXPECT_EQ(map.GetMU(4 + 5, 3 + 5)->m_dwData, 77u);
    EXPECT_EQ(map.GetMU(9, 0), map.GetMUFast(3, 0));
    SMapUnitEx* before = map.GetMuBuffer();
    EXPECT_EQ(map.Build(5, 0), 0);  // the old units stay
    EXPECT_EQ(map.GetMuBuffer(), before);
    EXPECT_EQ(map.GetWidth(), 4u);
    map.Cleanup();
    EXPECT_EQ(map.IsBuilt(), 0);
    EXPECT_EQ(map.GetHeight(), 0u);
}
}  // namespace
