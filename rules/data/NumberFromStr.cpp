#include "rules/data/NumberFromStr.h"

#include <cfloat>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace
{
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The usable length: up to `length` and never past the first zero byte.
int TextLength(const char* text, int length)
{
    if (!text || length <= 0) return 0;
    const void* nul = std::memchr(text, 0, static_cast<size_t>(length));
    return nul ? static_cast<int>(static_cast<const char*>(nul) - text) : length;
}

float ToFloat(double value)
{
    if (value > FLT_MAX) return FLT_MAX;
    if (value < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(value);
}
}  // namespace

int KV_GetIntFromStr(const char* text, int length, int& position, int def, int* missing)
{
    const int end = TextLength(text, length);
    if (position < 0) position = 0;
    // The magnitude stops growing once past the range: the clamp below needs no more.
    constexpr int64_t kCap = int64_t{1} << 32;
    int64_t value = 0;
    bool found = false;
    bool negative = false;
    for (; position < end; ++position)
    {
        const char c = text[position];
        if (!IsDigit(c))
        {
            if (found) break;
            continue;
        }
        if (!found)
        {
            found = true;
            negative = position > 0 && text[position - 1] == '-';
        }
        if (value < kCap) value = value * 10 + (c - '0');
    }
    if (!found)
    {
        if (missing) *missing = 1;
        return def;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int>(value);
}

double KV_GetFloatFromStr(const char* text, int length, int& position, float def, int* missing)
{
    const int end = TextLength(text, length);
    if (position < 0) position = 0;
    int start = -1;
    for (; position < end; ++position)
    {
        const char c = text[position];
        const bool part = IsDigit(c) || c == '.';
        if (start < 0)
        {
            if (part) start = (position > 0 && text[position - 1] == '-') ? position - 1 : position;
            continue;
        }
        if (!part) break;
    }
    if (start < 0)
    {
        if (missing) *missing = 1;
        return def;
    }
    // Decimal only, as the C-locale atof reads it; a run such as "." alone gives 0.
    double value = 0.0;
    const auto r = std::from_chars(text + start, text + end, value, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range)
    {
        // strtod tells an overflow (infinity) from an underflow (0 or a tiny value).
        const std::string rest(text + start, static_cast<size_t>(r.ptr - (text + start)));
        return std::strtod(rest.c_str(), nullptr);
    }
    return r.ec == std::errc() ? value : 0.0;
}

int KV_GetIntArrayFromStr(const char* text, int* out, int n, int def)
{
    const int length = text ? static_cast<int>(std::strlen(text)) : 0;
    int position = 0;
    int missing = 0;
    for (int i = 0; i < n; ++i) out[i] = KV_GetIntFromStr(text, length, position, def, &missing);
    return missing ? 0 : 1;
}

int KV_GetFloatArrayFromStr(const char* text, float* out, int n, float def)
{
    const int length = text ? static_cast<int>(std::strlen(text)) : 0;
    int position = 0;
    int missing = 0;
    for (int i = 0; i < n; ++i) out[i] = ToFloat(KV_GetFloatFromStr(text, length, position, def, &missing));
    return missing ? 0 : 1;
}
