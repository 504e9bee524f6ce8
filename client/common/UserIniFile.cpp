#include "client/common/UserIniFile.h"

#include "brelix/WinIniFile.h"
#include "client/common/SafeFileName.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "quillet/Convert.h"
#include "system/core/PathMng.h"
#include "win32/file.h"

namespace
{
constexpr int kMaxUserIniNameBytes = 20;
}  // namespace

int OpenUserIniFile(CWinIniFile& ini, const char* folder, std::string& path)
{
    path.clear();
    CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg();
    if (!shell || !*g_PathMng.GetRootPath()) return -1;
    const std::string dir = std::string(g_PathMng.GetRootPath()) + folder + "\\";
    CreateDirectoryA(dir.c_str(), nullptr);
    const std::string name = quillet::Utf16ToGbk(shell->GetUserName());
    if (name.empty() || name.size() > static_cast<size_t>(kMaxUserIniNameBytes)) return -1;
    char safe[kMaxUserIniNameBytes + 1] = {};
    name.copy(safe, name.size());
    MakeSafeFileName(safe);
    const std::string file = dir + safe + ".ini";
    ini.Init(file.c_str());
    path = file;
    return 1;
}
