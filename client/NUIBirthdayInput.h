#pragma once
// CNUIBirthdayInput: the birthday input dialog. Its own window is still to come: each operation here keeps what it
// receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUIBirthdayInput : public TDlgSingleton<CNUIBirthdayInput>
{
public:
    int Create() { return RecordStep("Create"); }
};
