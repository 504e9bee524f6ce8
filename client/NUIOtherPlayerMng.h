#pragma once
// CNUIOtherPlayerMng: the viewed-player window. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUIOtherPlayerMng : public TDlgSingleton<CNUIOtherPlayerMng>
{
public:
    int Create() { return RecordStep("Create"); }
    void OnEquipNotice(int id, int p1, int p2, int p3, const void* data)
    {
        Record("OnEquipNotice", id, p1, p2, p3, data);
    }
    void OnTradePraise(int id, int p1, int p2, int p3, const void* data)
    {
        Record("OnTradePraise", id, p1, p2, p3, data);
    }
    void OnLookData(int x, int y) { Record("OnLookData", x, y); }
    void SetTargetObj(unsigned crid) { Record("SetTargetObj", crid); }
    void Show(int show) { ShowWindow(show); }
};
