#pragma once
// Conversions of stored cell values between the column types. Floats convert to integers by
// truncation toward zero; NaN and values outside the target's range give what the x86
// conversion instruction gives there (the lowest value of the signed type), never undefined
// behaviour.

#include <cmath>
#include <cstdint>
#include <type_traits>

namespace fsdconv
{
inline int64_t TruncToInt64(float v)
{
    if (!(v >= -9223372036854775808.0f && v < 9223372036854775808.0f)) return INT64_MIN;
    return static_cast<int64_t>(v);
}

inline int32_t TruncToInt32(float v)
{
    if (!(v > -2147483649.0f && v < 2147483648.0f)) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// Through the 64-bit conversion and its low half, as the 32-bit runtime converts.
inline uint32_t TruncToUInt32(float v)
{
    return static_cast<uint32_t>(TruncToInt64(v));
}

inline uint64_t TruncToUInt64(float v)
{
    if (v >= 9223372036854775808.0f && v < 18446744073709551616.0f) return static_cast<uint64_t>(v);
    return static_cast<uint64_t>(TruncToInt64(v));
}

// A stored value of type From as type To.
template <class To, class From>
To Convert(From v)
{
    if constexpr (std::is_same_v<From, float>)
    {
        if constexpr (std::is_same_v<To, float>)
            return v;
        else if constexpr (std::is_same_v<To, int32_t>)
            return TruncToInt32(v);
        else if constexpr (std::is_same_v<To, uint32_t>)
            return TruncToUInt32(v);
        else if constexpr (std::is_same_v<To, int64_t>)
            return TruncToInt64(v);
        else
            return TruncToUInt64(v);
    }
    else
    {
        // Integers: widening keeps the source's sign, narrowing keeps the low bits.
        return static_cast<To>(v);
    }
}
}  // namespace fsdconv
