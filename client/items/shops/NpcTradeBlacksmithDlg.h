#pragma once
// CNpcTradeBlacksmithDlg: the blacksmith's shop ("NpcTradeDlgBlacksmith"): the goods of the
// plain shop with a sell check box, a repair check box and a repair-all button.

#include "client/common/DlgCallLog.h"
#include "client/items/shops/NpcTradeDlg.h"

class CNpcTradeBlacksmithDlg : public TDlgSingleton<CNpcTradeBlacksmithDlg, CNpcTradeDlg, EDlgInstance::Latest>
{
public:
    CNpcTradeBlacksmithDlg();
    ~CNpcTradeBlacksmithDlg() override;

    void Click(DWORD button, LONG x, LONG y) override;
    CUIWndBase* NewWndBase(DWORD kind, int number) override;
    int InitDialog() override;
    int ResetItemActionMode(int flags) override;
    // The repair-all question's answer arrives through the dialog's message-box events.
    void OnMessageBoxOK(CUICtrlMessageBox* box) override;
    void OnMessageBoxCancel(CUICtrlMessageBox* box) override;
    // The repair-all question's OK: request 4270 (3, 1) for everything worn.
    void OnRepairAllOK();
};
