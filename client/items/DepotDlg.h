#pragma once
// CDepotDlg: the depot window (null until built). Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CDepotDlg : public TDlgSingleton<CDepotDlg>
{
public:
    int InitDialog() { return RecordStep("InitDialog"); }
    void ClealLogicData() { Record("ClealLogicData"); }
    void RefreshCell(int panel, int x, int y) { Record("RefreshCell", panel, x, y); }
    void Open() { Record("Open"); }
    // Puts an item into the open depot page; 1 on success.
    int QuickStore(const void* item, int send)
    {
        Record("QuickStore", item, send);
        return 0;
    }
};
