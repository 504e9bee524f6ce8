#include "brelix/KVWideStr.h"

namespace
{
const char16_t kEmpty[1] = {0};

char16_t FoldWide(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

template <class F>
int Compare(const char16_t* a, const char16_t* b, F fold)
{
    if (!a) a = kEmpty;
    if (!b) b = kEmpty;
    for (;; ++a, ++b)
    {
        char16_t ca = fold(*a), cb = fold(*b);
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
}
}  // namespace

uint32_t KV_wcslen(const char16_t* text)
{
    uint32_t n = 0;
    if (text)
        while (text[n] != 0) ++n;
    return n;
}

uint32_t KV_wcsnlen(const char16_t* text, uint32_t max)
{
    uint32_t n = 0;
    if (text)
        while (n < max && text[n] != 0) ++n;
    return n;
}

int KV_wcscmp(const char16_t* a, const char16_t* b)
{
    return Compare(a, b, [](char16_t c) { return c; });
}

int KV_wcsicmp(const char16_t* a, const char16_t* b)
{
    return Compare(a, b, FoldWide);
}

char16_t* KV_wcscpy(char16_t* dest, const char16_t* src)
{
    uint32_t i = 0;
    if (src)
        for (; src[i] != 0; ++i) dest[i] = src[i];
    dest[i] = 0;
    return dest;
}
