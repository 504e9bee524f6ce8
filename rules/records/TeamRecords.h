#pragma once
// Team records: a team member, the team header, the team with its reward task, the team
// manager (itself the list of teams) and the head of a command between game servers.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/records/RewardTaskRecords.h"
#include "brelix/DMList.h"
#include "win32/types.h"

struct STeamMemberInfo
{
    DWORD dwKey = 0xFFFFFFFFu;       // given with the member when it is added
    DWORD dwCRID = 0xFFFFFFFFu;      // the member's rules object while online here, else -1
    DWORD dwGlobleID = 0xFFFFFFFFu;  // the list key

    void Clear() { dwKey = dwCRID = dwGlobleID = 0xFFFFFFFFu; }
};
static_assert(sizeof(STeamMemberInfo) == 12);

struct STeamInfo
{
    static constexpr int NAME_LEN = 32;

    DWORD dwTeamID;
    DWORD dwLeaderGlobleID;
    int32_t nSetting;  // 1 after construction and Clear
    char16_t wszName[NAME_LEN];
    int32_t nPrestige;  // never below 0

    STeamInfo() { Clear(); }
    // Team and leader -1, setting 1, the first two name characters 0, prestige 0.
    void Clear();

    const char16_t* GetName() const { return wszName; }
    char16_t* GetName() { return wszName; }
    // Copies at most 31 characters; a length of 0 to 31 then cuts the name to that many.
    void SetName(const char16_t* name, int length);
};
static_assert(sizeof(STeamInfo) == 80);
static_assert(offsetof(STeamInfo, nSetting) == 8 && offsetof(STeamInfo, wszName) == 12 &&
              offsetof(STeamInfo, nPrestige) == 76);

// One member of a team's reward task.
struct STeamRewardTaskMemberInfo
{
    DWORD dwGlobleID = 0xFFFFFFFFu;
};

// A reward task as a player or team holds it.
struct SKVPlayerRewardTaskData
{
    SSTOCRewardTaskUpdate Update;
    SRewardTaskTableData TableData;
    int32_t nTail = -1;
};
static_assert(sizeof(SKVPlayerRewardTaskData) == 200);
static_assert(offsetof(SKVPlayerRewardTaskData, TableData) == 56 && offsetof(SKVPlayerRewardTaskData, nTail) == 196);

class CTeam
{
public:
    using MemberList = CDMList<STeamMemberInfo>;
    using RewardTaskMemberList = CDMList<STeamRewardTaskMemberInfo>;

    CTeam() = default;
    virtual ~CTeam() = default;
    CTeam(const CTeam&) = delete;
    CTeam& operator=(const CTeam&) = delete;

    DWORD GetTeamID() const { return m_Info.dwTeamID; }
    void SetTeamID(DWORD id) { m_Info.dwTeamID = id; }
    DWORD GetLeaderGlobleID() const { return m_Info.dwLeaderGlobleID; }
    void SetLeaderGlobleID(DWORD id) { m_Info.dwLeaderGlobleID = id; }
    STeamInfo& GetInfo() { return m_Info; }
    const STeamInfo& GetInfo() const { return m_Info; }

    int GetPrestige() const { return m_Info.nPrestige; }
    void SetPrestige(int prestige) { m_Info.nPrestige = prestige; }
    // Adds the delta (held at the int range) and sets a result below 1 to 0.
    void ChangePrestige(int delta);

    int IsInSameServer() const { return m_bInSameServer; }
    void SetInSameServer(int flag) { m_bInSameServer = flag; }
    int IsHaveLogic() const { return m_bHaveLogic; }
    void SetLogic(int flag) { m_bHaveLogic = flag; }

    // 0 for -1; else whether a member has that global ID.
    int IsMember(DWORD globalID) const;

    MemberList& GetMemberList() { return m_MemberList; }
    const MemberList& GetMemberList() const { return m_MemberList; }
    RewardTaskMemberList& GetTeamRewardTaskMemberInfoList() { return m_RewardTaskMemberList; }

    // Creates the team's reward task when it has none (update reset, row cleared, trailing
    // int -1), then copies the given update and row into it; the trailing int stays.
    void SetRewardTaskData(const SKVPlayerRewardTaskData& data);
    SKVPlayerRewardTaskData* GetRewardTaskData() const { return m_pRewardTaskData.get(); }
    void ClearRewardTaskData() { m_pRewardTaskData.reset(); }

private:
    STeamInfo m_Info;
    MemberList m_MemberList;
    int m_bInSameServer = 0;
    int m_bHaveLogic = 0;
    RewardTaskMemberList m_RewardTaskMemberList;
    std::unique_ptr<SKVPlayerRewardTaskData> m_pRewardTaskData;
};

// The team manager is itself the list of teams.
class CTeamMng : public CDMList<CTeam*>
{
public:
    static CTeamMng* m_pTeamMng;

    // The first team with that ID; null for -1 or when there is none.
    CTeam* GetTeamByID(DWORD teamID) const;

    CDMList<CTeam*>& GetTeamList() { return *this; }
    const CDMList<CTeam*>& GetTeamList() const { return *this; }
    static DWORD GetMaxTeamID() { return m_dwMaxTeamID; }

protected:
    // The largest team ID handed out so far.
    static DWORD m_dwMaxTeamID;
};

// The head of a command from one game server to another.
struct SCmdToGSHead
{
    DWORD dwWord[4];
};
static_assert(sizeof(SCmdToGSHead) == 16);
