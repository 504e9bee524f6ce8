#pragma once
// SFileVersion: the file version of a program file, two 32-bit words as the version block
// of a Windows program stores it (major and minor in the first word, build and revision in
// the second).

#include <cstdint>
#include <cstdio>

#include "win32/types.h"

// Packed, so that records laid out byte by byte can hold it at any offset.
#pragma pack(push, 1)
struct SFileVersion
{
    uint32_t dwFileVersionMS = 0;
    uint32_t dwFileVersionLS = 0;

    // "major.minor.build.revision" into `buffer` (cut to its size); returns `buffer`.
    const char* Print(char* buffer, size_t size) const
    {
        if (buffer && size > 0)
            std::snprintf(buffer, size, "%u.%u.%u.%u", dwFileVersionMS >> 16, dwFileVersionMS & 0xFFFF,
                          dwFileVersionLS >> 16, dwFileVersionLS & 0xFFFF);
        return buffer;
    }
};
#pragma pack(pop)
static_assert(sizeof(SFileVersion) == 8);

// Fills `version` from the version block of the program file `module`: a bare file name is
// looked up in the running program's folder, any other path is a system path. S_OK when
// read; E_FAIL with `version` zeroed when the file is absent, cannot be read or holds no
// version block; E_INVALIDARG for a null argument.
HRESULT BX_GetModuleVersion(const char* module, SFileVersion* version);
