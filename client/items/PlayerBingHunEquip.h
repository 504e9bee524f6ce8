#pragma once
// CPlayerBingHunEquip: the soldier-soul equipment tab of the equipment window. Its own window is still to come: each
// operation here keeps what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CPlayerBingHunEquip : public TDlgSingleton<CPlayerBingHunEquip>
{
public:
    void RefreshSlot(int x, int y, int flag) { Record("RefreshSlot", x, y, flag); }
};
