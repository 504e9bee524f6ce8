#pragma once
// CNUIPaiHangRenWuPaiHangDlg: a modal window of ten numbered rows for a ranking-task ranking
// ("PaiHangRenWuPaiHangDlg"); it is built and can be closed, its rows stay empty.

#include "client/common/DlgCallLog.h"
#include "ui/core/UIWndDialog.h"

class CNUIPaiHangRenWuPaiHangDlg : public TDlgSingleton<CNUIPaiHangRenWuPaiHangDlg, CUIWndDialog, EDlgInstance::Latest>
{
public:
    static constexpr DWORD kCloseA = 35;
    static constexpr DWORD kCloseB = 36;
    static constexpr DWORD kFirstRow = 24;

    CNUIPaiHangRenWuPaiHangDlg();
    ~CNUIPaiHangRenWuPaiHangDlg() override;

    int Create();
    void Click(DWORD button, LONG x, LONG y) override;
    void OnChildClick(DWORD id);
    int IsShown() const { return IsRender(); }
};
