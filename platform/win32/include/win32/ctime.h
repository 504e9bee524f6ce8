#pragma once
// CTime: a moment in seconds since 1970, read as local date and time.

#include <compare>
#include <cstdint>
#include <string>

#include "win32/types.h"

class CTime
{
public:
    CTime() = default;
    CTime(int64_t t) : m_time(t) {}
    // From a local date and time; dst -1 lets the library decide daylight saving.
    CTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);

    // Now, from plat::Time().
    static CTime GetCurrentTime();

    int64_t GetTime() const { return m_time; }

    // Local date parts; 0 when the time cannot be read as a date (before 1970).
    int GetYear() const;
    int GetMonth() const;  // 1 to 12
    int GetDay() const;    // 1 to 31
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 Sunday to 7 Saturday

    // strftime of the local time; empty when the time cannot be read as a date.
    std::string Format(const char* format) const;

    friend bool operator==(const CTime& a, const CTime& b) { return a.m_time == b.m_time; }
    friend auto operator<=>(const CTime& a, const CTime& b) { return a.m_time <=> b.m_time; }

private:
    int Part(int which) const;

    int64_t m_time = 0;
};
