#pragma once
// Walking 8-bit paths by character: a GBK lead byte and the byte after it are one character,
// so a trail byte that happens to be '\\' is not a separator.

#include <cstddef>
#include <string_view>

namespace plat::detail
{
inline bool IsLeadByte(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 0x81 && u <= 0xFE;
}

// Length in bytes of the character at `i`.
inline size_t CharLength(std::string_view s, size_t i)
{
    return (IsLeadByte(s[i]) && i + 1 < s.size()) ? 2 : 1;
}

inline bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// Index of the last separator character, or npos.
inline size_t LastSeparator(std::string_view s)
{
    size_t last = std::string_view::npos;
    for (size_t i = 0; i < s.size(); i += CharLength(s, i))
        if (IsSeparator(s[i])) last = i;
    return last;
}

inline char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace plat::detail
