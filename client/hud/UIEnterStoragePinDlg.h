#pragma once
// CUIEnterStoragePinDlg: the depot PIN entry dialog. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CUIEnterStoragePinDlg : public TDlgSingleton<CUIEnterStoragePinDlg>
{
public:
    int Create() { return RecordStep("Create"); }
};
