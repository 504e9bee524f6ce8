#pragma once
// CNUISoldEffectInherit: the soldier effect inheritance window. Its own window is still to come: each operation here
// keeps what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUISoldEffectInherit : public TDlgSingleton<CNUISoldEffectInherit>
{
public:
    int Create() { return RecordStep("Create"); }
    void OnInheritResult(int code) { Record("OnInheritResult", code); }
    void UpdateItemSlot(int x, int y, int flag) { Record("UpdateItemSlot", x, y, flag); }
};
