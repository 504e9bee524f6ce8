#pragma once
// CNUIItem: the bag window. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag. Its notices already show their texts.

#include "client/common/DlgCallLog.h"

class CNUIItem : public TDlgSingleton<CNUIItem>
{
public:
    // Notice 13516 with a first parameter other than 1: texts 26580, 26585 and 26582 for a
    // second parameter of 1, 2 and 3 as message balls.
    void OnNotice(int id, int p1, int p2, int p3, const void* data);
    void RefreshCurPage() { Record("RefreshCurPage"); }
    void RefreshTabPage() { Record("RefreshTabPage"); }
    void RefreshCell(int panel, int x, int y, int flag) { Record("RefreshCell", panel, x, y, flag); }
    void RefreshAll(int tooltipMode) { Record("RefreshAll", tooltipMode); }
};
