#pragma once
// CStallInfoDlg: the stall list. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CStallInfoDlg : public TDlgSingleton<CStallInfoDlg>
{
public:
    void Open() { Record("Open"); }
};
