#pragma once
// CNUIHorsePack: the horse bag. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUIHorsePack : public TDlgSingleton<CNUIHorsePack>
{
public:
    int Create() { return RecordStep("Create"); }
    void RefreshCell(int x, int y) { Record("RefreshCell", x, y); }
};
