#pragma once
// Placing draws of the Windows run-time generator of this thread: SeedNextRand makes the
// next draw `r`, SeedNextDraws places two draws, DrawFor finds the draw that makes RandomInRange (lo, hi) give `v`.

#include <cstdint>

#include "win32/crt.h"

namespace kvtest
{
inline void SeedNextRand(int r)
{
    // state' = state * 214013 + 2531011; draw = (state' >> 16) & 0x7FFF.
    uint32_t inverse = 214013u;  // Newton's iteration for the inverse modulo 2^32
    for (int i = 0; i < 5; ++i) inverse *= 2u - 214013u * inverse;
    const uint32_t next = static_cast<uint32_t>(r) << 16;
    msvc_srand((next - 2531011u) * inverse);
}

// Places the next two draws so that RandomInRange (lo1, hi1) gives v1 and then
// RandomInRange (lo2, hi2) gives v2; false when no state of the generator does.
inline bool SeedNextDraws(int lo1, int hi1, int v1, int lo2, int hi2, int v2)
{
    const auto maps = [](int r, int lo, int hi, int v)
    { return lo + static_cast<int>(r * static_cast<double>(hi - lo + 1) / 32767) == v; };
    uint32_t inverse = 214013u;
    for (int i = 0; i < 5; ++i) inverse *= 2u - 214013u * inverse;
    for (uint32_t r1 = 0; r1 < 32767u; ++r1)
    {
        if (!maps(static_cast<int>(r1), lo1, hi1, v1)) continue;
        for (uint32_t rest = 0; rest < 0x20000u; ++rest)
        {
            const uint32_t state = ((rest & 0x10000u) << 15) | (r1 << 16) | (rest & 0xFFFFu);
            const uint32_t next = state * 214013u + 2531011u;
            if (!maps(static_cast<int>((next >> 16) & 0x7FFFu), lo2, hi2, v2)) continue;
            msvc_srand((state - 2531011u) * inverse);
            return true;
        }
    }
    return false;
}

// The smallest draw r for which lo + trunc(r x (hi - lo + 1) / 32767) is v; -1 when none.
inline int DrawFor(int lo, int hi, int v)
{
    for (int r = 0; r <= 32767; ++r)
        if (lo + static_cast<int>(r * static_cast<double>(hi - lo + 1) / 32767) == v) return r;
    return -1;
}
}  // namespace kvtest
