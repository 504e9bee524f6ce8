#pragma once
// The key names of a section of an ini file, in file order.

#include <string>
#include <vector>

#include "win32/profile.h"

namespace systest
{
inline std::vector<std::string> KeysOf(const std::string& file, const char* section)
{
    std::vector<char> buffer(64 * 1024);
    const DWORD size =
        GetPrivateProfileStringA(section, nullptr, "", buffer.data(), static_cast<DWORD>(buffer.size()), file.c_str());
    std::vector<std::string> keys;
    for (DWORD at = 0; at < size && buffer[at];)
    {
        keys.emplace_back(buffer.data() + at);
        at += static_cast<DWORD>(keys.back().size()) + 1;
    }
    return keys;
}
}  // namespace systest
