#pragma once
// CNUIExitCountdown: the modal countdown before quitting from inside the game (layout
// "ExitCountdownDlg"): it shows the seconds left of "ExitGameCountdown", quits when they have
// passed, and Escape cancels it once for the system menu to learn.

#include "client/common/DlgCallLog.h"
#include "ui/core/UIWndDialog.h"

class CNUIExitCountdown : public TDlgSingleton<CNUIExitCountdown, CUIWndDialog, EDlgInstance::Latest>
{
public:
    CNUIExitCountdown() = default;
    CNUIExitCountdown(const CNUIExitCountdown&) = delete;
    CNUIExitCountdown& operator=(const CNUIExitCountdown&) = delete;

    int Create();
    // Whether Escape cancelled the countdown; clear != 0 resets it.
    int TakeCancelled(int clear);
    int IsShown() const { return m_bShown; }
    // The seconds shown last (-1 before the first drawing).
    int GetShownSeconds() const { return m_nShownSeconds; }

    void Render(LONG x, LONG y) override;
    void KeyDown(DWORD key) override;
    void ShowWindow(int show) override;

private:
    int m_bCreated = 0;
    float m_fStartTime = 0.0f;
    int m_bCancelled = 0;
    int m_bShown = 0;
    int m_nShownSeconds = -1;
};
