#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>

#include "win32/file.h"
#include "win32/host_path.h"
#include "win32/last_error.h"

namespace
{
std::mutex g_tempLock;
std::string g_tempFolder;  // with its final '/'; empty until made

void RemoveTempFolder()
{
    std::error_code ec;
    if (!g_tempFolder.empty()) std::filesystem::remove_all(g_tempFolder, ec);
}

const std::string& TempFolder()
{
    std::lock_guard guard(g_tempLock);
    if (g_tempFolder.empty())
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/kv-XXXXXX";
        if (mkdtemp(pattern.data()))  // mode 0700
        {
            g_tempFolder = pattern + "/";
            std::atexit(RemoveTempFolder);
        }
    }
    return g_tempFolder;
}
}  // namespace

DWORD GetTempPathA(DWORD size, LPSTR buffer)
{
    const std::string& folder = TempFolder();
    if (folder.empty())
    {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return 0;
    }
    DWORD len = static_cast<DWORD>(folder.size());
    if (!buffer || size <= len) return len + 1;
    std::memcpy(buffer, folder.c_str(), len + 1);
    return len;
}

UINT GetTempFileNameA(LPCSTR folder, LPCSTR prefix, UINT unique, LPSTR name)
{
    if (!folder || !name)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string dir = folder;
    if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir += '\\';
    std::string pre = prefix ? std::string(prefix).substr(0, 3) : std::string();
    std::string path;
    UINT answer = unique;
    if (unique != 0)
    {
        char hex[16];
        std::snprintf(hex, sizeof(hex), "%X", unique & 0xFFFF);
        path = dir + pre + hex + ".tmp";
    }
    else
    {
        std::string host = plat::HostPath(dir + pre + "XXXXXX.tmp");
        int fd = mkstemps(host.data(), 4);  // mode 0600
        if (fd < 0)
        {
            SetLastError(ERROR_PATH_NOT_FOUND);
            return 0;
        }
        close(fd);
        path = dir + host.substr(host.size() - pre.size() - 10);
        answer = 0;
        for (char c : host.substr(host.size() - 10, 6)) answer = answer * 31 + static_cast<unsigned char>(c);
        answer = (answer & 0xFFFF) | 1;
    }
    if (path.size() >= MAX_PATH)
    {
        if (unique == 0) std::remove(plat::HostPath(path).c_str());
        SetLastError(ERROR_BUFFER_OVERFLOW);
        return 0;
    }
    std::memcpy(name, path.c_str(), path.size() + 1);
    return answer;
}
