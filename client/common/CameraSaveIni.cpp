#include "client/common/CameraSaveIni.h"

#include <cstring>
#include <string>

#include "client/common/SafeFileName.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "quillet/Convert.h"
#include "system/core/PathMng.h"
#include "win32/file.h"

CCameraSaveIni* g_pCameraSaveIni = nullptr;
CCameraSaveIni g_CameraSaveIni;

namespace
{
constexpr int kMaxCameraUserNameBytes = 20;
}  // namespace

CCameraSaveIni::CCameraSaveIni()
{
    g_pCameraSaveIni = this;
}

CCameraSaveIni::~CCameraSaveIni()
{
    if (g_pCameraSaveIni == this) g_pCameraSaveIni = nullptr;
}

void CCameraSaveIni::Open()
{
    if (IsOpen() || !*g_PathMng.GetRootPath()) return;
    m_strPath.clear();
    const std::string folder = std::string(g_PathMng.GetRootPath()) + "CameraSave\\";
    CreateDirectoryA(folder.c_str(), nullptr);

    CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg();
    if (!shell) return;
    const char16_t* user = shell->GetUserName();
    const int bytes = Quillet_WcsToMbcs(user, static_cast<char*>(nullptr), 0);
    if (bytes < 1 || bytes > kMaxCameraUserNameBytes) return;
    char name[128] = {};
    Quillet_WcsToMbcs(user, name);
    MakeSafeFileName(name);
    const std::string path = folder + name + ".ini";
    Init(path.c_str());
    m_strPath = path;
}
