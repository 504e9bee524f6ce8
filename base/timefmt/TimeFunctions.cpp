#include "base/timefmt/TimeFunctions.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>

#include "win32/clock.h"

namespace
{
// Reads a number as scanf's %d does (white space, a sign, digits), saturating far outside
// the int range instead of overflowing.
bool ReadNumber(const char*& p, int64_t& out)
{
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    const char* q = p;
    bool negative = false;
    if (*q == '+' || *q == '-') negative = *q++ == '-';
    if (!std::isdigit(static_cast<unsigned char>(*q))) return false;
    int64_t value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*q)); ++q)
    {
        if (value < (int64_t{1} << 40)) value = value * 10 + (*q - '0');
    }
    out = negative ? -value : value;
    p = q;
    return true;
}

// The six fields of "%d-%d-%d %d:%d:%d"; reading stops at the first mismatch.
void ReadDateTime(const char* text, int64_t (&fields)[6])
{
    static const char kSeparators[] = {'-', '-', ' ', ':', ':'};
    const char* p = text;
    for (int i = 0; i < 6; ++i)
    {
        if (!ReadNumber(p, fields[i])) return;
        if (i == 5) return;
        const char sep = kSeparators[i];
        if (sep == ' ')
        {
            while (std::isspace(static_cast<unsigned char>(*p))) ++p;
        }
        else if (*p++ != sep)
        {
            return;
        }
    }
}

bool FitsInt(int64_t v)
{
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

LONG TextToTime(const char* text)
{
    int64_t f[6] = {};
    ReadDateTime(text, f);
    const int64_t year = f[0] - 1900, month = f[1] - 1;
    if (!FitsInt(year) || !FitsInt(month) || !FitsInt(f[2]) || !FitsInt(f[3]) || !FitsInt(f[4]) || !FitsInt(f[5]))
        return -1;
    std::tm tm = {};
    tm.tm_year = static_cast<int>(year);
    tm.tm_mon = static_cast<int>(month);
    tm.tm_mday = static_cast<int>(f[2]);
    tm.tm_hour = static_cast<int>(f[3]);
    tm.tm_min = static_cast<int>(f[4]);
    tm.tm_sec = static_cast<int>(f[5]);
    tm.tm_isdst = 0;
    const time_t t = std::mktime(&tm);
    // A 32-bit time value: the years 1970 to 2038.
    if (t < 0 || t > std::numeric_limits<LONG>::max()) return -1;
    return static_cast<LONG>(t);
}

bool Local(time_t time, std::tm& out)
{
    return plat::LocalTime(time, &out) != nullptr;
}
}  // namespace

LONG StringToDatetime(const std::string& text)
{
    if (text.empty()) return 0;
    return TextToTime(text.c_str());
}

LONG strTime2unix(const char* text)
{
    if (!text || !*text) return 0;
    return TextToTime(text);
}

std::string DatetimeToString(LONG time)
{
    std::tm tm;
    if (!Local(time, tm)) return {};
    char text[64];
    std::snprintf(text, sizeof text, "%d-%d-%d %d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                  tm.tm_min, tm.tm_sec);
    return text;
}

void unixTime2Str(DWORD time, char* buffer, int size)
{
    if (!buffer || size < 1) return;
    char text[64] = {};
    std::tm tm;
    if (Local(static_cast<time_t>(time), tm)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    int i = 0;
    for (; i < size - 1 && text[i]; ++i) buffer[i] = text[i];
    buffer[i] = '\0';
    buffer[size - 1] = '\0';
}

bool GetUnixTime_Day(LONG time, int& year, int& month, int& weekday, int& day)
{
    std::tm tm;
    if (time < 1 || !Local(time, tm)) return false;
    year = tm.tm_year + 1900;
    month = tm.tm_mon + 1;
    weekday = tm.tm_wday;
    day = tm.tm_mday;
    return true;
}

bool GetUnixTime_time(LONG time, int& hour, int& minute, int& second)
{
    std::tm tm;
    if (time < 1 || !Local(time, tm)) return false;
    hour = tm.tm_hour;
    minute = tm.tm_min;
    second = tm.tm_sec;
    return true;
}

DWORD GetNowTime_Day(int& year, int& month, int& weekday, int& day)
{
    const time_t now = plat::Time();
    std::tm tm;
    if (Local(now, tm))
    {
        year = tm.tm_year + 1900;
        month = tm.tm_mon + 1;
        weekday = tm.tm_wday;
        day = tm.tm_mday;
    }
    return static_cast<DWORD>(now);
}

DWORD GetNowTime_time(int& hour, int& minute, int& second)
{
    const time_t now = plat::Time();
    std::tm tm;
    if (Local(now, tm))
    {
        hour = tm.tm_hour;
        minute = tm.tm_min;
        second = tm.tm_sec;
    }
    return static_cast<DWORD>(now);
}

DWORD DiffNowTime_Unix(LONG time)
{
    const int64_t diff = static_cast<int64_t>(plat::Time()) - time;
    return static_cast<DWORD>(diff < 0 ? -diff : diff);
}

DWORD DiffNowTime_Unix(const char* text)
{
    return DiffNowTime_Unix(strTime2unix(text));
}

int DiffNowTime_Day_Unix(LONG time)
{
    constexpr int kBadTime = -1000000;
    const time_t now = plat::Time();
    std::tm then, today;
    if (time < 1 || !Local(time, then) || !Local(now, today)) return kBadTime;
    if (then.tm_mday == today.tm_mday) return 0;
    if (time < now) return 1;
    if (time > now) return -1;
    return 0;
}
