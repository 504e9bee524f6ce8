#pragma once
// CNUIEquip: the equipment window. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUIEquip : public TDlgSingleton<CNUIEquip>
{
public:
    void CheckRideWeapons() { Record("CheckRideWeapons"); }
    // Builds the window with its tabs from their layouts.
    void CreateAll() { Record("CreateAll"); }
    void UpdateSlotTooltips() { Record("UpdateSlotTooltips"); }
    void RefreshAll() { Record("RefreshAll"); }
    void Open(int open)
    {
        m_bShown = open ? 1 : 0;
        Record("Open", open);
    }
    void RefreshSlot(int x, int y, int flag) { Record("RefreshSlot", x, y, flag); }
};
