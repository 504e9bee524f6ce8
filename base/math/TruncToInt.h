#pragma once
// The one float-to-int conversion for values that may be NaN or out of the int range
// (attributes, table cells, formulas): truncation toward zero, and INT32_MIN where the
// value has no int form, as the x86 conversion instruction gives it. A plain cast would be
// undefined there.

#include <cstdint>

constexpr int32_t TruncToInt32(double value)
{
    // Both bounds are exact doubles; NaN fails both comparisons.
    if (!(value > -2147483649.0 && value < 2147483648.0)) return INT32_MIN;
    return static_cast<int32_t>(value);
}
