#pragma once
// SNotice: one notice as the dispatcher's rows read it, with the reads checked against the
// data's length. Shared by the notice groups of this folder.

#include <cstdint>
#include <cstring>
#include <string>

struct SNotice
{
    uint32_t id = 0;
    uint16_t p1 = 0;
    uint16_t p2 = 0;
    uint16_t p3 = 0;
    const uint8_t* data = nullptr;
    int length = 0;
    const void* pack = nullptr;

    // True when the data holds at least `bytes` bytes.
    bool Has(int64_t bytes) const { return bytes <= 0 || (data && bytes <= length); }
    // The 32-bit little-endian word at byte 4n; the caller checked Has(4n + 4).
    uint32_t D(int n) const
    {
        uint32_t v = 0;
        std::memcpy(&v, data + 4 * n, sizeof(v));
        return v;
    }
    float F(int n) const
    {
        float v = 0;
        std::memcpy(&v, data + 4 * n, sizeof(v));
        return v;
    }
    // The length in units of the zero-terminated wide text at byte `offset` (read without
    // alignment); -1 when no terminator lies inside the data.
    int WideLength(int offset) const
    {
        if (!data || offset < 0) return -1;
        for (int at = offset, n = 0; at + 1 < length; at += 2, ++n)
            if (data[at] == 0 && data[at + 1] == 0) return n;
        return -1;
    }
    // Copies that text into `out` (capacity units, terminated, cut to fit).
    void CopyWide(int offset, int units, char16_t* out, int capacity) const
    {
        int n = 0;
        for (; n < units && n < capacity - 1; ++n)
        {
            uint16_t unit = 0;
            std::memcpy(&unit, data + offset + 2 * n, sizeof(unit));
            out[n] = static_cast<char16_t>(unit);
        }
        out[n] = 0;
    }
    // The zero-terminated wide text at `offset` into `out`; false when no terminator lies
    // inside the data.
    bool WideText(int offset, std::u16string& out) const
    {
        const int units = WideLength(offset);
        if (units < 0) return false;
        out.resize(static_cast<size_t>(units));
        for (int i = 0; i < units; ++i)
            out[static_cast<size_t>(i)] = static_cast<char16_t>(data[offset + 2 * i] | (data[offset + 2 * i + 1] << 8));
        return true;
    }
};

// A notice that answers nothing this client asked or shows (a result without its window or
// request, a list past its bound): written to the error log with why, and not taken.
void RefuseNotice(const SNotice& notice, const char* why);

// The notice groups; each answers true when the id is one of its rows.
bool HandleTradeNotice(const SNotice& notice);
bool HandleFileNotice(const SNotice& notice);
bool HandleItemNotice(const SNotice& notice);
bool HandleSocialNotice(const SNotice& notice);
bool HandleCombatNotice(const SNotice& notice);
