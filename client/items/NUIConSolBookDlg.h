#pragma once
// CNUIConSolBookDlg: the consolidation book window. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUIConSolBookDlg : public TDlgSingleton<CNUIConSolBookDlg>
{
public:
    int Create() { return RecordStep("Create"); }
    void OnNotice(int p1, int p2, int p3) { Record("OnNotice", p1, p2, p3); }
    void RefreshSlots(int x, int y) { Record("RefreshSlots", x, y); }
};
