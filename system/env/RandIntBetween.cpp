#include "system/env/RandIntBetween.h"

#include <cstdint>
#include <utility>

#include "win32/crt.h"

int RandIntBetween(int a, int b)
{
    if (a > b) std::swap(a, b);
    const int64_t span = static_cast<int64_t>(b) - a + 1;
    const int64_t value =
        a + static_cast<int64_t>(static_cast<double>(msvc_rand()) * static_cast<double>(span) / 32767.0);
    return value > b ? a : static_cast<int>(value);
}
