#include "base/records/WideText.h"

#include <bit>
#include <cstring>

#include "base/records/ShortCopy.h"
#include "brelix/BXArchive.h"
#include "brelix/KVString.h"

namespace
{
constexpr uint32_t kMaxCount = 255;

// The last unit of a fixed text set to 0 (left alone when it is: a store of it, read back at
// once by the wider loads below, would stall them).
inline void TerminateFixedText(char16_t* text, uint32_t count)
{
    if (text[count - 1] != 0) text[count - 1] = 0;
}

// Units before the first 0 within `count` units, four units at a time.
inline uint32_t UnitsBeforeZero(const char16_t* text, uint32_t count)
{
    constexpr uint64_t kOnes = 0x0001000100010001ull;
    constexpr uint64_t kHighs = 0x8000800080008000ull;
    uint32_t n = 0;
    for (; n + 4 <= count; n += 4)
    {
        uint64_t units;
        std::memcpy(&units, text + n, sizeof(units));
        // The lowest marked unit is the first zero among these four.
        const uint64_t zeros = (units - kOnes) & ~units & kHighs;
        if (zeros) return n + static_cast<uint32_t>(std::countr_zero(zeros)) / 16;
    }
    while (n < count && text[n] != 0) ++n;
    return n;
}

inline void WriteUnits(CBXArchive& ar, const char16_t* text, uint32_t n)
{
    const uint32_t size = 1 + n * static_cast<uint32_t>(sizeof(char16_t));
    if (ar.GetBufferRoom() >= size)
    {
        // Straight into the archive's buffer.
        uint8_t* out = ar.GetBufferCur();
        out[0] = static_cast<uint8_t>(n);
        CopyShortBytes(out + 1, reinterpret_cast<const uint8_t*>(text), size - 1);
        ar.Advance(size);
        return;
    }
    ar << static_cast<uint8_t>(n);
    if (n > 0) ar.Write(text, n * sizeof(char16_t));
}

// Reads the u8 count and then at most `room` units into `text`; the units read.
uint32_t ReadUnits(CBXArchive& ar, char16_t* text, uint32_t room)
{
    uint8_t n = 0;
    ar >> n;
    const uint32_t take = n < room ? n : room;
    const uint32_t size = take * static_cast<uint32_t>(sizeof(char16_t));
    if (const uint8_t* in = size > 0 ? ar.Peek(size) : nullptr)
    {
        // Straight from the bytes read ahead.
        CopyShortBytes(reinterpret_cast<uint8_t*>(text), in, size);
        ar.Skip(size);
    }
    else if (size > 0)
    {
        ar.Read(text, size);
    }
    return take;
}
}  // namespace

void SaveFixedWideText(CBXArchive& ar, char16_t* text, uint32_t count)
{
    if (count == 0)
    {
        ar << static_cast<uint8_t>(0);
        return;
    }
    TerminateFixedText(text, count);
    uint32_t n = UnitsBeforeZero(text, count) + 1;
    if (n > kMaxCount) n = kMaxCount;
    WriteUnits(ar, text, n);
}

void LoadFixedWideText(CBXArchive& ar, char16_t* text, uint32_t count)
{
    uint32_t n = ReadUnits(ar, text, count);
    if (count == 0) return;
    // A count without its terminator still leaves no stale units behind the text.
    if (n < count) text[n] = 0;
    text[count - 1] = 0;
}

void SaveShortWideText(CBXArchive& ar, char16_t* text, uint32_t count)
{
    if (count == 0)
    {
        ar << static_cast<uint8_t>(0);
        return;
    }
    TerminateFixedText(text, count);
    uint32_t n = UnitsBeforeZero(text, count);
    if (n > kMaxCount) n = kMaxCount;
    WriteUnits(ar, text, n);
}

void LoadShortWideText(CBXArchive& ar, char16_t* text, uint32_t count)
{
    uint32_t n = ReadUnits(ar, text, count > 0 ? count - 1 : 0);
    if (count > 0) text[n] = 0;
}

void SaveVarWideText(CBXArchive& ar, const CKVStringW& text)
{
    uint32_t n = static_cast<uint32_t>(text.GetLength());
    if (n > kMaxCount) n = kMaxCount;
    WriteUnits(ar, text.c_str(), n);
}

void LoadVarWideText(CBXArchive& ar, CKVStringW& text)
{
    char16_t buffer[kMaxCount + 1];
    uint32_t n = ReadUnits(ar, buffer, kMaxCount);
    buffer[n] = 0;
    text = buffer;
}
