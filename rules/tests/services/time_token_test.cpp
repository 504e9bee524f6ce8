#include "rules/services/TimeToken.h"

#include <gtest/gtest.h>

#include "win32/clock.h"

using orlan::CDayToken;
using orlan::CDoubleCheckTimeToken;
using orlan::CTimeToken;

TEST(TimeToken, OneTokenPerTenSeconds)
{
    plat::TestClock clock;
    CTimeToken token(10000, 1, 1);
    EXPECT_FLOAT_EQ(token(), 1.0f);
    EXPECT_FLOAT_EQ(token(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(token(1.0f), -1.0f);
    clock.Advance(9999);
    EXPECT_FLOAT_EQ(token(1.0f), -1.0f);
    clock.Advance(1);
    EXPECT_FLOAT_EQ(token(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(token.MaxToken(), 1.0f);
    EXPECT_FLOAT_EQ(token.TokenCreateSpeed(), 10000.0f);
}

TEST(TimeToken, CapBeforeAndAfterATake)
{
    plat::TestClock clock;
    CTimeToken token(45, 150);
    EXPECT_FLOAT_EQ(token(), 0.0f);
    clock.Advance(450);
    EXPECT_FLOAT_EQ(token(), 10.0f);
    EXPECT_FLOAT_EQ(token(10.0f), 0.0f);  // exactly what is held
    clock.Advance(100000000);
    EXPECT_FLOAT_EQ(token(), 150.0f);  // long idle: never more than the maximum
    EXPECT_FLOAT_EQ(token(1.0f), 149.0f);
    clock.Advance(100000000);
    EXPECT_FLOAT_EQ(token(-5.0f), 150.0f);  // a negative take is capped too
    EXPECT_FLOAT_EQ(token(150.0f), 0.0f);
    token.clear();
    EXPECT_FLOAT_EQ(token(), 0.0f);
}

TEST(TimeToken, MillisecondsDoNotWrap)
{
    plat::TestClock clock;
    clock.SetTickCount(0xFFFFFFFFull - 500);  // half a second before the 32-bit tick wraps
    CTimeToken token(1000, 5);
    clock.Advance(2000);
    EXPECT_FLOAT_EQ(token(), 2.0f);
    EXPECT_FLOAT_EQ(token(2.0f), 0.0f);

    clock.SetTickCount(100);  // an initial fill reaching before the tick's zero
    CTimeToken full(1000, 5, 5);
    EXPECT_FLOAT_EQ(full(), 5.0f);
    EXPECT_FLOAT_EQ(full(1.0f), 4.0f);
}

TEST(TimeToken, DoubleCheckRefusesBelowTheLowMark)
{
    plat::TestClock clock;
    CDoubleCheckTimeToken token(100, 5, 10);
    clock.Advance(400);
    EXPECT_FLOAT_EQ(token(), 4.0f);
    EXPECT_FLOAT_EQ(token(1.0f), -1.0f);
    clock.Advance(100);
    EXPECT_FLOAT_EQ(token(1.0f), 4.0f);
    EXPECT_FLOAT_EQ(token(1.0f), -1.0f);  // 4 left: below the mark again
    CDoubleCheckTimeToken started(100, 5, 10, 6);
    EXPECT_FLOAT_EQ(started(1.0f), 5.0f);
}

TEST(DayToken, TakesRemoveTokens)
{
    plat::TestClock clock;
    CDayToken token(10, 100, 30);
    EXPECT_FLOAT_EQ(token(40.0f), -10.0f);
    EXPECT_FLOAT_EQ(token(), 30.0f);
    EXPECT_FLOAT_EQ(token(20.0f), 10.0f);
    EXPECT_FLOAT_EQ(token(10.0f), 0.0f);
    EXPECT_FLOAT_EQ(token(-200.0f), 100.0f);  // a negative take adds, up to the maximum
    token.clear();
    EXPECT_FLOAT_EQ(token(), 0.0f);
    EXPECT_FLOAT_EQ(CDayToken(10, 100)(), 0.0f);
}

TEST(DayToken, DayStampAddsTheDailyAmountOnRead)
{
    plat::TestClock clock;
    clock.SetTime(1216088430);  // 2008-07-15 10:20:30 local
    CDayToken token(10, 100, 30);
    token.SetDayStamp(CDayToken::Today() - 2);
    EXPECT_FLOAT_EQ(token(), 50.0f);
    token.SetDayStamp(CDayToken::Today() - 20);
    EXPECT_FLOAT_EQ(token(), 100.0f);
    clock.Advance(86400000);
    EXPECT_EQ(CDayToken::Today(), token.GetDayStamp() + 21);
}
