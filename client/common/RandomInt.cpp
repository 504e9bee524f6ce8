#include "client/common/RandomInt.h"

#include <cstdint>

#include "win32/crt.h"

int RandomInt(int a, int b)
{
    const int64_t lo = a < b ? a : b;
    const int64_t hi = a < b ? b : a;
    const int64_t value = lo + static_cast<int64_t>(msvc_rand()) * (hi - lo + 1) / 32767;
    return static_cast<int>(value > hi ? lo : value);
}
