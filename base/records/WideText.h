#pragma once
// Wire forms of wide (UTF-16) text inside message records.
//
// Fixed form: an array of N units travels as a u8 count n (text length + terminator, at
// most N) and n units. Short form: a u8 count L of the units before the first 0, then
// those units. Variable form (a dynamic string): a u8 length L (at most 255) and L units.
// Readers never write past the array and always leave the text terminated. A count larger
// than the array is read only as far as the array goes.

#include <cstddef>
#include <cstdint>

class CBXArchive;
class CKVStringW;

// Fixed form over `text[0..count)`. The writer first sets the last unit to 0.
void SaveFixedWideText(CBXArchive& ar, char16_t* text, uint32_t count);
void LoadFixedWideText(CBXArchive& ar, char16_t* text, uint32_t count);

// Short form over `text[0..count)`. The writer first sets the last unit to 0.
void SaveShortWideText(CBXArchive& ar, char16_t* text, uint32_t count);
void LoadShortWideText(CBXArchive& ar, char16_t* text, uint32_t count);

// Variable form; a longer string is written as its first 255 units.
void SaveVarWideText(CBXArchive& ar, const CKVStringW& text);
void LoadVarWideText(CBXArchive& ar, CKVStringW& text);

template <size_t N>
void SaveFixedWideText(CBXArchive& ar, char16_t (&text)[N])
{
    static_assert(N >= 1 && N <= 255, "the count is one byte");
    SaveFixedWideText(ar, text, N);
}
template <size_t N>
void LoadFixedWideText(CBXArchive& ar, char16_t (&text)[N])
{
    static_assert(N >= 1 && N <= 255, "the count is one byte");
    LoadFixedWideText(ar, text, N);
}
template <size_t N>
void SaveShortWideText(CBXArchive& ar, char16_t (&text)[N])
{
    static_assert(N >= 1 && N <= 256, "the count is one byte");
    SaveShortWideText(ar, text, N);
}
template <size_t N>
void LoadShortWideText(CBXArchive& ar, char16_t (&text)[N])
{
    static_assert(N >= 1 && N <= 256, "the count is one byte");
    LoadShortWideText(ar, text, N);
}
