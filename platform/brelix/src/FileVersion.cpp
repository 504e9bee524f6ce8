#include "brelix/FileVersion.h"

#include <cstring>
#include <string>

#include "win32/system.h"
#include "win32/whole_file.h"

namespace
{
// The fixed part of a version block starts with this signature and the structure
// version 1.0, then the two file version words.
constexpr uint32_t kFixedInfoSignature = 0xFEEF04BDu;
constexpr uint32_t kFixedInfoStrucVersion = 0x00010000u;

uint32_t ReadU32(const std::string& bytes, size_t at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

std::string ResolveModulePath(const char* module)
{
    const std::string name(module);
    if (name.find_first_of("/\\") != std::string::npos) return name;
    char self[1024] = {};
    const DWORD n = GetModuleFileNameA(nullptr, self, sizeof(self));
    std::string folder(self, n < sizeof(self) ? n : 0);
    const size_t cut = folder.find_last_of("/\\");
    folder.resize(cut == std::string::npos ? 0 : cut + 1);
    return folder + name;
}
}  // namespace

HRESULT BX_GetModuleVersion(const char* module, SFileVersion* version)
{
    if (!version) return E_INVALIDARG;
    *version = SFileVersion{};
    if (!module || !*module) return E_INVALIDARG;

    std::string bytes;
    if (!plat::wholefile::ReadAll(ResolveModulePath(module), bytes)) return E_FAIL;
    // The block is 32-bit aligned inside the file.
    for (size_t at = 0; at + 16 <= bytes.size(); at += 4)
    {
        if (ReadU32(bytes, at) != kFixedInfoSignature || ReadU32(bytes, at + 4) != kFixedInfoStrucVersion) continue;
        version->dwFileVersionMS = ReadU32(bytes, at + 8);
        version->dwFileVersionLS = ReadU32(bytes, at + 12);
        return S_OK;
    }
    return E_FAIL;
}
