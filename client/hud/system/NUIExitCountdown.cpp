#include "client/hud/system/NUIExitCountdown.h"

#include <cstdio>
#include <string>

#include "base/time/GameClock.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/system/NUISystemMenu.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "ui/controls/UICtrlLabel.h"
#include "vantor/VantorConfig.h"

namespace
{
float CountdownNow()
{
    const CGameClock* clock = CGameClock::GetClock();
    return clock ? clock->GetAppTime() : 0.0f;
}

// The text with its number placeholder (a "%d" or "%u" of the text) replaced by n.
std::u16string CountdownText(const char16_t* text, int n)
{
    std::u16string out = text ? text : u"";
    const std::string digits = std::to_string(n);
    const std::u16string number(digits.begin(), digits.end());
    for (const char16_t* mark : {u"%d", u"%u"})
        if (const size_t at = out.find(mark); at != std::u16string::npos) return out.replace(at, 2, number);
    return out + number;
}
}  // namespace

int CNUIExitCountdown::Create()
{
    if (m_bCreated) return 1;
    if (!InitUIWindow("ExitCountdownDlg")) return 0;
    const int w = GetAppWinCx();
    const int h = GetAppWinCy();
    SetWindowPosition((w - static_cast<int>(GetWindowWidth())) / 2, (h - static_cast<int>(GetWindowHeight())) / 2);
    GetLabel(1).SetCaption(Quillet_GetStringW(30690));
    SetDialogModel(1);
    m_bCreated = 1;
    return 1;
}

void CNUIExitCountdown::ShowWindow(int show)
{
    if (!m_bCreated) return;
    m_fStartTime = CountdownNow();
    m_bShown = show ? 1 : 0;
    CUIWndDialog::ShowWindow(m_bShown);
}

void CNUIExitCountdown::Render(LONG x, LONG y)
{
    const float elapsed = CountdownNow() - m_fStartTime;
    const float length = gFormulaParaSet.ExitGameCountdown;
    if (elapsed >= length)
    {
        if (CNUISystemMenu* menu = CNUISystemMenu::GetSystemMenu()) menu->QuitGame();
        return;
    }
    m_nShownSeconds = static_cast<int>(length - elapsed) + 1;
    GetLabel(0).SetCaption(CountdownText(Quillet_GetStringW(30691), m_nShownSeconds).c_str());
    CUIWndBase::SetMouseOnWindow(1);
    CUIWndDialog::Render(x, y);
}

void CNUIExitCountdown::KeyDown(DWORD key)
{
    if (key != 27) return;
    ShowWindow(0);
    m_bCancelled = 1;
}

int CNUIExitCountdown::TakeCancelled(int clear)
{
    const int cancelled = m_bCancelled;
    if (clear) m_bCancelled = 0;
    return cancelled;
}
