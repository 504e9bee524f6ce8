#include "setup/SetupApp.h"

#include <string_view>

#include "setup/LanguageFolder.h"
#include "setup/Resources.h"
#include "setup/SetupDlg.h"
#include "win32/language.h"
#include "win32/system.h"
#include "win32dlg/Dialog.h"

CSetupApp theApp;

namespace
{
constexpr DWORD kModulePathBuffer = 520;
}  // namespace

CSetupApp::CSetupApp() : CWinApp("QuvSetup") {}

BOOL CSetupApp::InitInstance()
{
    RegisterSetupResources();
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    CWinApp::InitInstance();
    GetProgramFolder();
    {
        CSetupDlg dlg;
        m_pMainWnd = &dlg;
        dlg.DoModal();
        m_pMainWnd = nullptr;
    }
    return FALSE;
}

void CSetupApp::GetProgramFolder()
{
    char path[kModulePathBuffer] = {};
    GetModuleFileNameA(nullptr, path, kModulePathBuffer);
    path[kModulePathBuffer - 1] = '\0';
    const std::string_view full(path);
    const size_t cut = full.find_last_of("\\/");
    m_strProgramFolder = cut == std::string_view::npos ? CString() : CString(path, static_cast<int>(cut));
}

CString CSetupApp::GetSystemCfgPath() const
{
    return m_strProgramFolder + "\\..\\data\\System.cfg";
}

CString CSetupApp::GetGameOptionPath() const
{
    return m_strProgramFolder + "\\..\\data\\GameOption.cfg";
}

CString CSetupApp::GetFormulaParameterPath() const
{
    return m_strProgramFolder + "\\..\\KvData\\FormulaParameter.cfg";
}

CString CSetupApp::RegionPath(const char* file) const
{
    return m_strProgramFolder + "\\..\\Region\\" + GetLanguageFolder(GetUserDefaultLangID()) + "\\" + file;
}

CString CSetupApp::GetLabelTextPath() const
{
    return RegionPath("QuvSetupText.ini");
}

CString CSetupApp::GetDetectorTextPath() const
{
    return RegionPath("SystemDetector.ini");
}

BOOL CSetupApp::OnCommand(UINT id)
{
    return id == ID_HELP ? TRUE : FALSE;
}
