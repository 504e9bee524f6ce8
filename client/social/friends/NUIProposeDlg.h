#pragma once
// CNUIProposeDlg: the marriage proposal form ("ProposeDlg"): the name of the person proposed
// to and one of three paid ways of announcing it, sent as request 18140.

#include "client/common/DlgCallLog.h"
#include "ui/core/UIWndDialog.h"

class CNUIProposeDlg : public TDlgSingleton<CNUIProposeDlg, CUIWndDialog, EDlgInstance::Latest>
{
public:
    static constexpr WORD kRequest = 18140;
    static constexpr int kClose = 0, kName = 8, kSend = 16, kCancel = 15;

    int Create();
    void Click(DWORD button, LONG x, LONG y) override;
    void ShowWindow(int show) override;
    void OnChildClick(int child);
    int IsShown() const { return GetWindowLayer() != 0 ? 1 : 0; }

private:
};
