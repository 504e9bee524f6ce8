#pragma once
// Clocks: the millisecond tick counters, the performance counter, wall-clock time and dates.
//
// GetTickCount and timeGetTime are 32-bit millisecond counters over the monotonic clock and
// wrap after 49.7 days as on Windows; compare them by unsigned difference (now - then). Like
// the Windows tick, GetTickCount and GetTickCount64 step with the system timer (a few
// milliseconds); timeGetTime and the performance counter have the fine resolution.
//
// Game code reads the wall clock through plat::Time() and turns it into a date with
// plat::LocalTime(), never through ::time, ::localtime or _time64, so that tests can move
// the date the game sees (day changes, daily log files) with the hooks below.

#include <ctime>

#include "win32/types.h"

union LARGE_INTEGER
{
    struct
    {
        DWORD LowPart;
        LONG HighPart;
    };
    struct
    {
        DWORD LowPart;
        LONG HighPart;
    } u;
    LONGLONG QuadPart;
};

union ULARGE_INTEGER
{
    struct
    {
        DWORD LowPart;
        DWORD HighPart;
    };
    struct
    {
        DWORD LowPart;
        DWORD HighPart;
    } u;
    ULONGLONG QuadPart;
};

static_assert(sizeof(LARGE_INTEGER) == 8 && sizeof(ULARGE_INTEGER) == 8);

DWORD GetTickCount();
ULONGLONG GetTickCount64();
DWORD timeGetTime();

// Counts at 10 MHz.
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);

// Sleeps the calling thread. While the test clock is frozen it moves the clock forward by
// `ms` instead and only yields, so code that sleeps in a loop runs at once under a test.
void Sleep(DWORD ms);

// Current local and UTC date and time, from the same wall clock as plat::Time().
void GetLocalTime(SYSTEMTIME* out);
void GetSystemTime(SYSTEMTIME* out);

namespace plat
{
// Seconds since 1970-01-01 UTC, as the game sees them (the hookable stand-in for ::time).
time_t Time();

// Local date and time of `t` into `out`; returns `out`, or null for a time before 1970 or
// after the year 3000, as the Windows run-time library refuses them.
std::tm* LocalTime(time_t t, std::tm* out);

// Test hooks. They act on the whole process.
//
// SetClockOffset: milliseconds added to the monotonic clock behind GetTickCount, timeGetTime,
// GetTickCount64 and QueryPerformanceCounter. SetTickCount moves that offset so that
// GetTickCount64 reads `ms` now.
void SetClockOffset(int64_t ms);
void SetTickCount(uint64_t ms);

// FreezeClock stops both the monotonic and the wall clock at their current readings;
// AdvanceClock moves both forward (frozen or not); ThawClock lets them run on from where
// they stand.
void FreezeClock();
void AdvanceClock(uint64_t ms);
void ThawClock();
bool IsClockFrozen();

// Moves the wall clock behind plat::Time, GetLocalTime and GetSystemTime so that it reads
// `t` (seconds since 1970) now.
void SetTime(time_t t);

// Undoes every hook: real clocks again.
void ResetClock();

// The processor's time-stamp ticks across one second (x86-64's time-stamp counter, elsewhere
// a nanosecond steady clock). The second is waited once per run, on the real monotonic clock
// so that a frozen test clock cannot stall it; later calls return the cached count.
uint64_t MeasureCpuTicks();
// Test hook: the count MeasureCpuTicks returns; 0 measures again on the next call.
void SetCpuTicksForTest(uint64_t ticks);

// A frozen clock for one test: freezes on construction, resets every hook when it ends.
class TestClock
{
public:
    TestClock() { FreezeClock(); }
    ~TestClock() { ResetClock(); }
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    void Advance(uint64_t ms) { AdvanceClock(ms); }
    void SetTickCount(uint64_t ms) { plat::SetTickCount(ms); }
    void SetTime(time_t t) { plat::SetTime(t); }
};
}  // namespace plat
