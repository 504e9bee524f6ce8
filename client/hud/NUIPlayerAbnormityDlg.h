#pragma once
// CNUIPlayerAbnormityDlg: the local player's abnormal-state list. Its own window is still to
// come: each operation here keeps what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUIPlayerAbnormityDlg : public TDlgSingleton<CNUIPlayerAbnormityDlg>
{
public:
    void ClearData() { Record("ClearData"); }
};
