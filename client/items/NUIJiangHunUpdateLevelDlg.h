#pragma once
// CNUIJiangHunUpdateLevelDlg: the general-soul upgrade window. Its own window is still to come: each operation here
// keeps what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUIJiangHunUpdateLevelDlg : public TDlgSingleton<CNUIJiangHunUpdateLevelDlg>
{
public:
    int Create() { return RecordStep("Create"); }
    void RefreshInfo(int value) { Record("RefreshInfo", value); }
    void RefreshSlots(int x, int y) { Record("RefreshSlots", x, y); }
};
