#include "client/common/MatchCode025.h"

#include <gtest/gtest.h>

TEST(MatchCode025, OneForZeroTwoAndFive)
{
    for (int code = -2; code <= 8; ++code)
        EXPECT_EQ(code == 0 || code == 2 || code == 5 ? 1 : 0, MatchCode025(code)) << code;
    EXPECT_EQ(0, MatchCode025(INT32_MIN));
}
