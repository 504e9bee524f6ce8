#pragma once
// CNUIRechargeActivity: the recharge activity window (null until built). Its own window is still to come: each
// operation here keeps what it receives, in order, and the shown flag.

#include "base/records/CurrencyActivityInfo.h"
#include "client/common/DlgCallLog.h"

class CNUIRechargeActivity : public TDlgSingleton<CNUIRechargeActivity>
{
public:
    int Create() { return RecordStep("Create"); }
    void SetActivityList(const STOC_CurrencyActivityInfo& info) { Record("SetActivityList", info.lstActivity.size()); }
    void RefreshActivityList(const STOC_CurrencyActivityInfo& info)
    {
        Record("RefreshActivityList", info.lstActivity.size());
    }
    void ShowResult(int answer) { Record("ShowResult", answer); }
    void ClearPendingBuy(int entryID) { Record("ClearPendingBuy", entryID); }
};
