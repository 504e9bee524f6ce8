#pragma once
// CNUIPKPrepare: the PK preparation window. Its own window is still to come: each operation here
// keeps what it receives, in order, the team it shows and the shown flag.

#include <cstdint>

#include "client/common/DlgCallLog.h"

class CNUIPKPrepare : public TDlgSingleton<CNUIPKPrepare>
{
public:
    int InitDialog() { return RecordStep("InitDialog"); }
    // The team shown; 0xFFFFFFFF for none.
    uint32_t GetTeamID() const { return m_dwTeamID; }
    void SetRoom(uint32_t teamID)
    {
        m_dwTeamID = teamID;
        Record("SetRoom", teamID);
    }
    // Rebuilds the table of the team shown.
    void LoadRoom() { Record("LoadRoom"); }
    void RefreshTeamList() { Record("RefreshTeamList"); }

private:
    uint32_t m_dwTeamID = 0xFFFFFFFF;
};
