#pragma once
// Text helpers shared by the ini grammar, the text table and the index files: C-locale
// number parsing, GBK-aware scanning and ASCII case folding.

#include <cstdint>
#include <string>
#include <string_view>

namespace plat::text
{
// Integers: leading blanks (space, tab) skipped, an optional sign, then decimal digits;
// reading stops at the first other character ("12ab" and "12.0" give 12). False when no
// digit starts the number or the value is outside the type's range. The unsigned types
// also take negative values down to the signed minimum, keeping their bits ("-1" gives
// all bits set).
bool ParseInt32(std::string_view s, int32_t& out);
bool ParseDWord(std::string_view s, uint32_t& out);
bool ParseInt64(std::string_view s, int64_t& out);
bool ParseUInt64(std::string_view s, uint64_t& out);

// Floats: leading blanks skipped, an optional sign, digits with an optional '.' and an
// optional exponent, in the C locale; reading stops at the first other character.
// False when no digit starts the number (so "inf" and "nan" are refused) or the value
// is outside the type's range.
bool ParseFloat(std::string_view s, float& out);
bool ParseDouble(std::string_view s, double& out);

inline bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}
std::string_view TrimBlanks(std::string_view s);

// True when the byte starts a two-byte GBK character.
inline bool IsGbkLead(char c)
{
    unsigned char u = static_cast<unsigned char>(c);
    return u >= 0x81 && u <= 0xFE;
}

// True when the byte can end a two-byte GBK character (never '=', '/', ':' or a control).
inline bool IsGbkTrail(char c)
{
    unsigned char u = static_cast<unsigned char>(c);
    return u >= 0x40 && u <= 0xFE && u != 0x7F;
}

// True when s[i] and s[i + 1] form one GBK character.
inline bool IsGbkPair(std::string_view s, size_t i)
{
    return i + 1 < s.size() && IsGbkLead(s[i]) && IsGbkTrail(s[i + 1]);
}

// Position of the ASCII character `c` in `s`, never matching the second byte of a GBK
// character (a lead byte followed by a byte that cannot end a character stands alone);
// npos when absent.
size_t FindAscii(std::string_view s, char c);

// The longest prefix of `s` of at most `limit` bytes that cuts no GBK character in half.
size_t GbkPrefixLength(std::string_view s, size_t limit);

// `s` with ASCII letters lower-cased and GBK characters left whole: a key for
// comparisons that ignore ASCII case.
std::string FoldKey(std::string_view s);
}  // namespace plat::text
