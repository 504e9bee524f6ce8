#include "base/log/ErrorLevel.h"

int GetErrorLevel(DWORD code)
{
    return static_cast<int>(code >> 30) + 1;
}
