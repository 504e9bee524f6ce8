#pragma once
// CNUITeamCtrl: the team name dialog (layout "NewTeamName"): an edit box for the name, a
// confirm and a cancel button; the name passes the word filter before it is sent.

#include "client/common/DlgCallLog.h"
#include "ui/core/UIWndDialog.h"

class CNUITeamCtrl : public TDlgSingleton<CNUITeamCtrl, CUIWndDialog, EDlgInstance::Latest>
{
public:
    // The filtered text shown back stays within this many bytes, its zero unit included.
    static constexpr int kFilteredBytes = 20;

    CNUITeamCtrl() = default;
    CNUITeamCtrl(const CNUITeamCtrl&) = delete;
    CNUITeamCtrl& operator=(const CNUITeamCtrl&) = delete;

    int InitDialog();
    int IsShown() const { return m_bShown; }
    void ShowWindow(int show) override;
    void Click(DWORD button, LONG x, LONG y) override;
    // Escape hides the dialog, Enter submits the name.
    void KeyDown(DWORD key) override;
    using CUIWndDialog::KeyDown;
    void OnChildClick(int id);
    // Checks the edited name and sends it, or shows its filtered form and text 26768.
    void SubmitName();

private:
    int m_bBuilt = 0;
    int m_bShown = 0;
};
