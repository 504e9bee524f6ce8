#pragma once
// CNUITeammate: the teammate panel. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include <map>
#include <string>

#include "client/common/DlgCallLog.h"

class CNUITeammate : public TDlgSingleton<CNUITeammate>
{
public:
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

private:
    std::map<unsigned, std::u16string> m_Names;
};
