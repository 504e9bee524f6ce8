#pragma once
// CNUITurnTable: the turn table. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUITurnTable : public TDlgSingleton<CNUITurnTable>
{
public:
    int InitDialog() { return RecordStep("InitDialog"); }
    void OnNotice(int p1, int p2, int p3, const void* data, int length, const void* pack)
    {
        Record("OnTurnTableNotice", p1, p2, p3, data, length, pack);
    }
};
// A turn-table notice; nothing without the turn table.
inline void OnTurnTableNotice(int p1, int p2, int p3, const void* data, int length, const void* pack)
{
    if (CNUITurnTable* dlg = CNUITurnTable::GetInstance()) dlg->OnNotice(p1, p2, p3, data, length, pack);
}
