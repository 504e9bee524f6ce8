#pragma once
// COuterSelConfirmDlg: the quit confirmation of the select screen ("OuterCreateConfirmDlg"):
// 7 logs out and quits, 8 closes it.

#include "ui/core/UIWndDialog.h"

class CShellMainDlg;

class COuterSelConfirmDlg : public CUIWndDialog
{
public:
    static constexpr int kQuit = 7;
    static constexpr int kCancel = 8;

    explicit COuterSelConfirmDlg(CShellMainDlg* owner) : m_pOwner(owner) {}

    int Init(const char* layout);
    void Click(DWORD button, LONG x, LONG y) override;
    // Enter answers as the quit button, Esc as the cancel button.
    void KeyDown(DWORD key) override;
    using CUIWndDialog::KeyDown;
    void OnCommand(int id);
    void Show(int show);
    int IsShown() const { return m_bShown; }

private:
    CShellMainDlg* m_pOwner;
    int m_nBuilt = 0;
    int m_bShown = 0;
};
