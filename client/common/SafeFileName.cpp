#include "client/common/SafeFileName.h"

#include <cstring>
#include <string>

void MakeSafeFileName(char* name)
{
    if (!name) return;
    const size_t length = std::strlen(name);
    const std::string original(name, length);
    for (size_t i = 0; i < length; ++i)
    {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c >= 0x81 && c <= 0xFE && i + 1 < length)
        {
            ++i;  // a GBK pair: its second byte may look like '\'
            continue;
        }
        const bool dots = c == '.' && ((i + 1 < length && original[i + 1] == '.') || (i > 0 && original[i - 1] == '.'));
        if (c < 0x20 || c == 0x7F || c == '\\' || c == '/' || c == ':' || dots) name[i] = '_';
    }
}
