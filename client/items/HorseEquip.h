#pragma once
// CHorseEquip: the horse equipment page of the equipment window. Its own window is still to come:
// each operation here keeps what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUIEquip;

class CHorseEquip : public TDlgSingleton<CHorseEquip>
{
public:
    int Create(CNUIEquip* owner)
    {
        Record("Create", owner);
        return owner ? 1 : 0;
    }
    void RefreshAll() { Record("RefreshAll"); }
    void RefreshSlot(int x, int y, int flag) { Record("RefreshSlot", x, y, flag); }
};
