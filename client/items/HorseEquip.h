#pragma once
// CHorseEquip: the horse equipment tab of the equipment window. Its own window is still to come: each operation here
// keeps what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CHorseEquip : public TDlgSingleton<CHorseEquip>
{
public:
    void RefreshSlot(int x, int y, int flag) { Record("RefreshSlot", x, y, flag); }
};
