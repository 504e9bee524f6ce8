#include "rules/records/TeamMng.h"

#include <climits>

#include "brelix/BXSafeStr.h"

CTeamMng* CTeamMng::m_pTeamMng = nullptr;
DWORD CTeamMng::m_dwMaxTeamID = 0;
CTeamMng g_TeamMng;

void STeamInfo::Clear()
{
    dwTeamID = 0xFFFFFFFFu;
    dwLeaderGlobleID = 0xFFFFFFFFu;
    nSetting = 1;
    // The first two characters are what a reader sees; the rest are zeroed too.
    for (char16_t& c : wszName) c = 0;
    nPrestige = 0;
}

void STeamInfo::SetName(const char16_t* name, int length)
{
    BX_SafeStrCpyW(wszName, NAME_LEN, name);
    if (length >= 0 && length < NAME_LEN) wszName[length] = 0;
}

void CTeam::ChangePrestige(int delta)
{
    int64_t prestige = static_cast<int64_t>(m_Info.nPrestige) + delta;
    if (prestige > INT_MAX) prestige = INT_MAX;
    m_Info.nPrestige = prestige < 1 ? 0 : static_cast<int32_t>(prestige);
}

void CTeam::SetRewardTaskData(const SKVPlayerRewardTaskData& data)
{
    if (!m_pRewardTaskData) m_pRewardTaskData = std::make_unique<SKVPlayerRewardTaskData>();
    m_pRewardTaskData->Update = data.Update;
    m_pRewardTaskData->TableData = data.TableData;
}

int CTeam::IsMember(DWORD globalID) const
{
    return GetMember(globalID) ? 1 : 0;
}
