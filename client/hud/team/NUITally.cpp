#include "client/hud/team/NUITally.h"

#include <cstring>

#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/notices/NoticeRecords.h"
#include "system/config/SystemConfig.h"
#include "ui/controls/UICtrlLabel.h"
#include "vantor/VantorConfig.h"

int CNUITally::Create()
{
    if (!InitUIWindow("PKMatchTally")) return 0;
    CUICtrlLabel& versus = GetLabel(kVersus);
    versus.SetCaptionStyle(2);
    versus.SetCaption(u"VS");
    GetLabel(kFirstScore).SetLabelNumb(0);
    GetLabel(kSecondScore).SetLabelNumb(0);
    return 1;
}

void CNUITally::SetNames(const SWStringPair& names)
{
    m_strFirst = names.strFirst;
    m_strSecond = names.strSecond;
    if (!IsBuild()) return;
    GetLabel(kFirstName).SetCaption(m_strFirst.c_str());
    GetLabel(kSecondName).SetCaption(m_strSecond.c_str());
}

void CNUITally::SetScores(const void* scores)
{
    if (!scores) return;
    std::memcpy(&m_nFirstScore, scores, sizeof(m_nFirstScore));
    std::memcpy(&m_nSecondScore, static_cast<const uint8_t*>(scores) + sizeof(m_nFirstScore), sizeof(m_nSecondScore));
    if (!IsBuild()) return;
    GetLabel(kFirstScore).SetLabelNumb(m_nFirstScore);
    GetLabel(kSecondScore).SetLabelNumb(m_nSecondScore);
}

void CNUITally::SetResultColor(int stage)
{
    const DWORD color = stage == 2 ? kStartedColor : stage == 3 ? kDecisiveColor : kRunningColor;
    if (!IsBuild()) return;
    GetLabel(kFirstScore).SetTextColor(color);
    GetLabel(kSecondScore).SetTextColor(color);
}

void CNUITally::ShowWindow(int show)
{
    const LONG screenWidth = Vantor_GetWinCxByRes(g_CfgMirvane.m_VantorCfg.eResolution);
    LONG barY = 0;
    if (CNUIQuickBar* bar = CNUIQuickBar::GetInstance()) barY = bar->GetExpandBar().GetY();
    SetWindowPosition(screenWidth - static_cast<LONG>(Width()), barY - static_cast<LONG>(GetWindowHeight()));
    if (!show && IsBuild())
    {
        GetLabel(kFirstName).SetCaption(u"");
        GetLabel(kSecondName).SetCaption(u"");
        GetLabel(kFirstScore).SetLabelNumb(0);
        GetLabel(kSecondScore).SetLabelNumb(0);
    }
    CUIWndDialog::ShowWindow(show);
}
