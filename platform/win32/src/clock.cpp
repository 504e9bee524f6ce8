#include "win32/clock.h"

#include <time.h>

#include <atomic>
#include <cerrno>
#include <thread>

#if defined(__x86_64__)
#include <x86intrin.h>
#endif

namespace
{
constexpr uint64_t kNsPerMs = 1000000;
constexpr int64_t kNsPerSecond = 1000000000;
constexpr int64_t kPerformanceFrequency = 10000000;  // 100 ns steps

// Hook state; all zero means the real clocks.
std::atomic<uint64_t> g_tickOffsetNs{0};
std::atomic<int64_t> g_wallOffsetNs{0};
std::atomic<bool> g_frozen{false};
std::atomic<uint64_t> g_frozenMonoNs{0};
std::atomic<int64_t> g_frozenWallNs{0};

int64_t ReadNs(clockid_t id)
{
    struct timespec ts;
    ::clock_gettime(id, &ts);
    return static_cast<int64_t>(ts.tv_sec) * kNsPerSecond + ts.tv_nsec;
}

uint64_t RawMonoNs()
{
    return static_cast<uint64_t>(ReadNs(CLOCK_MONOTONIC));
}
// The millisecond ticks step with the system timer, as on Windows (10-16 ms there, a few ms
// here); the coarse clock reads several times faster than the fine one.
uint64_t RawTickNs()
{
    return static_cast<uint64_t>(ReadNs(CLOCK_MONOTONIC_COARSE));
}
int64_t RawWallNs()
{
    return ReadNs(CLOCK_REALTIME);
}

uint64_t BaseMonoNs()
{
    return g_frozen.load() ? g_frozenMonoNs.load() : RawMonoNs();
}
uint64_t BaseTickNs()
{
    return g_frozen.load() ? g_frozenMonoNs.load() : RawTickNs();
}
int64_t BaseWallNs()
{
    return g_frozen.load() ? g_frozenWallNs.load() : RawWallNs();
}

uint64_t MonoNs()
{
    return BaseMonoNs() + g_tickOffsetNs.load();
}
uint64_t TickNs()
{
    return BaseTickNs() + g_tickOffsetNs.load();
}
int64_t WallNs()
{
    return BaseWallNs() + g_wallOffsetNs.load();
}

void FillSystemTime(const std::tm& tm, int64_t ms, SYSTEMTIME* out)
{
    out->wYear = static_cast<WORD>(tm.tm_year + 1900);
    out->wMonth = static_cast<WORD>(tm.tm_mon + 1);
    out->wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    out->wDay = static_cast<WORD>(tm.tm_mday);
    out->wHour = static_cast<WORD>(tm.tm_hour);
    out->wMinute = static_cast<WORD>(tm.tm_min);
    out->wSecond = static_cast<WORD>(tm.tm_sec);
    out->wMilliseconds = static_cast<WORD>(ms);
}

// Splits the wall clock into whole seconds and milliseconds, rounding toward the past.
void WallNow(time_t& seconds, int64_t& ms)
{
    const int64_t ns = WallNs();
    int64_t s = ns / kNsPerSecond;
    int64_t rest = ns % kNsPerSecond;
    if (rest < 0)
    {
        --s;
        rest += kNsPerSecond;
    }
    seconds = static_cast<time_t>(s);
    ms = rest / 1000000;
}
}  // namespace

ULONGLONG GetTickCount64()
{
    return TickNs() / kNsPerMs;
}
DWORD GetTickCount()
{
    return static_cast<DWORD>(GetTickCount64());
}
DWORD timeGetTime()
{
    return static_cast<DWORD>(MonoNs() / kNsPerMs);
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count)
{
    if (!count) return FALSE;
    count->QuadPart = static_cast<LONGLONG>(MonoNs() / (kNsPerSecond / kPerformanceFrequency));
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    if (!frequency) return FALSE;
    frequency->QuadPart = kPerformanceFrequency;
    return TRUE;
}

void Sleep(DWORD ms)
{
    if (g_frozen.load())
    {
        plat::AdvanceClock(ms);
        std::this_thread::yield();
        return;
    }
    struct timespec left = {static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000};
    while (::nanosleep(&left, &left) != 0 && errno == EINTR)
    {
    }
}

void GetLocalTime(SYSTEMTIME* out)
{
    if (!out) return;
    time_t s;
    int64_t ms;
    WallNow(s, ms);
    std::tm tm{};
    ::localtime_r(&s, &tm);
    FillSystemTime(tm, ms, out);
}

void GetSystemTime(SYSTEMTIME* out)
{
    if (!out) return;
    time_t s;
    int64_t ms;
    WallNow(s, ms);
    std::tm tm{};
    ::gmtime_r(&s, &tm);
    FillSystemTime(tm, ms, out);
}

namespace plat
{
time_t Time()
{
    time_t s;
    int64_t ms;
    WallNow(s, ms);
    return s;
}

std::tm* LocalTime(time_t t, std::tm* out)
{
    constexpr time_t kLast = 32535215999;  // 3000-12-31 23:59:59 UTC
    if (!out || t < 0 || t > kLast) return nullptr;
    return ::localtime_r(&t, out);
}

void SetClockOffset(int64_t ms)
{
    g_tickOffsetNs.store(static_cast<uint64_t>(ms) * kNsPerMs);
}

void SetTickCount(uint64_t ms)
{
    g_tickOffsetNs.store(ms * kNsPerMs - BaseTickNs());
}

void FreezeClock()
{
    if (g_frozen.load()) return;
    g_frozenMonoNs.store(RawMonoNs());
    g_frozenWallNs.store(RawWallNs());
    g_frozen.store(true);
}

void AdvanceClock(uint64_t ms)
{
    g_tickOffsetNs.fetch_add(ms * kNsPerMs);
    g_wallOffsetNs.fetch_add(static_cast<int64_t>(ms * kNsPerMs));
}

void ThawClock()
{
    if (!g_frozen.load()) return;
    // Measured on the tick's clock so the ticks run on from where they stood (the fine
    // performance counter then reads at most one timer step ahead).
    const uint64_t mono = RawTickNs();
    const int64_t wall = RawWallNs();
    g_tickOffsetNs.fetch_add(g_frozenMonoNs.load() - mono);
    g_wallOffsetNs.fetch_add(g_frozenWallNs.load() - wall);
    g_frozen.store(false);
}

bool IsClockFrozen()
{
    return g_frozen.load();
}

void SetTime(time_t t)
{
    g_wallOffsetNs.store(static_cast<int64_t>(t) * kNsPerSecond - BaseWallNs());
}

void ResetClock()
{
    g_frozen.store(false);
    g_tickOffsetNs.store(0);
    g_wallOffsetNs.store(0);
}

namespace
{
std::atomic<uint64_t> g_cpuTicks{0};

uint64_t ReadCpuStamp()
{
#if defined(__x86_64__)
    return __rdtsc();
#else
    return static_cast<uint64_t>(ReadNs(CLOCK_MONOTONIC));
#endif
}
}  // namespace

uint64_t MeasureCpuTicks()
{
    if (const uint64_t cached = g_cpuTicks.load()) return cached;
    const int64_t start = ReadNs(CLOCK_MONOTONIC);
    const uint64_t first = ReadCpuStamp();
    while (ReadNs(CLOCK_MONOTONIC) - start < kNsPerSecond)
    {
    }
    const uint64_t ticks = ReadCpuStamp() - first;
    g_cpuTicks.store(ticks ? ticks : 1);
    return g_cpuTicks.load();
}

void SetCpuTicksForTest(uint64_t ticks)
{
    g_cpuTicks.store(ticks);
}
}  // namespace plat
