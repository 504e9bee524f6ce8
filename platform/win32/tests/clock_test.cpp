#include "win32/clock.h"

#include <gtest/gtest.h>

namespace
{
// 2021-01-07 01:05:03 UTC, a Thursday: 09:05:03 in the tests' zone (UTC+8).
constexpr time_t kThursday = 1609981503;

TEST(Clock, TickDifferencesStayRightAcrossTheWrap)
{
    plat::TestClock clock;
    plat::SetClockOffset(0);
    const uint64_t base = GetTickCount64();
    plat::SetClockOffset(static_cast<int64_t>(0xFFFFFFF0u) - static_cast<int64_t>(base));
    const DWORD start = GetTickCount();
    EXPECT_EQ(start, 0xFFFFFFF0u);
    EXPECT_EQ(timeGetTime(), 0xFFFFFFF0u);

    clock.Advance(0x25);
    EXPECT_EQ(GetTickCount(), 0x15u);
    EXPECT_EQ(timeGetTime(), 0x15u);
    EXPECT_EQ(GetTickCount() - start, 0x25u);
    EXPECT_EQ(GetTickCount64(), 0x100000015u);
}

TEST(Clock, OffsetMovesTheRunningClock)
{
    plat::ResetClock();
    const uint64_t before = GetTickCount64();
    plat::SetClockOffset(5000000);
    const uint64_t after = GetTickCount64();
    plat::ResetClock();
    EXPECT_GE(after, before + 5000000);
    EXPECT_LT(after, before + 5000000 + 1000);
}

TEST(Clock, FrozenClockMovesOnlyWhenAdvancedOrSlept)
{
    plat::TestClock clock;
    clock.SetTickCount(1000);
    LARGE_INTEGER freq, q0, q1;
    ASSERT_TRUE(QueryPerformanceFrequency(&freq));
    ASSERT_TRUE(QueryPerformanceCounter(&q0));
    EXPECT_EQ(freq.QuadPart, 10000000);
    EXPECT_EQ(GetTickCount(), 1000u);
    EXPECT_EQ(GetTickCount(), 1000u);

    clock.Advance(1500);
    Sleep(250);  // moves the frozen clock instead of sleeping
    ASSERT_TRUE(QueryPerformanceCounter(&q1));
    EXPECT_EQ(GetTickCount(), 2750u);
    EXPECT_EQ(q1.QuadPart - q0.QuadPart, 17500000);
    EXPECT_EQ(q1.LowPart, static_cast<DWORD>(q1.QuadPart));
    EXPECT_EQ(q1.u.HighPart, static_cast<LONG>(q1.QuadPart >> 32));

    // Thawed, it runs on from where it stood.
    plat::ThawClock();
    EXPECT_FALSE(plat::IsClockFrozen());
    const DWORD now = GetTickCount();
    EXPECT_GE(now, 2750u);
    EXPECT_LT(now, 3750u);
}

// The ticks step with the system timer while the performance counter is fine: a tick set on
// the running clock reads as set, and a thaw never moves the ticks back.
TEST(Clock, RunningTicksReadAsSetAndNeverGoBackAcrossAThaw)
{
    plat::ResetClock();
    plat::SetTickCount(5000000);
    const uint64_t set = GetTickCount64();
    EXPECT_GE(set, 5000000u);
    EXPECT_LT(set, 5000000u + 1000);
    for (int i = 0; i < 200; ++i)
    {
        LARGE_INTEGER q0, q1;
        plat::FreezeClock();
        const uint64_t frozen = GetTickCount64();
        ASSERT_TRUE(QueryPerformanceCounter(&q0));
        plat::ThawClock();
        ASSERT_TRUE(QueryPerformanceCounter(&q1));
        ASSERT_GE(GetTickCount64(), frozen) << i;
        ASSERT_GE(timeGetTime(), static_cast<DWORD>(frozen)) << i;
        ASSERT_GE(q1.QuadPart, q0.QuadPart) << i;
    }
    plat::ResetClock();
}

TEST(Clock, WallClockHookMovesTimeAndLocalDates)
{
    plat::TestClock clock;
    clock.SetTime(kThursday);
    EXPECT_EQ(plat::Time(), kThursday);

    SYSTEMTIME local, utc;
    GetLocalTime(&local);
    GetSystemTime(&utc);
    EXPECT_EQ(local.wYear, 2021);
    EXPECT_EQ(local.wMonth, 1);
    EXPECT_EQ(local.wDay, 7);
    EXPECT_EQ(local.wDayOfWeek, 4);
    EXPECT_EQ(local.wHour, 9);
    EXPECT_EQ(local.wMinute, 5);
    EXPECT_EQ(local.wSecond, 3);
    EXPECT_EQ(local.wMilliseconds, 0);
    EXPECT_EQ(utc.wHour, 1);
    EXPECT_EQ(utc.wDay, 7);

    // Sixteen hours and 250 ms later the local date has turned.
    clock.Advance(16 * 3600 * 1000 + 250);
    EXPECT_EQ(plat::Time(), kThursday + 16 * 3600);
    GetLocalTime(&local);
    EXPECT_EQ(local.wDay, 8);
    EXPECT_EQ(local.wHour, 1);
    EXPECT_EQ(local.wMilliseconds, 250);

    std::tm tm;
    ASSERT_NE(plat::LocalTime(kThursday, &tm), nullptr);
    EXPECT_EQ(tm.tm_hour, 9);
    EXPECT_EQ(plat::LocalTime(-1, &tm), nullptr);
    EXPECT_EQ(plat::LocalTime(32535216000, &tm), nullptr);
}
}  // namespace

// The count is kept once known: the one-second measurement does not repeat.
TEST(Clock, CpuTicksAreCached)
{
    plat::SetCpuTicksForTest(2800000000u);
    EXPECT_EQ(2800000000u, plat::MeasureCpuTicks());
    EXPECT_EQ(2800000000u, plat::MeasureCpuTicks());
    plat::SetCpuTicksForTest(0);
}
