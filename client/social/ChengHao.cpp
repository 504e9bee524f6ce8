#include "client/social/ChengHao.h"

#include "system/core/SysMessage.h"

int CChengHao::Create()
{
    if (IsBuild()) return 1;
    InitUIWindow("ChengHouDlg", 0, 0);
    SetWindowPosition(UI_WNDPOS_CENTER);
    SetScreenMoveRange();
    SetAlphaFillFlag(0);
    CUIWndDialog::ShowWindow(0);
    return 1;
}

void CChengHao::ClearData()
{
    m_nCurrentKey = -1;
    m_bOwnRequested = 0;
}

void CChengHao::OnNotice(int, int, int, int, const void*) {}

void RequestPlayerTitles(uint32_t playerID)
{
    SYS_Message(CChengHao::kTitleRequest, 1, 0xFFFF, 0xFFFF, &playerID, sizeof playerID);
}
