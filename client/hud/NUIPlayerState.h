#pragma once
// CNUIPlayerState: the player state panel (blood, MP and state icons). Its own window is still to come: each operation
// here keeps what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUIPlayerState : public TDlgSingleton<CNUIPlayerState>
{
public:
    void RefreshStateIcons() { Record("RefreshStateIcons"); }
    void RefreshMPBar() { Record("RefreshMPBar"); }
};
