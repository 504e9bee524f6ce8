#pragma once
// CNUIQuickBar: the quick bar. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUIQuickBar : public TDlgSingleton<CNUIQuickBar>
{
public:
    void RefreshSlot(int panel, int x, int y) { Record("RefreshSlot", panel, x, y); }
    void RefreshPanel(int panel) { Record("RefreshPanel", panel); }
};
