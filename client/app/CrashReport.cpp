#include "client/app/CrashReport.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "brelix/BXSafeStr.h"
#include "system/core/ExeFolder.h"
#include "win32/file.h"
#include "win32/host_path.h"

SCrashUploadCfg g_CrashUploadCfg{};

namespace
{
constexpr int kBugDumpPathSize = 520;

void EmptyHostFolder(const std::filesystem::path& folder)
{
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    {
        const std::filesystem::directory_entry& entry = *it;
        std::error_code kind;
        if (entry.is_directory(kind) && !entry.is_symlink(kind))
            EmptyHostFolder(entry.path());
        else
            std::filesystem::remove(entry.path(), kind);
    }
}
}  // namespace

int EmptyFolderFiles(const char* folder)
{
    if (!folder) return -1;
    const std::filesystem::path host(plat::HostPath(folder));
    std::error_code ec;
    if (!std::filesystem::is_directory(host, ec)) return -3;
    EmptyHostFolder(host);
    return 1;
}

void SetCrashUploadSettings()
{
    BX_SafeStrCpy(g_CrashUploadCfg.szAccount, sizeof(g_CrashUploadCfg.szAccount), "zerazevod");
    BX_SafeStrCpy(g_CrashUploadCfg.szPassword, sizeof(g_CrashUploadCfg.szPassword), "exzznzzpz765359");
    g_CrashUploadCfg.szServer[0] = '\0';
    g_CrashUploadCfg.wPort = 21;
    g_CrashUploadCfg.bUpload = 1;
}

void InstallCrashReporter()
{
    char current[kBugDumpPathSize] = {};
    GetCurrentDirectoryA(sizeof(current), current);
    char folder[kBugDumpPathSize];
    JoinPathText(folder, sizeof(folder), current, "\\bugdump");
    if (_access(folder, 0) != 0) CreateDirectoryA(folder, nullptr);
}
