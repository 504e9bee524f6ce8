#include "base/timefmt/StringFunctions.h"

int isNumber(const char* text)
{
    if (!text) return 1;
    if (!*text) return 0;
    for (; *text; ++text)
    {
        if (*text < '0' || *text > '9') return 0;
    }
    return 1;
}

char* strcpy_safe_p1(char* destination, unsigned size, const char* source)
{
    if (!destination || size < 1) return destination;
    unsigned i = 0;
    if (source)
    {
        for (; i < size - 1 && source[i]; ++i) destination[i] = source[i];
    }
    destination[i] = '\0';
    return destination;
}
