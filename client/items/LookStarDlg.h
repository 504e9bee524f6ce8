#pragma once
// CLookStarDlg: the star-divination window. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CLookStarDlg : public TDlgSingleton<CLookStarDlg>
{
public:
    int Create() { return RecordStep("Create"); }
    void OnDivineResult(int p1, int p2, int p3, const void* data, int length)
    {
        Record("OnDivineResult", p1, p2, p3, data, length);
    }
    void RefreshSlot(int panel, int x, int y) { Record("RefreshSlot", panel, x, y); }
};
