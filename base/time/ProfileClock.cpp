#include "base/time/ProfileClock.h"

#include "win32/clock.h"

namespace profile_clock
{
int64_t Now()
{
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return count.QuadPart;
}

float Frequency()
{
    static const float frequency = []
    {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart > 0 ? static_cast<float>(f.QuadPart) : 1.0f;
    }();
    return frequency;
}

float Seconds(int64_t from, int64_t to)
{
    return static_cast<float>(to - from) / Frequency();
}
}  // namespace profile_clock
