#pragma once
// CNUIConSolBookDlg: the consolidation book window. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUIConSolBookDlg : public TDlgSingleton<CNUIConSolBookDlg>
{
public:
    void RefreshSlots(int x, int y) { Record("RefreshSlots", x, y); }
};
