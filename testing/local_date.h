#pragma once
// Seconds since 1970 of a local date and time (the zone of the process, which tests pin).

#include <ctime>

namespace kvtest
{
inline time_t LocalDate(int year, int month, int day, int hour, int minute)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}
}  // namespace kvtest
