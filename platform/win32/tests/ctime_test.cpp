#include "win32/ctime.h"

#include <gtest/gtest.h>

#include "win32/clock.h"

namespace
{
// 2021-12-31 16:30:00 UTC: already 2022-01-01 00:30:00, a Saturday, in the tests' zone (UTC+8).
constexpr int64_t kNewYear = 1640968200;

TEST(CTime, LocalPartsAndFormatUnderThePinnedZone)
{
    const CTime t(kNewYear);
    EXPECT_EQ(t.GetTime(), kNewYear);
    EXPECT_EQ(t.GetYear(), 2022);
    EXPECT_EQ(t.GetMonth(), 1);
    EXPECT_EQ(t.GetDay(), 1);
    EXPECT_EQ(t.GetHour(), 0);
    EXPECT_EQ(t.GetMinute(), 30);
    EXPECT_EQ(t.GetSecond(), 0);
    EXPECT_EQ(t.GetDayOfWeek(), 7);
    EXPECT_EQ(t.Format("%Y-%m-%d %H:%M:%S"), "2022-01-01 00:30:00");
    EXPECT_EQ(t.Format("%Y_%m_%d_"), "2022_01_01_");
    EXPECT_EQ(t.Format(""), "");

    EXPECT_EQ(CTime(2022, 1, 1, 0, 30, 0).GetTime(), kNewYear);
    EXPECT_EQ(CTime(-1).GetYear(), 0);
    EXPECT_EQ(CTime(-1).Format("%Y"), "");
}

TEST(CTime, CurrentTimeFollowsTheClockHookAndCompares)
{
    plat::TestClock clock;
    clock.SetTime(static_cast<time_t>(kNewYear));
    const CTime now = CTime::GetCurrentTime();
    EXPECT_EQ(now.GetTime(), kNewYear);
    clock.Advance(1000);
    const CTime later = CTime::GetCurrentTime();
    EXPECT_EQ(later.GetTime(), kNewYear + 1);
    EXPECT_LT(now, later);
    EXPECT_EQ(now, CTime(kNewYear));
    EXPECT_NE(now, later);
}
}  // namespace
