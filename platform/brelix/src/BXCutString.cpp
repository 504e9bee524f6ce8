#include "brelix/BXCutString.h"

#include <cstring>

namespace
{
bool IsLead(char c)
{
    auto u = static_cast<unsigned char>(c);
    return u >= 0x81 && u <= 0xFE;
}

bool IsTrail(char c)
{
    auto u = static_cast<unsigned char>(c);
    return u >= 0x40 && u <= 0xFE && u != 0x7F;
}

// True when p starts a GBK double-byte character.
bool IsPair(const char* p)
{
    return IsLead(p[0]) && IsTrail(p[1]);
}

// Bytes of the character at p.
int CharLen(const char* p)
{
    return IsPair(p) ? 2 : 1;
}

const char* SkipSeparators(const char* p, char sep)
{
    while (*p == sep && *p != 0) ++p;
    return p;
}

const char* FieldEnd(const char* p, char sep)
{
    while (*p != 0 && *p != sep) p += CharLen(p);
    return p;
}

// Finds the index-th field; false when the text has fewer fields.
bool FindField(const char* text, int index, char sep, const char*& begin, const char*& end)
{
    if (!text || index < 0) return false;
    const char* p = SkipSeparators(text, sep);
    for (int i = 0;; ++i)
    {
        if (*p == 0) return false;
        const char* e = FieldEnd(p, sep);
        if (i == index)
        {
            begin = p;
            end = e;
            return true;
        }
        p = SkipSeparators(e, sep);
    }
}

void Store(char* dest, int size, const char* begin, const char* end)
{
    if (!dest || size <= 0) return;
    size_t n = static_cast<size_t>(end - begin);
    if (n > static_cast<size_t>(size - 1)) n = static_cast<size_t>(size - 1);
    if (n) std::memmove(dest, begin, n);
    dest[n] = 0;
}

unsigned char Fold(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}
}  // namespace

int CutString(const char* text, char* dest, int size, int index, char separator)
{
    const char* begin = nullptr;
    const char* end = nullptr;
    if (!FindField(text, index, separator, begin, end))
    {
        Store(dest, size, nullptr, nullptr);
        return 0;
    }
    Store(dest, size, begin, end);
    return 1;
}

int CutStringGetRemain(const char* text, char* dest, int size, int index, char separator)
{
    const char* begin = nullptr;
    const char* end = nullptr;
    if (!FindField(text, index, separator, begin, end))
    {
        Store(dest, size, nullptr, nullptr);
        return 0;
    }
    const char* rest = SkipSeparators(end, separator);
    const char* restEnd = rest + std::strlen(rest);
    Store(dest, size, rest, restEnd);
    return rest != restEnd ? 1 : 0;
}

int GetSegmentCount(const char* text, char separator)
{
    if (!text) return 0;
    int n = 0;
    for (const char* p = SkipSeparators(text, separator); *p != 0;
         p = SkipSeparators(FieldEnd(p, separator), separator))
        ++n;
    return n;
}

int GetSegmentCountTable(const char* text, char separator)
{
    if (!text || *text == 0) return 0;
    int n = 1;
    for (const char* p = text; *p != 0; p += CharLen(p))
        if (*p == separator) ++n;
    return n;
}

int StrCompare(const char* a, const char* b)
{
    const auto* p = reinterpret_cast<const unsigned char*>(a ? a : "");
    const auto* q = reinterpret_cast<const unsigned char*>(b ? b : "");
    while (true)
    {
        // A double-byte character compares exactly; its second byte is never folded.
        auto pc = reinterpret_cast<const char*>(p);
        auto qc = reinterpret_cast<const char*>(q);
        bool wide = p[0] == q[0] && IsPair(pc) && IsPair(qc);
        if (wide)
        {
            if (p[1] != q[1]) return p[1] < q[1] ? -1 : 1;
            p += 2;
            q += 2;
            continue;
        }
        unsigned char cp = Fold(p[0]), cq = Fold(q[0]);
        if (cp != cq) return cp < cq ? -1 : 1;
        if (cp == 0) return 0;
        ++p;
        ++q;
    }
}
