#pragma once
// CNUITeamAsk: the team request list. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUITeamAsk : public TDlgSingleton<CNUITeamAsk>
{
public:
    void OpenRequestFromLink(unsigned mouseCode, const char16_t* link, int length)
    {
        Record("OpenRequestFromLink", mouseCode, link, length);
    }
    void Refresh(int x, int y) { Record("Refresh", x, y); }
    // Empties slot 0..8 of the player data's sent-request buffer and rebuilds the list.
    void ClearSentRequest(int slot);
    void ResetAll() { Record("ResetAll"); }
};
