#include "client/common/CameraSaveIni.h"

#include <cstring>
#include <string>

#include "client/hud/NUIShellDlg.h"
#include "quillet/Convert.h"
#include "system/core/PathMng.h"
#include "win32/file.h"

CCameraSaveIni* g_pCameraSaveIni = nullptr;
CCameraSaveIni g_CameraSaveIni;

namespace
{
constexpr int kMaxCameraUserNameBytes = 20;

// Replaces, outside double-byte characters, what could lead the file out of its folder.
void MakeCameraFileName(char* name)
{
    const size_t length = std::strlen(name);
    const std::string original(name, length);
    for (size_t i = 0; i < length; ++i)
    {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c >= 0x81 && c <= 0xFE && i + 1 < length)
        {
            ++i;  // a GBK pair: its second byte may look like '\'
            continue;
        }
        const bool dots = c == '.' && ((i + 1 < length && original[i + 1] == '.') || (i > 0 && original[i - 1] == '.'));
        if (c < 0x20 || c == 0x7F || c == '\\' || c == '/' || c == ':' || dots) name[i] = '_';
    }
}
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
    MakeCameraFileName(name);
    const std::string path = folder + name + ".ini";
    Init(path.c_str());
    m_strPath = path;
}
