#pragma once
// CNUIItemEx: the extended bag window. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUIItemEx : public TDlgSingleton<CNUIItemEx>
{
public:
    void RefreshCell(int panel, int x, int y, int flag) { Record("RefreshCell", panel, x, y, flag); }
};
