#include "system/core/ExeFolder.h"

#include <cstring>

#include "win32/system.h"

void GetExeFolder(char* out, size_t size)
{
    if (!out || size == 0) return;
    char name[520] = {};
    GetModuleFileNameA(nullptr, name, sizeof(name) - 1);
    const char* back = std::strrchr(name, '\\');
    const char* slash = std::strrchr(name, '/');
    const char* cut = back > slash ? back : slash;
    const size_t length = cut ? static_cast<size_t>(cut - name) + 1 : 0;
    const size_t kept = length < size ? length : size - 1;
    std::memcpy(out, name, kept);
    out[kept] = '\0';
}

void JoinPathText(char* out, size_t size, const char* head, const char* tail, const char* more)
{
    if (!out || size == 0) return;
    size_t used = 0;
    for (const char* part : {head, tail, more})
    {
        const size_t length = std::strlen(part);
        const size_t kept = length < size - 1 - used ? length : size - 1 - used;
        std::memmove(out + used, part, kept);
        used += kept;
    }
    out[used] = '\0';
}
