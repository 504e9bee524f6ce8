#pragma once
// CNUICompoundDlg: the compound window. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUICompoundDlg : public TDlgSingleton<CNUICompoundDlg>
{
public:
    void RefreshCell(int panel, int x, int y) { Record("RefreshCell", panel, x, y); }
    void OnNotice(int a, int b, int c) { Record("OnNotice", a, b, c); }
};
