#pragma once
// CNUIItem: the bag window. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUIItem : public TDlgSingleton<CNUIItem>
{
public:
    void OnNotice(int id, int p1, int p2, int p3, const void* data) { Record("OnNotice", id, p1, p2, p3, data); }
    void RefreshCurPage() { Record("RefreshCurPage"); }
    void RefreshTabPage() { Record("RefreshTabPage"); }
    void RefreshCell(int panel, int x, int y, int flag) { Record("RefreshCell", panel, x, y, flag); }
    void RefreshAll(int tooltipMode) { Record("RefreshAll", tooltipMode); }
};
