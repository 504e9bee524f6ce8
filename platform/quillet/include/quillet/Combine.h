#pragma once
// Filling the placeholders of an interface text in place.
//
// Placeholder n (1 to 99) is written "&" followed by n as three decimal digits: "&001",
// "&002", ... An "&" that directly follows another "&" never starts a placeholder, so "&&"
// is the literal ampersand (the UI's rich text draws the pair as one "&"), and "&&001" is no
// placeholder. Codes such as "&199" or "&2255255255" are the UI's and are left alone.
//
// Quillet_CombineStringW (buffer, argument, n[, capacity]) -> int
//   Replaces every placeholder n of the zero-terminated text in `buffer` with `argument`
//   (a null argument counts as the empty text); when the text holds no placeholder n, the
//   argument is appended. Text inserted by the call is not searched again. The result is cut
//   to capacity - 1 units (never inside a surrogate pair) and terminated. Returns its length
//   in units; -1 with the buffer unchanged for a null buffer, a capacity of 0 or n outside
//   1 to 99.
//
// The capacity is the buffer's size in UTF-16 units. For an array it is the array's extent;
// a buffer given as a pointer must come with its capacity.

#include <cstddef>
#include <cstdint>

int Quillet_CombineStringW(char16_t* buffer, const char16_t* argument, int n, uint32_t capacity);

template <size_t N>
int Quillet_CombineStringW(char16_t (&buffer)[N], const char16_t* argument, int n)
{
    return Quillet_CombineStringW(static_cast<char16_t*>(buffer), argument, n, static_cast<uint32_t>(N));
}
