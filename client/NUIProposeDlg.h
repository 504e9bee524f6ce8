#pragma once
// CNUIProposeDlg: the marriage proposal window. Its own window is still to come: each operation here keeps what it
// receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUIProposeDlg : public TDlgSingleton<CNUIProposeDlg>
{
public:
    int Create() { return RecordStep("Create"); }
};
