#include "win32/ctime.h"

#include <ctime>
#include <string>

#include "win32/clock.h"

namespace
{
enum Part
{
    kYear,
    kMonth,
    kDay,
    kHour,
    kMinute,
    kSecond,
    kDayOfWeek
};
}  // namespace

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int dst)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = dst;
    m_time = static_cast<int64_t>(std::mktime(&tm));
}

CTime CTime::GetCurrentTime()
{
    return CTime(static_cast<int64_t>(plat::Time()));
}

int CTime::Part(int which) const
{
    std::tm tm;
    if (!plat::LocalTime(static_cast<time_t>(m_time), &tm)) return 0;
    switch (which)
    {
        case kYear:
            return tm.tm_year + 1900;
        case kMonth:
            return tm.tm_mon + 1;
        case kDay:
            return tm.tm_mday;
        case kHour:
            return tm.tm_hour;
        case kMinute:
            return tm.tm_min;
        case kSecond:
            return tm.tm_sec;
        default:
            return tm.tm_wday + 1;
    }
}

int CTime::GetYear() const
{
    return Part(kYear);
}
int CTime::GetMonth() const
{
    return Part(kMonth);
}
int CTime::GetDay() const
{
    return Part(kDay);
}
int CTime::GetHour() const
{
    return Part(kHour);
}
int CTime::GetMinute() const
{
    return Part(kMinute);
}
int CTime::GetSecond() const
{
    return Part(kSecond);
}
int CTime::GetDayOfWeek() const
{
    return Part(kDayOfWeek);
}

std::string CTime::Format(const char* format) const
{
    std::tm tm;
    if (!format || !*format || !plat::LocalTime(static_cast<time_t>(m_time), &tm)) return {};
    std::string out(128, '\0');
    for (;;)
    {
        const size_t n = std::strftime(out.data(), out.size(), format, &tm);
        if (n > 0 || out.size() >= 65536)
        {
            out.resize(n);
            return out;
        }
        out.resize(out.size() * 4);
    }
}
