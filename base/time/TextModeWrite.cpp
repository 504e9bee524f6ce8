#include "base/time/TextModeWrite.h"

#include <cstdarg>
#include <string>

#include "brelix/IVirtualFile.h"
#include "brelix/KVString.h"

bool WriteTextMode(IVirtualFile& file, const char* format, ...)
{
    CKVString text;
    va_list args;
    va_start(args, format);
    text.FormatV(format, args);
    va_end(args);

    std::string out;
    out.reserve(static_cast<size_t>(text.GetLength()) + 8);
    for (const char c : text.str())
    {
        if (c == '\n') out += '\r';
        out += c;
    }
    const auto size = static_cast<uint32_t>(out.size());
    return file.Write(out.data(), size) == size;
}
