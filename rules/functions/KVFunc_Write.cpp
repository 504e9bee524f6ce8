#include "rules/functions/KVFunc_Write.h"

#include <cstdio>

#include "rules/front/HostMessageQueue.h"
#include "rules/front/ICmdCentral.h"

namespace
{
constexpr int kTextSize = 4097;

// Formats into the buffer; the length, or -1 when formatting failed.
int Format(char (&text)[kTextSize], const char* format, va_list args)
{
    const int written = std::vsnprintf(text, sizeof(text), format, args);
    if (written < 0) return -1;
    return written < kTextSize ? written : kTextSize - 1;
}

int Push(const char* format, va_list args)
{
    if (!format) return 0;
    char text[kTextSize];
    if (Format(text, format, args) < 0) return 0;
    return KV_PushMessage(text, 0, "", -1);
}
}  // namespace

void WriteEx(int netID, const char* format, ...)
{
    if (!gpKVCmdCentral || !format) return;
    char text[kTextSize];
    va_list args;
    va_start(args, format);
    const int length = Format(text, format, args);
    va_end(args);
    if (length < 0) return;
    gpKVCmdCentral->SendTextToClient(text, length, netID);
}

int CMD_ReplyPrintf(const char* format, va_list args)
{
    Push(format, args);
    return 0;
}

int WriteMsg(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Push(format, args);
    va_end(args);
    return 1;
}

int PushMsgPrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = Push(format, args);
    va_end(args);
    return result;
}
