#pragma once
// CNUIQuickBar: the quick bar. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUIQuickBar : public TDlgSingleton<CNUIQuickBar>
{
public:
    void RefreshSlot(int panel, int x, int y) { Record("RefreshSlot", panel, x, y); }
    void RefreshPanel(int panel) { Record("RefreshPanel", panel); }
    // Redraws every slot with its key label.
    void RefreshAllSlots() { Record("RefreshAllSlots"); }
    // Switches the player's PK mode.
    void TogglePKSwitch() { Record("TogglePKSwitch"); }
    // The first own flag: 1 while the PK switch may not be changed here.
    int GetFirstFlag() const { return m_nFirstFlag; }
    void SetFirstFlag(int v) { m_nFirstFlag = v; }

private:
    int m_nFirstFlag = 0;
};

// The quick bar's sub-windows: the up window of an 800-pixel screen, the left and right ones of
// the other widths. Their own windows are still to come.
class CQuickBarUpWin : public TDlgSingleton<CQuickBarUpWin>
{
};

class CQuickBarLeftWin : public TDlgSingleton<CQuickBarLeftWin>
{
};

class CQuickBarRightWin : public TDlgSingleton<CQuickBarRightWin>
{
};
