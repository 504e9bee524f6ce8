#pragma once
// CNUISuicide: the suicide dialog. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUISuicide : public TDlgSingleton<CNUISuicide>
{
public:
    int Create() { return RecordStep("Create"); }
};

// 1 when the local player may take its own life now: a player whose player state and
// battle-unit state are both 0; 0 otherwise or without a player.
int CanSuicide();
