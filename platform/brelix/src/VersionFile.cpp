#include "brelix/VersionFile.h"

#include <cstdio>
#include <string>

#include "win32/whole_file.h"

namespace
{
constexpr uint32_t kVersionFileSignature = 0xFEEF04BDu;
constexpr uint32_t kVersionFileStrucVersion = 0x00010000u;

uint32_t VersionFileU32(const std::string& bytes, size_t at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// The version text, or empty when the file gives none.
std::string VersionFileText(const char* file, HRESULT* result)
{
    SFileVersion version;
    *result = BX_GetFileVersion(file, &version);
    if (FAILED(*result)) return {};
    char text[48];
    return version.Print(text, sizeof text);
}

template <class Char>
HRESULT CopyVersionText(const char* file, Char* text, DWORD* size)
{
    if (!file || !text || !size) return E_INVALIDARG;
    const DWORD room = *size;
    if (room > 0) text[0] = Char(0);
    HRESULT result = S_OK;
    const std::string version = VersionFileText(file, &result);
    if (FAILED(result))
    {
        *size = 0;
        return result;
    }
    if (version.size() + 1 > room)
    {
        *size = static_cast<DWORD>(version.size() + 1);
        return E_FAIL;
    }
    for (size_t i = 0; i < version.size(); ++i) text[i] = static_cast<Char>(version[i]);  // digits and dots
    text[version.size()] = Char(0);
    *size = static_cast<DWORD>(version.size());
    return S_OK;
}
}  // namespace

HRESULT BX_GetFileVersion(const char* file, SFileVersion* version)
{
    if (!version) return E_INVALIDARG;
    *version = SFileVersion{};
    if (!file || !*file) return E_INVALIDARG;
    std::string bytes;
    if (!plat::wholefile::ReadAll(file, bytes) || bytes.size() < 16) return E_FAIL;
    if (VersionFileU32(bytes, 0) != kVersionFileSignature || VersionFileU32(bytes, 4) != kVersionFileStrucVersion)
        return E_FAIL;
    version->dwFileVersionMS = VersionFileU32(bytes, 8);
    version->dwFileVersionLS = VersionFileU32(bytes, 12);
    return S_OK;
}

HRESULT BX_GetFileVerA(const char* file, char* text, DWORD* size)
{
    return CopyVersionText(file, text, size);
}

HRESULT BX_GetFileVerW(const char* file, char16_t* text, DWORD* size)
{
    return CopyVersionText(file, text, size);
}
