#include "client/modules/OuterSelConfirmDlg.h"

#include "client/modules/ShellMainDlg.h"
#include "quillet/TextRes.h"
#include "ui/controls/UICtrlLabel.h"

int COuterSelConfirmDlg::Init(const char* layout)
{
    if (!layout) return 0;
    const int built = InitUIWindow(layout, 200, 200);
    if (!built) return 0;
    m_nBuilt = built;
    SetWindowPosition(UI_WNDPOS_CENTER);
    GetLabel(6).SetCaption(Quillet_GetStringW(5091));
    SetDialogModel(1);
    return built;
}

void COuterSelConfirmDlg::Show(int show)
{
    m_bShown = show ? 1 : 0;
    ShowWindow(m_bShown);
}

void COuterSelConfirmDlg::Click(DWORD, LONG, LONG)
{
    OnCommand(GetActiveChildWndIndex());
}

void COuterSelConfirmDlg::KeyDown(DWORD key)
{
    if (key == 13)
        OnCommand(kQuit);
    else if (key == 27)
        OnCommand(kCancel);
}

void COuterSelConfirmDlg::OnCommand(int id)
{
    if (id == kQuit && m_pOwner)
        m_pOwner->LogoutAndQuit();
    else if (id == kCancel)
        Show(0);
}
