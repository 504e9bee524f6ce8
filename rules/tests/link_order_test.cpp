#include <gtest/gtest.h>

#include "base/log/ErrorLevel.h"

// The rules library sees the base library's headers through its link.
TEST(LinkOrder, RulesSeeBase)
{
    EXPECT_EQ(GetErrorLevel(0xE0010000u), 4);
}
