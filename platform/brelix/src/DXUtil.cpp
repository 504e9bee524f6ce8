#include "brelix/DXUtil.h"

#include <cstdint>
#include <mutex>

#include "win32/clock.h"

namespace
{
struct TimerState
{
    bool started = false;
    bool stopped = false;
    int64_t frequency = 1;
    int64_t base = 0;         // counter value at the last reset, moved on by stopped spans
    int64_t lastElapsed = 0;  // counter value at the previous elapsed-time reading
    int64_t stopTime = 0;     // held counter value while stopped
};

std::mutex g_lock;
TimerState g_timer;

int64_t Counter()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}
}  // namespace

float DXUtil_Timer(int command)
{
    std::lock_guard<std::mutex> guard(g_lock);
    TimerState& t = g_timer;
    if (!t.started)
    {
        LARGE_INTEGER freq;
        QueryPerformanceFrequency(&freq);
        t.frequency = freq.QuadPart > 0 ? freq.QuadPart : 1;
        t.base = t.lastElapsed = Counter();
        t.started = true;
    }
    const int64_t counter = Counter();
    const int64_t now = t.stopped ? t.stopTime : counter;
    const double perSecond = static_cast<double>(t.frequency);

    switch (command)
    {
        case TIMER_RESET:
            t.base = now;
            t.lastElapsed = now;
            return 0.0f;
        case TIMER_START:
            if (t.stopped)
            {
                t.base += counter - t.stopTime;
                t.lastElapsed = counter;
                t.stopped = false;
            }
            return 0.0f;
        case TIMER_STOP:
            if (!t.stopped)
            {
                t.stopTime = counter;
                t.lastElapsed = counter;
                t.stopped = true;
            }
            return 0.0f;
        case TIMER_ADVANCE:
            if (t.stopped) t.stopTime += t.frequency / 10;
            return 0.0f;
        case TIMER_GETABSOLUTETIME:
            return static_cast<float>(static_cast<double>(now) / perSecond);
        case TIMER_GETAPPTIME:
            return static_cast<float>(static_cast<double>(now - t.base) / perSecond);
        case TIMER_GETELAPSEDTIME:
        {
            const double elapsed = static_cast<double>(now - t.lastElapsed) / perSecond;
            t.lastElapsed = now;
            return static_cast<float>(elapsed);
        }
        default:
            return -1.0f;
    }
}
