#pragma once
// CNUIPaiHangRenWuLingQuDlg: the ranking-task award window. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUIPaiHangRenWuLingQuDlg : public TDlgSingleton<CNUIPaiHangRenWuLingQuDlg>
{
public:
    int Create() { return RecordStep("Create"); }
    void ClearData() { Record("ClearData"); }
    void OnNotice(int id, int p1, int p2, int p3, const void* data) { Record("OnNotice", id, p1, p2, p3, data); }
};
