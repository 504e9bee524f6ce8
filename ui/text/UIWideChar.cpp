#include "ui/text/UIWideChar.h"

int wccountChar(const char16_t* text, char16_t ch, int from, int to)
{
    if (!text) return 0;
    if (from < 0) from = 0;
    int count = 0;
    for (int i = from; i <= to; ++i)
        if (text[i] == ch) ++count;
    return count;
}

int wcDelANSI_Char(char16_t* text)
{
    if (!text) return 0;
    int out = 0;
    for (int i = 0; text[i] != 0; ++i)
        if (text[i] > 128) text[out++] = text[i];
    text[out] = 0;
    return out;
}

int wcIsSafeNoCase(char16_t a, char16_t b)
{
    if (a == b) return 1;
    if (a >= u'A' && a <= u'Z' && b == a + 32) return 1;
    if (a >= u'a' && a <= u'z' && b == a - 32) return 1;
    return 0;
}
