// String and number helpers of the Windows C run-time.

#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "path_chars.h"
#include "win32/crt.h"

using plat::detail::FoldAscii;
using plat::detail::IsLeadByte;

int _stricmp(const char* a, const char* b)
{
    return _strnicmp(a, b, std::numeric_limits<size_t>::max());
}

int _strnicmp(const char* a, const char* b, size_t n)
{
    if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
    bool trail = false;  // the second byte of a double-byte character is never folded
    for (size_t i = 0; i < n; ++i)
    {
        const unsigned char ca = static_cast<unsigned char>(trail ? a[i] : FoldAscii(a[i]));
        const unsigned char cb = static_cast<unsigned char>(trail ? b[i] : FoldAscii(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
        trail = !trail && IsLeadByte(a[i]);
    }
    return 0;
}

int _vsnprintf(char* buffer, size_t count, const char* format, va_list args)
{
    if (!format) return -1;
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length < 0) return -1;
    const size_t len = static_cast<size_t>(length);
    if (count == 0 || !buffer) return len == 0 ? 0 : -1;
    if (len < count) return std::vsnprintf(buffer, count, format, args);
    std::string text(len + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.copy(buffer, count);
    return len == count ? length : -1;
}

int _snprintf(char* buffer, size_t count, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = _vsnprintf(buffer, count, format, args);
    va_end(args);
    return result;
}

namespace
{
char* ToText(uint64_t magnitude, bool negative, char* buffer, int radix)
{
    if (!buffer) return buffer;
    if (radix < 2 || radix > 36)
    {
        buffer[0] = '\0';
        return buffer;
    }
    char digits[65];
    size_t n = 0;
    do
    {
        const unsigned d = static_cast<unsigned>(magnitude % static_cast<unsigned>(radix));
        digits[n++] = static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10);
        magnitude /= static_cast<unsigned>(radix);
    } while (magnitude != 0);
    char* out = buffer;
    if (negative) *out++ = '-';
    while (n > 0) *out++ = digits[--n];
    *out = '\0';
    return buffer;
}

char* SignedToText(int64_t value, uint64_t asUnsigned, char* buffer, int radix)
{
    if (radix == 10 && value < 0) return ToText(0 - static_cast<uint64_t>(value), true, buffer, radix);
    return ToText(asUnsigned, false, buffer, radix);
}
}  // namespace

char* _itoa(int value, char* buffer, int radix)
{
    return SignedToText(value, static_cast<uint32_t>(value), buffer, radix);
}
char* _ultoa(ULONG value, char* buffer, int radix)
{
    return ToText(value, false, buffer, radix);
}
char* _i64toa(int64_t value, char* buffer, int radix)
{
    return SignedToText(value, static_cast<uint64_t>(value), buffer, radix);
}
char* _ui64toa(uint64_t value, char* buffer, int radix)
{
    return ToText(value, false, buffer, radix);
}

int64_t _atoi64(const char* text)
{
    if (!text) return 0;
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
    uint64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
    {
        const uint64_t digit = static_cast<uint64_t>(*p - '0');
        if (value > (limit - digit) / 10)
        {
            value = limit;
            while (*p >= '0' && *p <= '9') ++p;
            break;
        }
        value = value * 10 + digit;
    }
    if (negative)
        return value == (uint64_t{1} << 63) ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(value);
    return static_cast<int64_t>(value);
}

namespace
{
// Changes single-byte characters only; double-byte characters stay whole.
template <class Change>
char* ChangeCase(char* text, Change change)
{
    if (!text) return text;
    for (char* p = text; *p; ++p)
    {
        if (IsLeadByte(*p) && p[1])
            ++p;
        else
            *p = change(*p);
    }
    return text;
}
}  // namespace

char* _strlwr(char* text)
{
    return ChangeCase(text, FoldAscii);
}

char* _strupr(char* text)
{
    return ChangeCase(text, [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; });
}
