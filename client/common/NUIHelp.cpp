#include "client/common/NUIHelp.h"

#include "brelix/WinIniFile.h"
#include "client/data/GlbData.h"
#include "rules/data/FormulaParameter.h"
#include "system/core/ModuleMng.h"
#include "system/core/PathMng.h"
#include "ui/core/MirvaneShortCut.h"
#include "ui/core/MouseInput.h"
#include "ui/core/UICore.h"
#include "win32/clock.h"
#include "win32ui/window.h"

namespace
{
int HelpCustomVersionOn()
{
    return gFormulaParaSet.g_CustomVersion > 2;
}
}  // namespace

CNUIHelp::CNUIHelp()
{
    s_pHelp = this;
}

CNUIHelp::~CNUIHelp()
{
    if (m_bAdded)
        if (CUICore* core = CUICore::GetUICore()) core->DelTask(this);
    if (s_pHelp == this) s_pHelp = nullptr;
}

int CNUIHelp::OpenHelpBrowser()
{
    if (m_bOpened) return 1;
    m_Guide.Create();
    BuildStartUrl();
    if (CModuleMng* modules = CModuleMng::GetModuleMng())
        if (HWND game = modules->GetMainWnd()) SetActiveWindow(game);
    m_bOpened = 1;
    return 1;
}

void CNUIHelp::BuildStartUrl()
{
    CWinIniFile ini;
    ini.Init((std::string(g_PathMng.GetDataPath()) + "System.cfg").c_str());
    char page[kMaxIndexChars + 1] = {};
    ini.LoadProfileString("Help", "Index", "index.html", page, sizeof(page));
    if (ini.LoadProfileInt("Help", "bInternet", 0) == 0)
        m_strStartUrl = std::string(g_PathMng.GetRootPath()) + "Help\\Html\\" + page;
    else
        m_strStartUrl = page;
}

void CNUIHelp::ShowWindow(int show)
{
    if (!HelpCustomVersionOn()) return;
    CUIWndDialog::ShowWindow(show);
    if (show) m_dwShownTick = GetTickCount();
}

void CNUIHelp::VersionCtrl()
{
    if (!HelpCustomVersionOn()) SetWindowActive(0);
}

void CNUIHelp::Render(LONG, LONG)
{
    SetMouseOnWindow(1);
}

void CNUIHelp::uicore_task()
{
    SetMouseOnWindow(1);
    if (GetTickCount() - m_dwShownTick < kHotKeyDelayMs) return;
    CMouseInput* input = GetGlbMouseInput();
    if (!input) return;
    input->GetShortCut().DirectLogicShortcut(kHelpHotKey);
    if (IsShown()) input->GetShortCut().DirectLogicShortcut(kGuideHotKey);
}
