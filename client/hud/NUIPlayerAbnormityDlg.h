#pragma once
// CNUIPlayerAbnormityDlg: the abnormal-state window. Its own window is still to come: each operation here keeps what it
// receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUIPlayerAbnormityDlg : public TDlgSingleton<CNUIPlayerAbnormityDlg>
{
public:
    void OnAbnormity(int p1, int p2, int p3, const void* data) { Record("OnAbnormity", p1, p2, p3, data); }
    void ClearData() { Record("ClearData"); }
};
