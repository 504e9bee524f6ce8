// The item time record: its layout, wrapping spans and use.
#include <gtest/gtest.h>

#include <climits>

#include "rules/items/KVItemTime.h"
#include "testing/bytes.h"

namespace
{
using kvtest::Bytes;
using kvtest::Hex;
using kvtest::HexOf;
}  // namespace

TEST(ItemTime, WrappingSpansAndUse)
{
    CKVItemTime time;
    EXPECT_EQ(HexOf(time), Hex(Bytes().fill(0, 48).vec()));

    struct Use
    {
        int span, time, canUse;
    };
    for (const Use& u : {Use{100, 100, 1}, Use{100, 101, 0}, Use{100, -5, 1}, Use{INT_MIN, INT_MAX, 1},
                         Use{1, INT_MIN, 0}, Use{-1, INT_MAX, 1}})
    {
        time.SetSpaceTime(u.span);
        EXPECT_EQ(time.IsCanUse(u.time), u.canUse) << u.span << " " << u.time;
    }

    time.SetBeginTime(0x7FFFFFF0);
    time.SetEndTime(static_cast<int>(0x80000010u));
    EXPECT_EQ(time.GetSpaceTime(), 0x20);
    time.SetBeginTime64(INT64_MAX);
    time.SetEndTime64(INT64_MIN);
    EXPECT_EQ(time.GetSpaceTime64(), 1);
    CKVItemTime copy;
    copy = time;
    EXPECT_EQ(HexOf(copy), HexOf(time));
}
