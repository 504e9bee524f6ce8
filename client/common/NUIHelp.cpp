#include "client/common/NUIHelp.h"

#include "brelix/WinIniFile.h"
#include "client/common/MyHtmlFrame.h"
#include "client/data/GlbData.h"
#include "client/hud/quickbar/OpenSystemButtons.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/core/ModuleMng.h"
#include "system/core/PathMng.h"
#include "ui/controls/UICtrlMessageBox.h"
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

CNUIHelp::~CNUIHelp()
{
    delete m_pFrame;
    m_pFrame = nullptr;
    if (m_bAdded)
        if (CUICore* core = CUICore::GetUICore()) core->DelTask(this);
}

int CNUIHelp::OpenHelpBrowser()
{
    if (m_bOpened) return 1;
    m_Guide.Create();
    CModuleMng* modules = CModuleMng::GetModuleMng();
    HWND game = modules ? modules->GetMainWnd() : nullptr;
    m_pFrame = new CMyHtmlFrame;
    m_pFrame->Init(game);
    BuildStartUrl();
    NavigateOnce();
    if (game) SetActiveWindow(game);
    m_bOpened = 1;
    return 1;
}

void CNUIHelp::NavigateOnce()
{
    if (m_bNavigated || !m_pFrame || !m_pFrame->GetHtmlView() || !m_pFrame->GetHtmlView()->m_hWnd) return;
    m_pFrame->GetHtmlView()->Navigate2(m_strStartUrl.c_str());
    m_bNavigated = 1;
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
    if (!m_pFrame || m_pFrame->IsDestroyed() || !m_pFrame->m_hWnd) return;
    CUICore* core = CUICore::GetUICore();
    if (show)
    {
        m_pFrame->ShowWindow(SW_SHOW);
        if (core && !m_bAdded) core->AddTask(this);
    }
    else
    {
        m_pFrame->ShowWindow(SW_HIDE);
        if (core && m_bAdded) core->DelTask(this);
    }
    NavigateOnce();
    if (g_pOpenSystemButtons) g_pOpenSystemButtons->SetDialogHidden(kSystemButtonSlot, IsShown() ? 0 : 1);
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
    // A box over every window (the lost connection) is not hidden by the browser: the browser
    // goes and the game window gets the keyboard back.
    if (auto* box = dynamic_cast<CUICtrlMessageBox*>(CUIWndBase::GetMessageBox()); box && box->IsOverEveryWindow())
    {
        ShowWindow(0);
        CModuleMng* modules = CModuleMng::GetModuleMng();
        if (HWND game = modules ? modules->GetMainWnd() : nullptr) SetActiveWindow(game);
        return;
    }
    SetMouseOnWindow(1);
    if (m_pFrame && !m_pFrame->IsDestroyed())
    {
        POINT cursor{};
        GetCursorPos(&cursor);
        m_pFrame->CheckTip(cursor);
        CModuleMng* modules = CModuleMng::GetModuleMng();
        POINT origin{0, 0};
        if (HWND game = modules ? modules->GetMainWnd() : nullptr) ClientToScreen(game, &origin);
        const POINT frame = m_pFrame->GetScreenPos();
        SetWindowPosition(frame.x - origin.x, frame.y - origin.y);
    }
    if (GetTickCount() - m_dwShownTick < kHotKeyDelayMs) return;
    CMouseInput* input = GetGlbMouseInput();
    if (!input) return;
    input->GetShortCut().DirectLogicShortcut(kHelpHotKey);
    if (IsShown()) input->GetShortCut().DirectLogicShortcut(kGuideHotKey);
}
