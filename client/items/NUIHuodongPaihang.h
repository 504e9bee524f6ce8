#pragma once
// CNUIHuodongPaihang: the activity ranking window. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUIHuodongPaihang : public TDlgSingleton<CNUIHuodongPaihang>
{
public:
    int Create() { return RecordStep("Create"); }
    void SetRankData(int id, int p1, int p2, int p3, const void* data) { Record("SetRankData", id, p1, p2, p3, data); }
    void SetRankList(int a, int b, const void* data) { Record("SetRankList", a, b, data); }
};
