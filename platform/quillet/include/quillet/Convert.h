#pragma once
// Text conversion between GBK (code page 936), UTF-16 and UTF-8.
//
// The narrow text of the system is GBK whatever the machine's locale. Conversions never
// write past the destination: a destination that is too small receives the longest prefix
// of whole characters that fits, always terminated. Bytes that are not GBK (including a
// lead byte cut off at the end of the input) become U+FFFD; UTF-16 characters that GBK
// cannot hold, and unpaired surrogates, become '?'.
//
// Quillet_MbcsToWcs (GBK text, UTF-16 destination, size in units) -> int
//   Returns the units written, terminator included (never 0 on success); 0 for a null text
//   (the destination, if any, is emptied). Without a destination (null or size 0) nothing
//   is written and the result is the units the whole text needs, terminator included.
//
// Quillet_WcsToMbcs (UTF-16 text, GBK destination, size in bytes) -> int
//   Returns the bytes written, terminator excluded; 0 for a null text. Without a
//   destination (null or size 0) nothing is written and the result is the byte length of
//   the whole text, terminator excluded.
//
// A size of 0 never means "unbounded". When the destination is an array, its extent is the
// size: a size argument of 0 (or one larger than the array) is replaced by the array's
// extent, so Quillet_WcsToMbcs(name, buffer, 0) on a char[512] fills at most 511 bytes.
// A destination given as a pointer must come with its real size.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace quillet
{
// The bounded conversions behind Quillet_MbcsToWcs and Quillet_WcsToMbcs.
int MbcsToWcs(const char* text, char16_t* dst, uint32_t size);
int WcsToMbcs(const char16_t* text, char* dst, uint32_t size);

// Whole-string forms with the same replacement rules.
std::u16string GbkToUtf16(std::string_view gbk);
std::string Utf16ToGbk(std::u16string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view utf8);

// Strict forms for tools: false (and `out` unchanged) on any byte or character that does not
// convert.
bool GbkToUtf16Strict(std::string_view gbk, std::u16string& out);
bool Utf8ToUtf16Strict(std::string_view utf8, std::u16string& out);

// Length in units of a zero-terminated UTF-16 text; 0 for null.
size_t WcsLen(const char16_t* text);
}  // namespace quillet

template <size_t N>
int Quillet_MbcsToWcs(const char* text, char16_t (&dst)[N], uint32_t size = 0)
{
    return quillet::MbcsToWcs(text, dst, (size == 0 || size > N) ? static_cast<uint32_t>(N) : size);
}

template <class P>
requires std::is_convertible_v<P, char16_t*>
int Quillet_MbcsToWcs(const char* text, P dst, uint32_t size)
{
    return quillet::MbcsToWcs(text, dst, size);
}

template <size_t N>
int Quillet_WcsToMbcs(const char16_t* text, char (&dst)[N], uint32_t size = 0)
{
    return quillet::WcsToMbcs(text, dst, (size == 0 || size > N) ? static_cast<uint32_t>(N) : size);
}

template <class P>
requires std::is_convertible_v<P, char*>
int Quillet_WcsToMbcs(const char16_t* text, P dst, uint32_t size)
{
    return quillet::WcsToMbcs(text, dst, size);
}
