#include "client/items/shops/WeiXinSaoMaTabDlg.h"

#include "client/common/ClientAccessors.h"

bool CWeiXinSaoMaTabDlg::Create()
{
    if (m_bCreated) return true;
    if (!InitUIWindow("SaoMaChongZhiDlg")) return false;
    SetWindowPosition((GetAppWinCx() - static_cast<int>(GetWindowWidth())) / 2,
                      (GetAppWinCy() - static_cast<int>(GetWindowHeight())) / 2);
    SetScreenMoveRange();
    SetChildWndRenderState(kQrPicture, 1);
    m_bCreated = 1;
    return true;
}

void CWeiXinSaoMaTabDlg::ShowWindow(int show)
{
    if (!m_bCreated) return;
    m_bShown = show ? 1 : 0;
    CUIWndDialog::ShowWindow(m_bShown);
}

void CWeiXinSaoMaTabDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    OnChildClick(GetActiveChildWndIndex());
}

void CWeiXinSaoMaTabDlg::OnChildClick(int child)
{
    if (child == kCloseButton) ShowWindow(0);
}
