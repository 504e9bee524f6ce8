#include <cstring>

#include "win32/file.h"
#include "win32/host_path.h"
#include "win32/last_error.h"

DWORD GetShortPathNameA(LPCSTR longPath, LPSTR shortPath, DWORD size)
{
    if (!longPath)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (!plat::PathExists(longPath))
    {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    DWORD len = static_cast<DWORD>(std::strlen(longPath));
    if (!shortPath || size <= len) return len + 1;
    std::memmove(shortPath, longPath, len + 1);
    return len;
}
