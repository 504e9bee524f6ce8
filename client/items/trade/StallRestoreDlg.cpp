#include "client/items/trade/StallRestoreDlg.h"

#include "client/items/bag/NUIItem.h"
#include "client/items/trade/StallPrepareDlg.h"
#include "quillet/TextRes.h"
#include "system/config/SystemConfig.h"
#include "vantor/VantorConfig.h"

namespace
{
CStallRestoreDlg* g_pStallRestoreDlg = nullptr;
}  // namespace

CStallRestoreDlg::CStallRestoreDlg()
{
    g_pStallRestoreDlg = this;
}

CStallRestoreDlg::~CStallRestoreDlg()
{
    if (g_pStallRestoreDlg == this) g_pStallRestoreDlg = nullptr;
}

CStallRestoreDlg* CStallRestoreDlg::GetInstance()
{
    return g_pStallRestoreDlg;
}

int CStallRestoreDlg::InitDialog()
{
    if (m_bCreated) return 1;
    if (!InitUIWindow("StallMinDlg")) return 0;
    m_bCreated = 1;
    const int width = Vantor_GetWinCxByRes(g_CfgMirvane.m_VantorCfg.eResolution);
    // Below the radar and its row of buttons, which end 206 below the screen's top.
    SetWindowPosition(width - 160, 212);
    if (CUIWndBase* button = GetChild(0)) button->SetTootips(Quillet_GetStringW(35609));
    return 1;
}

void CStallRestoreDlg::Render(LONG x, LONG y)
{
    RenderStallGuards();
    CUIWndDialog::Render(x, y);
}

void CStallRestoreDlg::ShowWindow(int show)
{
    if (show && !m_bCreated) InitDialog();
    if (show)
    {
        CNUIItem* bag = CNUIItem::GetInstance();
        m_bBagWasShown = bag && bag->IsShown() ? 1 : 0;
    }
    else
        m_bBagWasShown = 0;
    CUIWndDialog::ShowWindow(show);
}

void CStallRestoreDlg::Restore()
{
    if (CStallPrepareDlg* seller = CStallPrepareDlg::GetInstance()) seller->ShowWindow(1);
    CNUIItem* bag = CNUIItem::GetInstance();
    if (m_bBagWasShown && bag && !bag->IsShown()) bag->ShowWindow(1);
    ShowWindow(0);
}

void CStallRestoreDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    if (GetActiveChildWndIndex() == 0) Restore();
}
