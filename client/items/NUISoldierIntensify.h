#pragma once
// CNUISoldierIntensify: the soldier intensify window. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUISoldierIntensify : public TDlgSingleton<CNUISoldierIntensify>
{
public:
    int Create() { return RecordStep("Create"); }
    void OnNotice(int result) { Record("OnNotice", result); }
    void RefreshSlot(int x, int y, int flag) { Record("RefreshSlot", x, y, flag); }
};
