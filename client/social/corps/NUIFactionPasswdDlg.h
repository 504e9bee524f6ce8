#pragma once
// CNUIFactionPasswdDlg: the password step of leaving a corps (mode 3) or dismissing it (mode
// 2); idle (1) while hidden. Layout "FactionUserPasswordDlg": edit box 17 (hidden input), the
// prompt label 18, OK 14, without a password 13, cancel 15. The typed password goes only to the
// corps window's request.

#include "client/common/DlgCallLog.h"
#include "ui/core/UIWndDialog.h"

class CNUIFactionPasswdDlg : public TDlgSingleton<CNUIFactionPasswdDlg, CUIWndDialog, EDlgInstance::Latest>
{
public:
    static constexpr int kWithout = 13, kOK = 14, kCancel = 15, kPassword = 17, kPrompt = 18;

    // Builds the dialog from its layout; 0 when the layout is missing.
    int Create();
    void ShowWindow(int show) override;
    void PreparePrompt();
    void Click(DWORD button, LONG x, LONG y) override;
    void OnChildClick(int id);

    void SetMode(int mode) { m_nMode = mode; }
    int GetMode() const { return m_nMode; }
    int IsShown() const { return m_bShown; }

private:
    void ClearPassword();

    int m_nMode = 1;

    int m_bShown = 0;
};
