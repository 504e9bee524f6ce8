#include "client/hud/shell/UserFilePath.h"

#include <vector>

#include "client/common/SafeFileName.h"
#include "quillet/Convert.h"
#include "system/core/PathMng.h"
#include "win32/file.h"

std::string UserFilePath(const char* folder, const char16_t* account, const char* ext)
{
    const char* root = g_PathMng.GetRootPath();
    if (!root || !*root || !folder || !account || !*account) return {};
    std::string name = quillet::Utf16ToGbk(account);
    if (name.empty()) return {};
    std::vector<char> safe(name.begin(), name.end());
    safe.push_back('\0');
    MakeSafeFileName(safe.data());
    const std::string dir = std::string(root) + folder + "\\";
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir + safe.data() + (ext ? ext : "");
}
