#include "base/log/ErrorLevel.h"

#include <gtest/gtest.h>

TEST(ErrorLevel, TopTwoBitsPlusOne)
{
    const struct
    {
        DWORD code;
        int level;
    } cases[] = {{0x00000000u, 1}, {0x3FFFFFFFu, 1}, {0x40000000u, 2}, {0x50010002u, 2},
                 {0x80000000u, 3}, {0xC0000000u, 4}, {0xE0010000u, 4}, {0xFFFFFFFFu, 4}};
    for (const auto& c : cases) EXPECT_EQ(GetErrorLevel(c.code), c.level) << std::hex << c.code;
}
