#pragma once
// Conversions between "year-month-day hour:minute:second" texts and 32-bit time values
// (seconds since 1970), date parts and time differences. All in local time, daylight saving
// off; the current time is plat::Time().

#include <string>

#include "win32/types.h"

// The local time of the text "%d-%d-%d %d:%d:%d" (fields that cannot be read are 0); 0 for
// an empty text, -1 for a date outside 1970-01-01 00:00:00 UTC to 2038-01-19 03:14:07 UTC.
LONG StringToDatetime(const std::string& text);
// The same; 0 also for a null text.
LONG strTime2unix(const char* text);

// "year-month-day hour:minute:second" with only minute and second padded to two digits
// ("2021-1-7 9:05:03"); empty when the time cannot be converted.
std::string DatetimeToString(LONG time);
// "%Y-%m-%d %H:%M:%S" into the buffer, at most size - 1 characters and a NUL at size - 1.
// Writes nothing for a null buffer or a size below 1.
void unixTime2Str(DWORD time, char* buffer, int size);

// Local date and time-of-day parts (month 1-12, weekday 0 = Sunday); false for a time below 1.
bool GetUnixTime_Day(LONG time, int& year, int& month, int& weekday, int& day);
bool GetUnixTime_time(LONG time, int& hour, int& minute, int& second);
// The same parts of the current time; both return the current time.
DWORD GetNowTime_Day(int& year, int& month, int& weekday, int& day);
DWORD GetNowTime_time(int& hour, int& minute, int& second);

// Seconds between now and the time (or the text, read as strTime2unix reads it).
DWORD DiffNowTime_Unix(LONG time);
DWORD DiffNowTime_Unix(const char* text);
// Compares only the day of the month with today's: 1 when the time is earlier and its day
// differs, -1 when it is later and its day differs, else 0; -1000000 for a time below 1.
int DiffNowTime_Day_Unix(LONG time);
