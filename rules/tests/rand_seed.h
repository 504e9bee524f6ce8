#pragma once
// Seeds the Windows run-time generator of this thread so that its next draw is `r`.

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
}  // namespace kvtest
