#pragma once
// CNUITeammate: the teammate panel. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUITeammate : public TDlgSingleton<CNUITeammate>
{
public:
    void RefreshPositions() { Record("RefreshPositions"); }

    // The other members listed, whether the player leads the team, and the team-full flag
    // (more than 18 members listed).
    int GetMemberCount() const { return m_nMemberCount; }
    int IsLeader() const { return m_bLeader; }
    int IsTeamFull() const { return m_bTeamFull; }
    // The member table's refresh as far as the shell reads it.
    void SetMembers(int count, int leader)
    {
        m_nMemberCount = count < 0 ? 0 : count;
        m_bLeader = leader ? 1 : 0;
        m_bTeamFull = m_nMemberCount > 18 ? 1 : 0;
    }

private:
    int m_nMemberCount = 0;
    int m_bLeader = 0;
    int m_bTeamFull = 0;
};
