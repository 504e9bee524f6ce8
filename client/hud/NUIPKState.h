#pragma once
// CNUIPKState: the PK state window shown while the local player fights. Its own window is still
// to come: it keeps its shown flag and the operations asked of it.

#include "client/common/DlgCallLog.h"

class CNUIPKState : public TDlgSingleton<CNUIPKState>
{
public:
    int Create() { return RecordStep("Create"); }
};
