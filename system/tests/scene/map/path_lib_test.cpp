#include "system/scene/map/PathLib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
TEST(PathCache, KindMaskAndLength)
{
    CGamePath path;
    path.Add(new SPathNode(0, 0, 0.0f));
    path.Add(new SPathNode(3, 4, 0.0f));
    path.Add(new SPathNode(4, 5, 0.0f));
    struct Case
    {
        uint8_t kinds, mask;
    };
    const Case cases[] = {{1, 7}, {2, 6}, {4, 4}, {8, 8}, {3, 7}, {0, 0}};
    for (const Case& c : cases)
    {
        CPathCache cache(&path, 10, 20, c.kinds);
        EXPECT_EQ(cache.GetKindMask(), c.mask) << int{c.kinds};
        EXPECT_FLOAT_EQ(cache.GetLength(), 5.0f + std::sqrt(2.0f));
        EXPECT_EQ(cache.GetPath().GetCount(), 3);
        EXPECT_NE(cache.GetPath().GetFirstNode(), path.GetFirstNode());
    }
    CPathCache cache(&path, 10, 20, 1);
    EXPECT_TRUE(cache.IsAvailable(10, 20, 4));
    EXPECT_FALSE(cache.IsAvailable(10, 21, 4));
    EXPECT_FALSE(cache.IsAvailable(10, 20, 8));
    CPathCache none(nullptr, 0, 0, 1);
    EXPECT_EQ(none.GetLength(), 0.0f);
}

std::vector<DWORD> CacheKeysOf(const CPathLib& lib)
{
    std::vector<DWORD> keys;
    for (DWORD i = 0; i < lib.GetLength(); ++i)
        if (const CPathCache* c = lib.GetCache(i)) keys.push_back(c->GetPath().GetFirstNode()->m_nX);
    return keys;
}

TEST(PathLib, MostRecentlyUsedFirst)
{
    CPathLib lib;
    ASSERT_EQ(lib.Create(3), S_OK);
    CGamePath paths[5];
    for (int i = 0; i < 5; ++i) paths[i].Add(new SPathNode(i, 0, 0.0f));
    lib.AddPath(&paths[0], 1, 1, 2);
    lib.AddPath(&paths[1], 1, 2, 2);
    lib.AddPath(&paths[2], 1, 1, 4);
    EXPECT_EQ(CacheKeysOf(lib), (std::vector<DWORD>{2, 1, 0}));
    lib.UsePath(2);
    EXPECT_EQ(CacheKeysOf(lib), (std::vector<DWORD>{0, 2, 1}));
    lib.AddPath(&paths[3], 1, 1, 1);  // full: the least recently used (1) goes
    EXPECT_EQ(CacheKeysOf(lib), (std::vector<DWORD>{3, 0, 2}));

    EXPECT_EQ(lib.GetFirstPathIndex(1, 1, 4), 0u);  // kinds 1 widened to 7
    EXPECT_EQ(lib.GetNextPathIndex(1, 1, 4), 1u);   // kinds 2 widened to 6
    EXPECT_EQ(lib.GetNextPathIndex(1, 1, 4), 2u);
    EXPECT_EQ(lib.GetNextPathIndex(1, 1, 4), CPathLib::NONE);
    EXPECT_EQ(lib.GetFirstPathIndex(1, 1, 2), 0u);
    EXPECT_EQ(lib.GetNextPathIndex(1, 1, 2), 1u);
    EXPECT_EQ(lib.GetFirstPathIndex(9, 9, 7), CPathLib::NONE);
    EXPECT_EQ(lib.GetPath(1)->GetFirstNode()->m_nX, 0);
    EXPECT_EQ(lib.GetPath(3), nullptr);
    EXPECT_EQ(lib.GetPathLen(3), 0.0f);

    ASSERT_EQ(lib.Create(2), S_OK);  // starts again, empty
    EXPECT_TRUE(CacheKeysOf(lib).empty());
    lib.AddPath(&paths[4], 5, 5, 1);
    EXPECT_EQ(CacheKeysOf(lib), (std::vector<DWORD>{4}));
}
}  // namespace
