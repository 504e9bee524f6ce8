#include "brelix/DXUtil.h"

#include <gtest/gtest.h>

#include "win32/clock.h"

namespace
{
TEST(DXUtilTimer, FollowsThePerformanceCounterThroughStopsAndAdvances)
{
    plat::TestClock clock;
    clock.SetTickCount(10000);
    EXPECT_FLOAT_EQ(DXUtil_Timer(TIMER_GETABSOLUTETIME), 10.0f);

    EXPECT_EQ(DXUtil_Timer(TIMER_RESET), 0.0f);
    EXPECT_EQ(DXUtil_Timer(TIMER_START), 0.0f);
    EXPECT_FLOAT_EQ(DXUtil_Timer(TIMER_GETELAPSEDTIME), 0.0f);
    clock.Advance(1500);
    EXPECT_FLOAT_EQ(DXUtil_Timer(TIMER_GETAPPTIME), 1.5f);
    EXPECT_FLOAT_EQ(DXUtil_Timer(TIMER_GETELAPSEDTIME), 1.5f);
    EXPECT_FLOAT_EQ(DXUtil_Timer(TIMER_GETELAPSEDTIME), 0.0f);

    // Stopped: readings hold; an advance moves them by a tenth of a second.
    EXPECT_EQ(DXUtil_Timer(TIMER_STOP), 0.0f);
    clock.Advance(2000);
    EXPECT_FLOAT_EQ(DXUtil_Timer(TIMER_GETAPPTIME), 1.5f);
    DXUtil_Timer(TIMER_ADVANCE);
    EXPECT_FLOAT_EQ(DXUtil_Timer(TIMER_GETAPPTIME), 1.6f);
    EXPECT_FLOAT_EQ(DXUtil_Timer(TIMER_GETELAPSEDTIME), 0.1f);

    // Started again: the stopped span is not counted.
    DXUtil_Timer(TIMER_START);
    clock.Advance(500);
    EXPECT_FLOAT_EQ(DXUtil_Timer(TIMER_GETAPPTIME), 2.1f);
    EXPECT_FLOAT_EQ(DXUtil_Timer(TIMER_GETELAPSEDTIME), 0.5f);

    DXUtil_Timer(TIMER_RESET);
    clock.Advance(250);
    EXPECT_FLOAT_EQ(DXUtil_Timer(TIMER_GETAPPTIME), 0.25f);
    EXPECT_EQ(DXUtil_Timer(99), -1.0f);
}
}  // namespace
