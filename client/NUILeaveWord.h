#pragma once
// CNUILeaveWord: the offline-message dialog. Its own window is still to come: each operation here
// keeps what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUILeaveWord : public TDlgSingleton<CNUILeaveWord>
{
public:
    void Create() { Record("Create"); }
    void ClearData() { Record("ClearData"); }
};
