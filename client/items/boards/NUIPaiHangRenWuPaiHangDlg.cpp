#include "client/items/boards/NUIPaiHangRenWuPaiHangDlg.h"

#include "quillet/TextRes.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"

CNUIPaiHangRenWuPaiHangDlg::CNUIPaiHangRenWuPaiHangDlg()
{
    SetDialogModel(1);
}

CNUIPaiHangRenWuPaiHangDlg::~CNUIPaiHangRenWuPaiHangDlg() = default;

int CNUIPaiHangRenWuPaiHangDlg::Create()
{
    InitUIWindow("PaiHangRenWuPaiHangDlg", static_cast<DWORD>(-1), static_cast<DWORD>(-1));
    if (!IsInitSucceed() || !IsBuild()) return 0;
    TakeInstance();
    SetScreenMoveRange();
    SetWindowPosition(UI_WNDPOS_CENTER);
    GetButton(kCloseA).SetCaption(Quillet_GetStringW(11657));
    GetLabel(12).SetCaption(Quillet_GetStringW(1870));
    GetLabel(13).SetCaption(Quillet_GetStringW(11036));
    for (int r = 0; r < 10; ++r)
    {
        GetLabel(14 + static_cast<DWORD>(r)).SetLabelNumb(r + 1);
        CUICtrlLabel& row = GetLabel(kFirstRow + static_cast<DWORD>(r));
        row.RegistryWindow();
        row.SetWindowActive(1);
    }
    return 1;
}

void CNUIPaiHangRenWuPaiHangDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (button == 1 && child >= 0) OnChildClick(static_cast<DWORD>(child));
}

void CNUIPaiHangRenWuPaiHangDlg::OnChildClick(DWORD id)
{
    if (id != kCloseA && id != kCloseB) return;
    if (IsBuild())
        for (int r = 0; r < 10; ++r)
        {
            CUICtrlLabel& row = GetLabel(kFirstRow + static_cast<DWORD>(r));
            row.SetCaption(u"");
            row.ClearItemTootips();
        }
    ShowWindow(0);
}
