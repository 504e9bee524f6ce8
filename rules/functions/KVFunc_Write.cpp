#include "rules/functions/KVFunc_Write.h"

#include <cstdarg>
#include <cstdio>

#include "rules/front/ICmdCentral.h"

void WriteEx(int netID, const char* format, ...)
{
    if (!gpKVCmdCentral || !format) return;
    char text[4097];
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    if (written < 0) return;
    const int length = written < static_cast<int>(sizeof(text)) ? written : static_cast<int>(sizeof(text)) - 1;
    gpKVCmdCentral->SendTextToClient(text, length, netID);
}
