#include "client/common/RandomInt.h"

#include <climits>
#include <set>

#include <gtest/gtest.h>

#include "win32/crt.h"

namespace
{
struct RandomRange
{
    int a;
    int b;
};

TEST(RandomInt, StaysWithinEitherOrderOfBounds)
{
    const RandomRange ranges[] = {
        {-5, 5},          {5, -5}, {0, 0}, {7, 3}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}, {INT_MAX - 1, INT_MAX},
        {-100000, 100000}};
    for (const RandomRange& r : ranges)
    {
        const int lo = r.a < r.b ? r.a : r.b;
        const int hi = r.a < r.b ? r.b : r.a;
        msvc_srand(1);
        for (int i = 0; i < 70000; ++i)
        {
            const int v = RandomInt(r.a, r.b);
            ASSERT_GE(v, lo) << r.a << ", " << r.b;
            ASSERT_LE(v, hi) << r.a << ", " << r.b;
        }
    }
}

TEST(RandomInt, ReachesBothEndsAndOrderDoesNotMatter)
{
    std::set<int> seen;
    msvc_srand(7);
    for (int i = 0; i < 20000; ++i) seen.insert(RandomInt(5, -5));
    EXPECT_EQ(seen.size(), 11u);
    EXPECT_EQ(*seen.begin(), -5);
    EXPECT_EQ(*seen.rbegin(), 5);

    for (unsigned seed : {3u, 99u, 12345u})
    {
        msvc_srand(seed);
        const int forward = RandomInt(-1000, 20);
        msvc_srand(seed);
        EXPECT_EQ(RandomInt(20, -1000), forward);
    }
}

TEST(RandomInt, WideRangesSpreadOverTheWholeRange)
{
    // Across the whole int range the draws must land in both halves (an int product would
    // wrap and pile them up).
    msvc_srand(11);
    int negative = 0;
    int positive = 0;
    for (int i = 0; i < 2000; ++i) (RandomInt(INT_MIN, INT_MAX) < 0 ? negative : positive)++;
    EXPECT_GT(negative, 800);
    EXPECT_GT(positive, 800);
}
}  // namespace
