#include "system/scene/map/GamePathSharer.h"

#include <gtest/gtest.h>

#include "system/scene/map/GamePath.h"

namespace
{
TEST(GamePathSharer, LeastUsedThenClosest)
{
    // Paths starting at cells whose centres lie at d^2 = 9, 4, 1 and 16 from (0.5, 0.5).
    CGamePath paths[5];
    const int starts[5][2] = {{3, 0}, {0, 2}, {1, 0}, {0, 4}, {0, 1}};
    for (int i = 0; i < 5; ++i) paths[i].Add(new SPathNode(starts[i][0], starts[i][1], 0.0f));
    CGamePath empty;

    CGamePathSharer sharer;
    EXPECT_EQ(sharer.AddPath(&paths[0], 1), E_FAIL);  // not built
    ASSERT_EQ(sharer.Build(6), S_OK);
    EXPECT_EQ(sharer.AddPath(nullptr, 1), E_FAIL);
    EXPECT_EQ(sharer.AddPath(&empty, 1), S_OK);     // no first node: never chosen
    EXPECT_EQ(sharer.AddPath(&paths[4], 2), S_OK);  // another kind
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sharer.AddPath(&paths[i], 1), S_OK);
    EXPECT_EQ(sharer.AddPath(&paths[0], 1), E_FAIL);  // full

    // Uses all 0: the closest (d^2 1). Then the closest of those still unused: 4, then 9;
    // radius 4 leaves out d^2 16 (strictly inside).
    EXPECT_EQ(sharer.GetBestSharePath(0.5f, 0.5f, 4.0f, 1), &paths[2]);
    EXPECT_EQ(sharer.GetBestSharePath(0.5f, 0.5f, 4.0f, 1), &paths[1]);
    EXPECT_EQ(sharer.GetBestSharePath(0.5f, 0.5f, 4.0f, 1), &paths[0]);
    EXPECT_EQ(sharer.GetBestSharePath(0.5f, 0.5f, 4.0f, 1), &paths[2]);
    EXPECT_EQ(sharer.GetBestSharePath(0.5f, 0.5f, 5.0f, 1), &paths[3]);  // unused, d^2 16 < 25
    EXPECT_EQ(sharer.GetBestSharePath(0.5f, 0.5f, 1.0f, 1), nullptr);    // d^2 1 is not below 1
    EXPECT_EQ(sharer.GetBestSharePath(0.5f, 0.5f, 9.0f, 3), nullptr);
    EXPECT_EQ(sharer.GetUseCount(4), 2u);

    sharer.Reset();  // entries cleared, use counts kept
    EXPECT_EQ(sharer.GetCount(), 0u);
    EXPECT_EQ(sharer.GetBestSharePath(0.5f, 0.5f, 9.0f, 1), nullptr);
    EXPECT_EQ(sharer.GetUseCount(4), 2u);
    sharer.Release();
    EXPECT_EQ(sharer.IsBuilt(), FALSE);
    EXPECT_EQ(sharer.Build(-1), E_OUTOFMEMORY);
}
}  // namespace
