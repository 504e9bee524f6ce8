#pragma once
// CNUITeammate: the teammate panel. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUITeammate : public TDlgSingleton<CNUITeammate>
{
public:
    void RefreshPositions() { Record("RefreshPositions"); }
};
