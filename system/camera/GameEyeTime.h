#pragma once
// The camera's time: now is the game clock's application time (0 without a clock), the
// elapsed time that of the clock's display frame (the largest float without a clock, so that
// every glide ends at once).

#include "base/time/GameClock.h"
#include "system/core/MathFunctions.h"

inline float GameEyeNow()
{
    const CGameClock* clock = CGameClock::GetClock();
    return clock ? clock->GetAppTime() : 0.0f;
}

inline float GameEyeElapsed()
{
    return GetClockDisplayElapsedTime();
}
