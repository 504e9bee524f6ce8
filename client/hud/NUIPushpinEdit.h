#pragma once
// CNUIPushpinEdit: the marker editor of the big map window. Its own window is still to come:
// each operation here keeps what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUIPushpinEdit : public TDlgSingleton<CNUIPushpinEdit>
{
public:
    void OnPushpinNotice(int kind, int p2, int p3) { Record("OnPushpinNotice", kind, p2, p3); }
};
