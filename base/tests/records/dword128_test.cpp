#include "base/records/DWORD128.h"

#include <gtest/gtest.h>

namespace
{
DWORD128 Make(DWORD w3, DWORD w2, DWORD w1, DWORD w0)
{
    DWORD128 v;
    v.dwValue[0] = w0;
    v.dwValue[1] = w1;
    v.dwValue[2] = w2;
    v.dwValue[3] = w3;
    return v;
}
}  // namespace

TEST(DWORD128, OrdersAsOneUnsignedNumber)
{
    const struct
    {
        DWORD128 a, b;
        bool less, equal;
    } cases[] = {
        {Make(0, 0, 0, 1), Make(0, 0, 0, 2), true, false},
        {Make(0, 0, 0, 0xFFFFFFFF), Make(0, 0, 1, 0), true, false},
        {Make(0, 0, 0xFFFFFFFF, 0xFFFFFFFF), Make(0, 1, 0, 0), true, false},
        {Make(0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF), Make(1, 0, 0, 0), true, false},
        {Make(0x80000000, 0, 0, 0), Make(0x7FFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF), false, false},
        {Make(5, 6, 7, 8), Make(5, 6, 7, 8), false, true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.a < c.b, c.less);
        EXPECT_EQ(c.b > c.a, c.less);
        EXPECT_EQ(c.a > c.b, !c.less && !c.equal);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
}

TEST(DWORD128, SixtyFourBitConversions)
{
    DWORD128 v = Make(9, 9, 9, 9);
    v = 0x0123456789ABCDEFull;
    EXPECT_EQ(v.dwValue[0], 0x89ABCDEFu);
    EXPECT_EQ(v.dwValue[1], 0x01234567u);
    EXPECT_EQ(v.dwValue[2], 0u);
    EXPECT_EQ(v.dwValue[3], 0u);
    EXPECT_EQ(static_cast<uint64_t>(Make(7, 7, 1, 2)), 0x0000000100000002ull);
    EXPECT_EQ(DWORD128(), Make(0, 0, 0, 0));
}
