#pragma once
// Placing draws of the Windows run-time generator of this thread: SeedNextRand makes the
// next draw `r`, DrawFor finds the draw that makes RandomInRange (lo, hi) give `v`.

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

// The smallest draw r for which lo + trunc(r x (hi - lo + 1) / 32767) is v; -1 when none.
inline int DrawFor(int lo, int hi, int v)
{
    for (int r = 0; r <= 32767; ++r)
        if (lo + static_cast<int>(r * static_cast<double>(hi - lo + 1) / 32767) == v) return r;
    return -1;
}
}  // namespace kvtest
