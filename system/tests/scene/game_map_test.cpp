#include "system/scene/GameMap.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
TEST(GameMap, ABlankMapHasItsUnitsBlocksAndRectangle)
{
    CGameMap map;
    EXPECT_EQ(map.left, 0.0f);
    EXPECT_EQ(map.top, 1.0f);
    EXPECT_EQ(map.GetSafeBlock(0.5f, 0.5f), nullptr);  // no blocks yet
    EXPECT_EQ(map.BuildBlank(1025, nullptr), E_FAIL);

    ASSERT_EQ(map.BuildBlank(64, nullptr), S_OK);
    EXPECT_EQ(map.GetData().m_dwUnitCols, 256u);
    EXPECT_EQ(map.GetData().m_dwBlockRows, 64u);
    EXPECT_EQ(map.GetData().GetNumVertices(), 257u * 257u);
    EXPECT_EQ(map.right, 256.0f);
    EXPECT_EQ(map.top, 256.0f);
    EXPECT_EQ(map.bottom, 0.0f);
    EXPECT_EQ(map.GetMUList()[0].m_dwData, SMapUnitEx::kDefault);
    EXPECT_EQ(map.GetMU(3.9f, 2.1f), map.GetMU(3, 2));
    EXPECT_EQ(map.GetMU(3, 2), &map.GetMUList()[2 * 256 + 3]);
}

TEST(GameMap, SafeBlockLookupsStayInsideTheGrid)
{
    CGameMap map;
    ASSERT_EQ(map.BuildBlank(4, nullptr), S_OK);  // 4 x 4 blocks, 16 units a side
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float x, z;
        DWORD id;       // GetSafeBlockID
        bool hasBlock;  // GetSafeBlock
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0, true},   {5.0f, 9.0f, 9, true},         {15.9f, 15.9f, 15, true},
        {16.0f, 5.0f, 8, false},  // past the right edge the id runs into the next row
        {-3.0f, 2.0f, 0, false}, {2.0f, 40.0f, 12, false},      {1.0e30f, -1.0e30f, 3, false},
        {nan, 6.0f, 4, false},   {1.0e30f, 1.0e30f, 15, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(map.GetSafeBlockID(c.x, c.z), c.id) << c.x << "," << c.z;
        const CMapBlock* block = map.GetSafeBlock(c.x, c.z);
        EXPECT_EQ(block != nullptr, c.hasBlock) << c.x << "," << c.z;
        if (block)
        {
            EXPECT_EQ(block, map.GetBlock(c.id));
        }
    }
    EXPECT_EQ(map.GetBlock(16), nullptr);
}
}  // namespace
