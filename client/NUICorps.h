#pragma once
// CNUICorps: the corps window. Its own window is still to come: each operation here keeps what it
// receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUICorps : public TDlgSingleton<CNUICorps>
{
public:
    void SelectTab(int tab) { Record("SelectTab", tab); }
};
