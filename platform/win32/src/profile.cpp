#include "win32/profile.h"

#include <cstring>
#include <string>
#include <vector>

#include "win32/ini_document.h"
#include "win32/text_parse.h"

namespace
{
DWORD CopyList(const std::vector<std::string>& names, char* buffer, DWORD size)
{
    if (size < 2)
    {
        buffer[0] = '\0';
        return 0;
    }
    DWORD used = 0;
    for (const std::string& name : names)
    {
        // Room for the name, its terminator and the list's final terminator.
        if (used + name.size() + 2 > size)
        {
            buffer[used] = '\0';
            if (used + 1 < size) buffer[used + 1] = '\0';
            return size - 2;
        }
        std::memcpy(buffer + used, name.data(), name.size());
        used += static_cast<DWORD>(name.size());
        buffer[used++] = '\0';
    }
    buffer[used] = '\0';
    return used;
}
}  // namespace

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer, DWORD size, LPCSTR file)
{
    if (!buffer || size == 0) return 0;
    plat::IniDocument doc;
    if (file) doc.Load(file);
    if (!section) return CopyList(doc.Sections(), buffer, size);
    if (!key) return CopyList(doc.Keys(section), buffer, size);
    auto value = doc.Find(section, key);
    std::string_view src = value ? *value : std::string_view(def ? def : "");
    if (!value)
        while (!src.empty() && plat::text::IsBlank(src.back())) src.remove_suffix(1);  // as Windows trims the default
    size_t n = plat::text::GbkPrefixLength(src, size - 1);
    std::memcpy(buffer, src.data(), n);
    buffer[n] = '\0';
    return static_cast<DWORD>(n);
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file)
{
    if (!section || !file) return FALSE;
    plat::IniDocument doc;
    doc.Load(file);
    HRESULT hr = (key && value) ? doc.Save(section, key, value) : doc.Remove(section, key);
    return hr == S_OK ? TRUE : FALSE;
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT def, LPCSTR file)
{
    if (!section || !key) return static_cast<UINT>(def);
    plat::IniDocument doc;
    if (file) doc.Load(file);
    auto value = doc.Find(section, key);
    if (!value) return static_cast<UINT>(def);
    std::string_view text = *value;
    size_t i = 0;
    while (i < text.size() && plat::text::IsBlank(text[i])) ++i;
    if (i == text.size()) return static_cast<UINT>(def);
    bool negative = false;
    if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
    UINT number = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        number = number * 10u + static_cast<UINT>(text[i] - '0');
    return negative ? 0u - number : number;
}
