#pragma once
// CUIEnterStoragePinDlg: asks for the depot PIN ("CheckUserPasswordDlg") when the server wants
// it before opening the depot. Confirm sends the PIN's digest (4215), cancel refuses; the PIN
// box is emptied whenever the dialog opens or closes, and the soft keyboard goes with it. Asked
// again after a PIN was sent, it says the PIN was wrong.

#include "client/common/DlgCallLog.h"
#include "ui/core/UIWndDialog.h"
#include "win32/types.h"

class CUIEnterStoragePinDlg : public TDlgSingleton<CUIEnterStoragePinDlg, CUIWndDialog, EDlgInstance::Latest>
{
public:
    static constexpr int kLabel = 12;
    static constexpr int kConfirm = 13;
    static constexpr int kCancel = 14;
    static constexpr int kClose = 20;
    static constexpr int kPinEdit = 16;

    void Click(DWORD button, LONG x, LONG y) override;
    void ShowWindow(int show) override;

    // Builds the layout once; 0 when it cannot be built.
    int Create();
    int IsShown() const { return IsRender(); }
    // What a click on one child does.
    void OnChild(int child);
    // The depot opened: the PIN sent was right.
    void PinAccepted() { m_bPinSent = 0; }
    int IsPinSent() const { return m_bPinSent; }

private:
    int m_bPinSent = 0;  // a PIN went to the server and no answer came yet
};
