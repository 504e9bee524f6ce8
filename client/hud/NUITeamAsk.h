#pragma once
// CNUITeamAsk: the team request list. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"
#include "win32/types.h"

class CNUITeamAsk : public TDlgSingleton<CNUITeamAsk>
{
public:
    int InitDialog() { return RecordStep("InitDialog"); }
    void OpenRequestFromLink(unsigned mouseCode, const char16_t* link, int length)
    {
        Record("OpenRequestFromLink", mouseCode, link, length);
    }
    void Refresh(int x, int y) { Record("Refresh", x, y); }
    // Empties slot 0..8 of the player data's sent-request buffer and rebuilds the list.
    void ClearSentRequest(int slot);
    // On leaving the world: every switch on at the server, the last scene forgotten, every
    // sent and received request withdrawn (message 4308) and emptied.
    void ResetAll();
    DWORD GetLastScene() const { return m_dwLastScene; }
    void SetLastScene(DWORD scene) { m_dwLastScene = scene; }

private:
    DWORD m_dwLastScene = 0xFFFFFFFFu;
};
