#pragma once
// A fixed text buffer that builds texts without the C library's formatting or the heap, so
// that a signal handler may use it. Appends past the end are cut; the text always ends with
// a NUL.

#include <cstddef>
#include <cstdint>

template <size_t N>
class CSafeText
{
public:
    static_assert(N > 1);

    CSafeText& Add(const char* text)
    {
        for (; text && *text && m_nLength < N - 1; ++text) m_szText[m_nLength++] = *text;
        m_szText[m_nLength] = '\0';
        return *this;
    }

    CSafeText& Add(char c)
    {
        const char text[2] = {c, '\0'};
        return Add(text);
    }

    CSafeText& AddInt(int64_t value)
    {
        if (value < 0) Add('-');
        // The magnitude of the smallest value does not fit in int64_t: work unsigned.
        const uint64_t magnitude = value < 0 ? ~static_cast<uint64_t>(value) + 1 : static_cast<uint64_t>(value);
        return AddUInt(magnitude);
    }

    CSafeText& AddUInt(uint64_t value)
    {
        char digits[21];
        int n = 0;
        do
        {
            digits[n++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value);
        while (n > 0) Add(digits[--n]);
        return *this;
    }

    // "0x" and at least `width` hexadecimal digits, upper case.
    CSafeText& AddHex(uint64_t value, int width = 1)
    {
        Add("0x");
        char digits[16];
        int n = 0;
        do
        {
            digits[n++] = "0123456789ABCDEF"[value & 0xF];
            value >>= 4;
        } while (value);
        for (int pad = width - n; pad > 0; --pad) Add('0');
        while (n > 0) Add(digits[--n]);
        return *this;
    }

    const char* c_str() const { return m_szText; }
    size_t Length() const { return m_nLength; }

private:
    char m_szText[N] = {};
    size_t m_nLength = 0;
};
