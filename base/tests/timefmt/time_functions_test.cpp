// Local time is China Standard Time (TZ=CST-8) in these tests.
#include "base/timefmt/TimeFunctions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/timefmt/StringFunctions.h"
#include "base/timefmt/UpdatePropTable.h"
#include "win32/clock.h"

namespace
{
constexpr LONG kJan7 = 1609948800;                            // 2021-01-07 00:00:00, a Thursday
constexpr LONG kJan7Morning = kJan7 + 9 * 3600 + 5 * 60 + 3;  // 09:05:03
constexpr LONG kNoon = kJan7 + 12 * 3600;
}  // namespace

TEST(TimeFunctions, TextToTime)
{
    const struct
    {
        const char* text;
        LONG time;
    } cases[] = {
        {"2021-01-07", kJan7},
        {"2021-1-7 9:05:03", kJan7Morning},
        {"2021-01-07 09:05", kJan7Morning - 3},
        {" 2021-01-07   9:5:3", kJan7Morning},
        {"2021-01-06 24:00:00", kJan7},  // fields out of range carry over
        {"2038-01-19 11:14:07", 2147483647},
        {"2038-01-19 11:14:08", -1},  // beyond a 32-bit time
        {"1970-01-01 07:59:59", -1},  // before 1970 in UTC
        {"abc", -1},
        {"99999999999999999999-1-1", -1},
        {"-99999999999999999999-1-1", -1},
        {"", 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(StringToDatetime(c.text), c.time) << c.text;
        EXPECT_EQ(strTime2unix(c.text), c.time) << c.text;
    }
    EXPECT_EQ(strTime2unix(nullptr), 0);
}

TEST(TimeFunctions, TimeToText)
{
    EXPECT_EQ(DatetimeToString(kJan7Morning), "2021-1-7 9:05:03");
    EXPECT_EQ(DatetimeToString(kJan7 - 1), "2021-1-6 23:59:59");
    EXPECT_EQ(DatetimeToString(-1), "");

    const struct
    {
        int size;
        const char* text;  // what the buffer then starts with; null: untouched
    } cases[] = {
        {32, "2021-01-07 09:05:03"},
        {20, "2021-01-07 09:05:03"},
        {11, "2021-01-07"},
        {1, ""},
        {0, nullptr},
        {-3, nullptr},
    };
    for (const auto& c : cases)
    {
        char buffer[40];
        std::memset(buffer, '#', sizeof buffer);
        unixTime2Str(kJan7Morning, buffer, c.size);
        if (c.text)
        {
            EXPECT_STREQ(buffer, c.text) << c.size;
            EXPECT_EQ(buffer[c.size], '#') << c.size;  // nothing written past the size
        }
        else
        {
            EXPECT_EQ(buffer[0], '#') << c.size;
        }
    }
    unixTime2Str(kJan7Morning, nullptr, 8);
}

TEST(TimeFunctions, DateParts)
{
    int year = 0, month = 0, weekday = 0, day = 0, hour = 0, minute = 0, second = 0;
    EXPECT_FALSE(GetUnixTime_Day(0, year, month, weekday, day));
    EXPECT_FALSE(GetUnixTime_time(-5, hour, minute, second));
    ASSERT_TRUE(GetUnixTime_Day(kJan7Morning, year, month, weekday, day));
    EXPECT_EQ((std::to_string(year) + "/" + std::to_string(month) + "/" + std::to_string(day)), "2021/1/7");
    EXPECT_EQ(weekday, 4);
    ASSERT_TRUE(GetUnixTime_time(kJan7Morning, hour, minute, second));
    EXPECT_EQ(hour * 10000 + minute * 100 + second, 90503);

    plat::TestClock clock;
    clock.SetTime(kJan7Morning);
    year = month = weekday = day = hour = minute = second = 0;
    EXPECT_EQ(GetNowTime_Day(year, month, weekday, day), static_cast<DWORD>(kJan7Morning));
    EXPECT_EQ(year * 10000 + month * 100 + day, 20210107);
    EXPECT_EQ(weekday, 4);
    EXPECT_EQ(GetNowTime_time(hour, minute, second), static_cast<DWORD>(kJan7Morning));
    EXPECT_EQ(hour * 10000 + minute * 100 + second, 90503);
}

TEST(TimeFunctions, DifferencesFromNow)
{
    plat::TestClock clock;
    clock.SetTime(kNoon);
    EXPECT_EQ(DiffNowTime_Unix(kNoon - 100), 100u);
    EXPECT_EQ(DiffNowTime_Unix(kNoon + 100), 100u);
    EXPECT_EQ(DiffNowTime_Unix("2021-01-07 12:01:00"), 60u);

    const struct
    {
        LONG time;
        int result;
    } cases[] = {
        {0, -1000000},       {-7, -1000000}, {kNoon - 3600, 0},  // earlier the same day
        {kNoon + 3600, 0},                                       // later the same day
        {kNoon - 86400, 1},                                      // yesterday
        {kNoon + 86400, -1},                                     // tomorrow
        {1607313600, 0},                                         // a month earlier on the same day number
    };
    for (const auto& c : cases) EXPECT_EQ(DiffNowTime_Day_Unix(c.time), c.result) << c.time;
}

TEST(StringFunctions, DigitsAndBoundedCopy)
{
    const struct
    {
        const char* text;
        int number;
    } digits[] = {{"", 0}, {"0123", 1}, {"12a", 0}, {"-1", 0}, {" 1", 0}, {nullptr, 1}};
    for (const auto& d : digits) EXPECT_EQ(isNumber(d.text), d.number) << (d.text ? d.text : "(null)");

    const struct
    {
        unsigned size;
        const char* source;
        const char* result;  // null: nothing written
    } copies[] = {
        {4, "abcdef", "abc"}, {10, "abc", "abc"}, {4, "abc", "abc"},
        {1, "abc", ""},       {3, nullptr, ""},   {0, "abc", nullptr},
    };
    for (const auto& c : copies)
    {
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(strcpy_safe_p1(buffer, c.size, c.source), buffer);
        if (c.result)
        {
            EXPECT_STREQ(buffer, c.result) << c.size;
            EXPECT_EQ(buffer[c.size], '#') << c.size;
        }
        else
        {
            EXPECT_EQ(buffer[0], '#') << c.size;
        }
    }
    EXPECT_EQ(strcpy_safe_p1(nullptr, 4, "abc"), nullptr);
}

TEST(UpdatePropTable, PropertiesSentToTheUnitsAround)
{
    const int shared[] = {1,   3,   7,   8,   10,  18,  20,  22,  26,  34,  39,  44, 47,
                          102, 103, 117, 118, 134, 137, 150, 151, 157, 168, 173, 176};
    const int own[] = {-1, 0,   2,   4,   6,   9,   19,  21,  27,  33,  35,  38,  40, 43,
                       48, 101, 104, 116, 119, 133, 138, 149, 152, 156, 169, 172, 177};
    for (int id : shared) EXPECT_EQ(NUPL_IsNeedUpdatePropToOther(id), 1) << id;
    for (int id : own) EXPECT_EQ(NUPL_IsNeedUpdatePropToOther(id), 0) << id;
}
