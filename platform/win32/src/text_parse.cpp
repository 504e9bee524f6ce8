#include "win32/text_parse.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace plat::text
{
namespace
{
// Sign and magnitude of a decimal integer; false when no digit starts it or the
// magnitude passes 64 bits.
bool ParseMagnitude(std::string_view s, bool& negative, uint64_t& magnitude)
{
    size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) ++i;
    negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
    {
        negative = s[i] == '-';
        ++i;
    }
    if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
    uint64_t v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
    {
        uint64_t digit = static_cast<uint64_t>(s[i] - '0');
        if (v > (std::numeric_limits<uint64_t>::max() - digit) / 10) return false;
        v = v * 10 + digit;
    }
    magnitude = v;
    return true;
}

// Two's complement of a magnitude that fits the signed minimum.
uint64_t Negate(uint64_t magnitude)
{
    return ~magnitude + 1;
}

template <class F>
bool ParseReal(std::string_view s, F& out)
{
    size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
    {
        negative = s[i] == '-';
        ++i;
    }
    auto isDigit = [&](size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
    if (!isDigit(i) && !(i < s.size() && s[i] == '.' && isDigit(i + 1))) return false;
    F v{};
    auto r = std::from_chars(s.data() + i, s.data() + s.size(), v, std::chars_format::general);
    if (r.ec != std::errc()) return false;
    out = negative ? -v : v;
    return true;
}
}  // namespace

bool ParseInt32(std::string_view s, int32_t& out)
{
    bool neg;
    uint64_t m;
    if (!ParseMagnitude(s, neg, m)) return false;
    if (neg ? m > 0x80000000ull : m > 0x7FFFFFFFull) return false;
    out = static_cast<int32_t>(static_cast<uint32_t>(neg ? Negate(m) : m));
    return true;
}

bool ParseDWord(std::string_view s, uint32_t& out)
{
    bool neg;
    uint64_t m;
    if (!ParseMagnitude(s, neg, m)) return false;
    if (neg ? m > 0x80000000ull : m > 0xFFFFFFFFull) return false;
    out = static_cast<uint32_t>(neg ? Negate(m) : m);
    return true;
}

bool ParseInt64(std::string_view s, int64_t& out)
{
    bool neg;
    uint64_t m;
    if (!ParseMagnitude(s, neg, m)) return false;
    if (neg ? m > 0x8000000000000000ull : m > 0x7FFFFFFFFFFFFFFFull) return false;
    out = static_cast<int64_t>(neg ? Negate(m) : m);
    return true;
}

bool ParseUInt64(std::string_view s, uint64_t& out)
{
    bool neg;
    uint64_t m;
    if (!ParseMagnitude(s, neg, m)) return false;
    if (neg && m > 0x8000000000000000ull) return false;
    out = neg ? Negate(m) : m;
    return true;
}

bool ParseFloat(std::string_view s, float& out)
{
    return ParseReal(s, out);
}
bool ParseDouble(std::string_view s, double& out)
{
    return ParseReal(s, out);
}

std::string_view TrimBlanks(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

size_t FindAscii(std::string_view s, char c)
{
    for (size_t i = 0; i < s.size(); ++i)
    {
        if (s[i] == c) return i;
        if (IsGbkPair(s, i)) ++i;
    }
    return std::string_view::npos;
}

size_t GbkPrefixLength(std::string_view s, size_t limit)
{
    size_t n = 0;
    while (n < s.size() && n < limit)
    {
        size_t step = (IsGbkLead(s[n]) && n + 1 < s.size()) ? 2 : 1;
        if (n + step > limit) break;
        n += step;
    }
    return n;
}

std::string FoldKey(std::string_view s)
{
    std::string out(s);
    for (size_t i = 0; i < out.size(); ++i)
    {
        char c = out[i];
        if (IsGbkPair(out, i))
            ++i;
        else if (c >= 'A' && c <= 'Z')
            out[i] = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}
}  // namespace plat::text
