#pragma once
// Windows file attributes and times from a host stat record.

#include <sys/stat.h>

#include "win32/file.h"

namespace plat::detail
{
inline DWORD AttributesOf(const struct stat& st)
{
    if (S_ISDIR(st.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
    return (st.st_mode & S_IWUSR) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}

// 100-nanosecond steps since 1601-01-01 UTC.
inline FILETIME ToFileTime(const struct timespec& ts)
{
    constexpr int64_t kSecondsFrom1601To1970 = 11644473600LL;
    const int64_t steps = (static_cast<int64_t>(ts.tv_sec) + kSecondsFrom1601To1970) * 10000000 + ts.tv_nsec / 100;
    const uint64_t u = steps < 0 ? 0 : static_cast<uint64_t>(steps);
    return FILETIME{static_cast<DWORD>(u), static_cast<DWORD>(u >> 32)};
}
}  // namespace plat::detail
