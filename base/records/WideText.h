#pragma once
// Wire forms of wide (UTF-16) text inside message records.
//
// Fixed form: an array of N units travels as a u8 count n (text length + terminator, at
// most N) and n units. Short form: a u8 count L of the units before the first 0, then
// those units. Variable form (a dynamic string): a u8 length L (at most 255) and L units.
// Readers never write past the array and always leave the text terminated. A count larger
// than the array is read only as far as the array goes.

#include <emmintrin.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "brelix/BXArchive.h"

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

// Units of a terminated text of N units before its first 0, eight units at a time (the last
// eight overlapping the ones before). N of 8 or more.
template <size_t N>
uint32_t FixedWideTextLength(const char16_t* text)
{
    static_assert(N >= 8);
    const __m128i zero = _mm_setzero_si128();
    for (size_t at = 0;; at += 8)
    {
        if (at + 8 > N) at = N - 8;
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        const uint32_t zeros = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi16(units, zero)));
        if (zeros != 0) return static_cast<uint32_t>(at) + static_cast<uint32_t>(std::countr_zero(zeros)) / 2;
    }
}

template <size_t N>
void SaveFixedWideText(CBXArchive& ar, char16_t (&text)[N])
{
    static_assert(N >= 1 && N <= 255, "the count is one byte");
    if constexpr (N >= 8)
    {
        if (ar.GetBufferRoom() >= 1 + 2 * N)
        {
            // Straight into the archive's buffer, all N units at once: those after the count
            // lie beyond the bytes committed.
            if (text[N - 1] != 0) text[N - 1] = 0;
            const uint32_t n = FixedWideTextLength<N>(text) + 1;
            uint8_t* out = ar.GetBufferCur();
            out[0] = static_cast<uint8_t>(n);
            std::memcpy(out + 1, text, 2 * N);
            ar.Advance(1 + 2 * n);
            return;
        }
    }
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
