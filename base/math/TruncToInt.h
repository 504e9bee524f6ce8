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

// The 64-bit form: truncation toward zero, INT64_MIN where the value has no 64-bit form.
constexpr int64_t TruncToInt64(double value)
{
    // -2^63 is exact and in range; 2^63 is the first double above the range.
    if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0)) return INT64_MIN;
    return static_cast<int64_t>(value);
}
