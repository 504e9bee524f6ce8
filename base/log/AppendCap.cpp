#include "base/log/AppendCap.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "win32/host_path.h"

bool MakeRoomToAppend(const char* path, uint64_t adding, uint64_t cap)
{
    if (!path || !*path) return false;
    const std::filesystem::path file = plat::HostPath(path);
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size == 0 || size + adding <= cap) return false;
    std::filesystem::path old = file;
    old += ".old";
    std::filesystem::rename(file, old, error);
    return !error;
}
