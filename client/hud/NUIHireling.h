#pragma once
// CNUIHireling: the hireling control bar. Its own window is still to come: each operation here keeps what it
// receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUIHireling : public TDlgSingleton<CNUIHireling>
{
public:
    int m_nMode = 0;
};
