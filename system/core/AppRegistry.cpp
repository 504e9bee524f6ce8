#include "system/core/AppRegistry.h"

#include <cstring>

const char* GetAppKeyName()
{
    return "SOFTWARE\\Mirvane\\Mirvane \\OnLine";
}

int GetRegKeyValue(const char* keyPath, const char* valueName, char* out, HKEY root)
{
    if (!out) return 0;
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return 0;
    BYTE value[257] = {};
    DWORD size = 256;
    DWORD type = 0;
    const LONG result = RegQueryValueExA(key, valueName, nullptr, &type, value, &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS) return 0;
    const size_t length = strnlen(reinterpret_cast<const char*>(value), 255);
    std::memcpy(out, value, length);
    out[length] = '\0';
    return 1;
}

int GetMirvaneRegKeyValue(const char* valueName, char* out, HKEY root)
{
    return GetRegKeyValue(GetAppKeyName(), valueName, out, root);
}
