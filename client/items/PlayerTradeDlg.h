#pragma once
// CPlayerTradeDlg: the trade window between two players. Its own window is still to come:
// each operation here keeps what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"
#include "system/core/SysMessage.h"
#include "win32/types.h"

class CPlayerTradeDlg : public TDlgSingleton<CPlayerTradeDlg>
{
public:
    int InitDialog() { return RecordStep("InitDialog"); }
    void ClealLogicData() { Record("ClealLogicData"); }
    void RefreshCell(int x, int y) { Record("RefreshCell", x, y); }
    void BeginTrade(DWORD partner) { Record("BeginTrade", partner); }
    void EndTrade() { Record("EndTrade"); }
    // Offers an item in the trade grid; 1 on success.
    int QuickAddItem(const void* item, int send)
    {
        Record("QuickAddItem", item, send);
        return 0;
    }
    void Refresh() { Record("Refresh"); }
    void UpdateButtons() { Record("UpdateButtons"); }
    void LockConfirmButton() { Record("LockConfirmButton"); }
    void OnTradeCancelled() { Record("OnTradeCancelled"); }
    void OnTradeResult(int result) { Record("OnTradeResult", result); }
    void OnPartnerItemAdded(int a, int b, const void* data) { Record("OnPartnerItemAdded", a, b, data); }
    void OnPartnerItemRemoved(DWORD itemID) { Record("OnPartnerItemRemoved", itemID); }
    void OnPartnerMoneyChanged(DWORD money) { Record("OnPartnerMoneyChanged", money); }
    void OnPartnerGoldChanged(DWORD gold) { Record("OnPartnerGoldChanged", gold); }
    // The trade notice text of a kind (kept here until the texts join).
    void ShowNoticeText(int kind) { Record("ShowTradeNoticeText", kind); }
};

// Cancels the running trade (request 8).
inline void SendTradeCancelMsg()
{
    SYS_Message(8, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
}
// Shows the trade notice of a kind; nothing without the trade window.
inline void ShowTradeNoticeText(int kind)
{
    if (CPlayerTradeDlg* dlg = CPlayerTradeDlg::GetInstance()) dlg->ShowNoticeText(kind);
}
