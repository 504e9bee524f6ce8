#include "client/app/CrashReporter.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "brelix/BXSafeStr.h"
#include "bugtrap/BugTrap.h"
#include "system/core/ExeFolder.h"
#include "win32/file.h"
#include "win32/handle.h"
#include "win32/host_path.h"
#include "win32/module.h"
#include "win32/profile.h"
#include "win32/system.h"
#include "wininet/WinInet.h"

SCrashUploadCfg g_CrashUploadCfg{};

namespace
{
constexpr int kBugDumpPathSize = 520;
constexpr const char* kCrashUploadSection = "CrashUpload";
constexpr const char* kCrashUploadFile = "CrashUpload.ini";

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

// The fixed part of a version resource: signature, structure version, then the file and
// product versions (most and least significant words).
struct SCrashFixedVersion
{
    DWORD dwSignature;
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;
    DWORD dwFileVersionLS;
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
};
}  // namespace

int EmptyFolderFiles(const char* folder)
{
    if (!folder) return -1;
    std::filesystem::path host(plat::HostPath(folder));
    // "x/" would name the link's target: the folder is judged by its own entry.
    while (host.has_relative_path() && !host.has_filename()) host = host.parent_path();
    std::error_code ec;
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(host, ec))) return -3;
    EmptyHostFolder(host);
    return 1;
}

void CrashUploadSettingsPath(char* out, size_t size)
{
    char module[kBugDumpPathSize] = {};
    GetModuleFileNameA(nullptr, module, sizeof(module));
    char* slash = std::strrchr(module, '\\');
    char* other = std::strrchr(module, '/');
    if (!slash || (other && other > slash)) slash = other;
    if (slash)
        slash[1] = '\0';
    else
        module[0] = '\0';
    JoinPathText(out, size, module, kCrashUploadFile);
}

void SetCrashUploadSettings()
{
    char file[kBugDumpPathSize];
    CrashUploadSettingsPath(file, sizeof(file));
    SCrashUploadCfg& cfg = g_CrashUploadCfg;
    GetPrivateProfileStringA(kCrashUploadSection, "Account", "", cfg.szAccount, sizeof(cfg.szAccount), file);
    GetPrivateProfileStringA(kCrashUploadSection, "Password", "", cfg.szPassword, sizeof(cfg.szPassword), file);
    GetPrivateProfileStringA(kCrashUploadSection, "Server", "", cfg.szServer, sizeof(cfg.szServer), file);
    const UINT port = GetPrivateProfileIntA(kCrashUploadSection, "Port", 21, file);
    cfg.wPort = static_cast<uint16_t>(port > 0 && port < 65536 ? port : 21);
    cfg.bUpload = GetPrivateProfileIntA(kCrashUploadSection, "Upload", 1, file) ? 1 : 0;
}

void InstallCrashReporter()
{
    BT_InstallSehFilter();
    BT_SetAppName("Tuvik_CCN");
    BT_SetReportFormat(BTRF_XML);
    BT_SetFlags(0x25);
    BT_SetActivityType(BTA_SAVEREPORT);
    BT_SetReportFilePath(".\\bugdump");
    BT_SetPostErrHandler(OnCrashReported, 1);
    std::printf("set ok\n");
    std::fflush(stdout);

    char current[kBugDumpPathSize] = {};
    GetCurrentDirectoryA(sizeof(current), current);
    char folder[kBugDumpPathSize];
    JoinPathText(folder, sizeof(folder), current, "\\bugdump");
    if (_access(folder, 0) != 0) CreateDirectoryA(folder, nullptr);
}

void OnCrashReported(INT_PTR)
{
    MessageBoxA(nullptr, "客户端异常退出!", "Error", MB_ICONERROR);
    UploadCrashDumps(g_CrashUploadCfg);
}

void CrashVersionFolder(char* out, size_t size)
{
    std::snprintf(out, size, "0_0_0");
    char module[kBugDumpPathSize] = {};
    GetModuleFileNameA(nullptr, module, sizeof(module));
    DWORD handle = 0;
    const DWORD bytes = GetFileVersionInfoSizeA(module, &handle);
    if (bytes == 0) return;
    std::vector<BYTE> block(bytes);
    if (!GetFileVersionInfoA(module, handle, bytes, block.data())) return;
    void* fixed = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block.data(), "\\", &fixed, &length) || !fixed || length < sizeof(SCrashFixedVersion)) return;
    SCrashFixedVersion v;
    std::memcpy(&v, fixed, sizeof(v));
    std::snprintf(out, size, "%u_%u_%u", static_cast<unsigned>(v.dwFileVersionMS & 0xFFFF),
                  static_cast<unsigned>(v.dwFileVersionLS >> 16), static_cast<unsigned>(v.dwProductVersionLS & 0xFFFF));
}

void UploadCrashDumps(const SCrashUploadCfg& cfg)
{
    if (!cfg.bUpload || !cfg.szServer[0]) return;
    char host[1024] = {};
    gethostname(host, sizeof(host) - 1);
    char version[64];
    CrashVersionFolder(version, sizeof(version));

    HINTERNET session = InternetOpenA(host, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    if (!session) return;
    HINTERNET ftp = InternetConnectA(session, cfg.szServer, cfg.wPort, cfg.szAccount, cfg.szPassword,
                                     INTERNET_SERVICE_FTP, INTERNET_FLAG_PASSIVE | FTP_TRANSFER_TYPE_BINARY, 0);
    if (!ftp)
    {
        InternetCloseHandle(session);
        return;
    }
    std::string remote;
    for (const char* part = version; *part;)
    {
        const char* slash = std::strchr(part, '/');
        const size_t n = slash ? static_cast<size_t>(slash - part) : std::strlen(part);
        remote.append(part, n).append("/");
        FtpCreateDirectoryA(ftp, remote.c_str());
        part += n + (slash ? 1 : 0);
    }

    char current[kBugDumpPathSize] = {};
    GetCurrentDirectoryA(sizeof(current), current);
    char pattern[kBugDumpPathSize + 32];
    // The folder is joined with a separator: "<current>.\bugdump" would name a sibling.
    std::snprintf(pattern, sizeof(pattern), "%s%s", current, "\\bugdump\\*.*");
    WIN32_FIND_DATAA found{};
    HANDLE find = FindFirstFileA(pattern, &found);
    if (find != INVALID_HANDLE_VALUE)
    {
        int looked = 0;
        do
        {
            ++looked;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            char local[kBugDumpPathSize + MAX_PATH + 32];
            std::snprintf(local, sizeof(local), "%s\\bugdump\\%s", current, found.cFileName);
            std::string name = std::string(".\\") + found.cFileName;
            for (char& c : name)
                if (c == '\\') c = '/';
            const std::string target = std::string(version) + "/" + name;
            FtpPutFileA(ftp, local, target.c_str(), FTP_TRANSFER_TYPE_BINARY, 0);
        } while (looked < kMaxCrashUploadEntries && FindNextFileA(find, &found));
        FindClose(find);
    }
    InternetCloseHandle(session);
}

int RunCrashReportProcess(const char* commandLine)
{
    if (!commandLine || !std::strstr(commandLine, BT_CRASH_SWITCH)) return 0;
    SetCrashUploadSettings();
    BT_SetPostErrHandler(OnCrashReported, 1);
    return BT_RunCrashProcessForCommandLine(commandLine);
}
