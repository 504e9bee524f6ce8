#pragma once
// CNUITeammate: the teammate panel. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include <map>
#include <string>

#include "client/common/DlgCallLog.h"

class CNUITeammate : public TDlgSingleton<CNUITeammate>
{
public:
    int InitDialog() { return RecordStep("InitDialog"); }
    // The name of a member by id; null for one the panel does not hold.
    const char16_t* GetMemberName(unsigned id) const
    {
        auto it = m_Names.find(id);
        return it == m_Names.end() ? nullptr : it->second.c_str();
    }
    void SetMemberName(unsigned id, const std::u16string& name) { m_Names[id] = name; }
    void OnTeamNotice(int id, int p1, int p2, int p3, const void* data)
    {
        Record("OnTeamNotice", id, p1, p2, p3, data);
    }
    void RefreshPositions() { Record("RefreshPositions"); }
    void ResetAll() { Record("ResetAll"); }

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
    std::map<unsigned, std::u16string> m_Names;
    int m_nMemberCount = 0;
    int m_bLeader = 0;
    int m_bTeamFull = 0;
};
