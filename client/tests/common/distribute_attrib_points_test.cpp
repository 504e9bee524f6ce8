#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "client/common/DistributeAttribPoints.h"

TEST(DistributeAttribPoints, SpreadsOnePointAtATimeTowardTheWeightedShares)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* what;
        int points;
        int start[4];
        float weights[4];
        int want[4];
        int result;
    };
    const Case cases[] = {
        {"equal weights from zero", 8, {0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 2, 2}, 1},
        {"ties go to the first", 5, {0, 0, 0, 0}, {1, 1, 1, 1}, {2, 1, 1, 1}, 1},
        {"a high start gets nothing", 6, {10, 0, 0, 0}, {1, 1, 1, 1}, {0, 2, 2, 2}, 1},
        {"weighted", 6, {0, 0, 0, 0}, {3, 1, 1, 1}, {3, 1, 1, 1}, 1},
        {"a tiny weight makes all equal", 8, {0, 0, 0, 0}, {5, 1, 1, 0.0005f}, {2, 2, 2, 2}, 1},
        {"a NaN weight makes all equal", 8, {0, 0, 0, 0}, {5, nan, 1, 1}, {2, 2, 2, 2}, 1},
        {"no points", 0, {3, 4, 5, 6}, {1, 1, 1, 1}, {0, 0, 0, 0}, 1},
        // 5000 steps place 5000 points; the 1000 left are split equally.
        {"step limit", 6000, {0, 0, 0, 0}, {1, 1, 1, 1}, {250, 250, 250, 250}, 0},
    };
    for (const Case& c : cases)
    {
        int v[4] = {c.start[0], c.start[1], c.start[2], c.start[3]};
        EXPECT_EQ(c.result, DistributeAttribPoints(c.points, &v[0], &v[1], &v[2], &v[3], c.weights)) << c.what;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(c.want[i], v[i]) << c.what << " " << i;
    }
}

TEST(DistributeAttribPoints, WithoutWeightsSplitsEquallyWithTheRestToTheFirst)
{
    const struct
    {
        int points;
        int a, rest;
    } cases[] = {{10, 4, 2}, {3, 3, 0}, {4, 1, 1}, {0, 0, 0}};
    for (const auto& c : cases)
    {
        int v[4] = {99, 99, 99, 99};
        EXPECT_EQ(1, DistributeAttribPoints(c.points, &v[0], &v[1], &v[2], &v[3], nullptr));
        EXPECT_EQ(c.a, v[0]) << c.points;
        EXPECT_EQ(c.rest, v[1]);
        EXPECT_EQ(c.rest, v[2]);
        EXPECT_EQ(c.rest, v[3]);
    }
}

TEST(DistributeAttribPoints, RecommendationsAreNonNegativeAndSumToThePoints)
{
    const float weights[][4] = {{1, 2, 3, 4}, {0.5f, 0.5f, 8, 1}, {100, 1, 1, 1}};
    const int starts[][4] = {{5, 5, 5, 5}, {40, 3, 0, 12}, {0, 0, 200, 0}};
    for (const auto& w : weights)
        for (const auto& s : starts)
            for (const int points : {1, 7, 30, 401})
            {
                int v[4] = {s[0], s[1], s[2], s[3]};
                ASSERT_EQ(1, DistributeAttribPoints(points, &v[0], &v[1], &v[2], &v[3], w));
                EXPECT_EQ(points, v[0] + v[1] + v[2] + v[3]);
                for (const int x : v) EXPECT_GE(x, 0);
            }
}
