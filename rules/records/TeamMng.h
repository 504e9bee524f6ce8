#pragma once
// Team records: a team member, the team header, the team with its reward task, the team
// manager (itself the list of teams) and the head of a command between game servers.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/records/RewardTaskRecords.h"
#include "brelix/DMList.h"
#include "win32/types.h"

class CKVPlayer;

// Messages between game servers about teams: a member joined, a team's header and members,
// a team ended, a member left.
inline constexpr int KV_TEAM_MSG_ADD_MEMBER = 4001;
inline constexpr int KV_TEAM_MSG_UPDATE_TEAM = 4003;
inline constexpr int KV_TEAM_MSG_DEL_TEAM = 4004;
inline constexpr int KV_TEAM_MSG_DEL_MEMBER = 4005;
// Player attribute holding the ID of its team, -1 for none.
inline constexpr int KV_ATTR_TEAM_ID = 168;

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
    using RoleList = CDMList<DWORD>;

    // Most members a team holds.
    static constexpr int MAX_MEMBERS = 19;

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
    // A new ID from the manager's counter; 1.
    int BirthTeamID();
    // Whether the ID's top byte is that server.
    int IsBirthInServer(DWORD serverID) const { return (m_Info.dwTeamID >> 24) == serverID ? 1 : 0; }

    int GetPrestige() const { return m_Info.nPrestige; }
    void SetPrestige(int prestige) { m_Info.nPrestige = prestige; }
    // Adds the delta (held at the int range) and sets a result below 1 to 0.
    void ChangePrestige(int delta);

    int IsInSameServer() const { return m_bInSameServer; }
    void SetInSameServer(int flag) { m_bInSameServer = flag; }
    int IsHaveLogic() const { return m_bHaveLogic; }
    void SetLogic(int flag) { m_bHaveLogic = flag; }
    DWORD GetCopySceneID() const { return m_dwCopySceneID; }
    void SetCopySceneID(DWORD sceneID) { m_dwCopySceneID = sceneID; }

    // ---- members ----
    // 0 for -1; else whether a member has that global ID.
    int IsMember(DWORD globalID) const;
    STeamMemberInfo* GetMember(DWORD globalID);
    const STeamMemberInfo* GetMember(DWORD globalID) const;
    int GetMemberNum() const { return m_MemberList.GetCount(); }
    int IsFull() const { return m_MemberList.GetCount() >= MAX_MEMBERS ? 1 : 0; }
    // Adds the member or overwrites the one with its global ID: a player on this server is
    // brought into the reward mission, the mentor tasks and out of the attacker lists of the
    // members here, gets its CRID and attribute 168; `notify` sends the member to the other
    // servers. 0 for -1 or a full team (the effects on the players stay), else 1.
    int AddMember(STeamMemberInfo& member, int notify);
    int AddMember(DWORD globalID, DWORD netID, int notify);
    // `resetProps` posts the player's team properties, `notify` tells the other servers, both
    // also for an absent member (0). Ends the reward mission when no reward member stays.
    int RemoveMember(DWORD globalID, int notify, int resetProps);
    // Ends the reward mission, then removes every member; 1.
    int RemoveAllMember(int notify);
    // Empties both member lists, clears the flags and the copy scene, drops the reward task;
    // the strength-paid roles stay.
    void Clear();
    MemberList& GetMemberList() { return m_MemberList; }
    const MemberList& GetMemberList() const { return m_MemberList; }
    // Members on this server standing in the scene.
    int GetSceneMemberNumber(DWORD sceneID) const;
    // Whether a member is online on this server.
    int IsHavePlayerThisServer() const;

    // ---- messages to the other servers ----
    // 4003: the header alone (count 0xFFFFFFFF) or with the members; type 1 to that server,
    // type 5 for -1.
    void UpdateOtherServerTeam(int headerOnly, DWORD serverID);
    void SendOtherServerDelThisTeam();
    void SendOtherServerDelThisTeamMember(DWORD globalID);
    // In: the capacity in `count`. Out: each other server holding a member, once, with the
    // third word of that member's online record; none for a null array, a capacity below 1
    // or a team on one server.
    void GetNeedNotifyServerList(DWORD* servers, DWORD* ids, int& count) const;

    // The reward mission's timed step on the 60-second class (5).
    void LogicFrame(int frequencyClass);

    // ---- reward task ----
    // `any`: the task exists; else it exists and its state word is not 3.
    int IsHaveRewardMission(int any) const;
    int GetRewardTaskMemberNumber() const { return m_RewardTaskMemberList.GetCount(); }
    int IsRewardTaskMember(DWORD globalID) const;
    int AddRewardTaskMember(DWORD globalID);
    // Removes the ID and tells the remaining reward members (pack 13529), or ends the
    // mission when none remain; 0 for -1 or an absent ID.
    int DelRewardTaskMember(DWORD globalID);
    int ClearRewardTaskMemberList()
    {
        m_RewardTaskMemberList.RemoveAll();
        return 1;
    }
    int IsHaveRewardMemberInTeam() const;
    // The reward members become the members on this server standing in the scene; 1.
    int AddSceneMemberToRewardTask(DWORD sceneID);
    RewardTaskMemberList& GetTeamRewardTaskMemberInfoList() { return m_RewardTaskMemberList; }

    // Creates the team's reward task when it has none (update reset, row cleared, trailing
    // int -1), then copies the given update and row into it; the trailing int stays.
    void SetRewardTaskData(const SKVPlayerRewardTaskData& data);
    SKVPlayerRewardTaskData* GetRewardTaskData() const { return m_pRewardTaskData.get(); }
    void ClearRewardTaskData() { m_pRewardTaskData.reset(); }

    // ---- roles that paid the strength cost of the team's copy scene ----
    void AddConsumeStrRoleID(DWORD roleID) { m_ConsumeStrRoleList.AddTail(roleID); }
    int IsConsumeStr_Role(DWORD roleID) const;
    RoleList& GetConsumeStrRoleList() { return m_ConsumeStrRoleList; }

private:
    // Overwrites the member with the record's global ID; 0 when absent.
    int ChangeMember(const STeamMemberInfo& member);
    // A player leaving: out of the mentor task, attribute 168 back to -1.
    void LeavePlayer(CKVPlayer* player);

    STeamInfo m_Info;
    MemberList m_MemberList;
    int m_bInSameServer = 0;
    int m_bHaveLogic = 0;
    RewardTaskMemberList m_RewardTaskMemberList;
    std::unique_ptr<SKVPlayerRewardTaskData> m_pRewardTaskData;
    DWORD m_dwCopySceneID = 0;
    RoleList m_ConsumeStrRoleList;
};

// The team manager is itself the list of teams, and owns them.
class CTeamMng : public CDMList<CTeam*>
{
public:
    static CTeamMng* m_pTeamMng;

    // The first manager made becomes m_pTeamMng; its destructor clears it and deletes the teams.
    CTeamMng();
    ~CTeamMng();
    CTeamMng(const CTeamMng&) = delete;
    CTeamMng& operator=(const CTeamMng&) = delete;

    int Build() { return 1; }
    // The counter's next ID. Past 0xFFFFFF teams the low 24 bits start again at 1, skipping
    // IDs a team of m_pTeamMng holds; the top byte stays.
    static DWORD BirthTeamIDForNewTeam();
    // ORs the server ID into the counter's top byte, for IDs below 256.
    static void SetPrefixFromServerID(DWORD serverID);
    static DWORD GetMaxTeamID() { return m_dwMaxTeamID; }

    // A copy of another server's team keeps its ID (-1: null; a known ID: that team);
    // a new team gets a new ID.
    CTeam* AddTeam(int copy, DWORD teamID);
    // The first team with that ID; null for -1 or when there is none.
    CTeam* GetTeamByID(DWORD teamID) const;
    CTeam* GetTeamByLeaderID(DWORD leaderID) const;
    // The team of the player's attribute 168.
    CTeam* GetTeamByMember(const CKVPlayer* player) const;
    CTeam* GetTeamByMemberID(DWORD globalID) const;
    // Unlinks, empties and deletes the first matching team; `notify` sends 4004. 0 when none.
    int DelTeamByID(DWORD teamID, int notify);
    int DelTeamByLeaderID(DWORD leaderID, int notify);
    // Teams founded on that server are dismissed to their clients and deleted; 1.
    int DelInvalidTeamsAfterServerCrash(DWORD serverID);
    // Every team founded here goes to the other servers (4003 with members); 1.
    int RefreshTeamsToCrashServer();
    // Applies a team message of another server: 1 applied, 0 refused (reported) or no such
    // team, -1 for a message that is not a team message.
    int ApplyOtherServerMsg(int messageID, const void* body, int length);
    // Deletes every team.
    void Release();

    CDMList<CTeam*>& GetTeamList() { return *this; }
    const CDMList<CTeam*>& GetTeamList() const { return *this; }
    int GetTeamNum() const { return GetCount(); }

protected:
    // The largest team ID handed out so far.
    static DWORD m_dwMaxTeamID;

private:
    int DelTeamAt(POSITION pos, int notify);
};

#pragma pack(push, 1)
// One side of a paired action between two players.
struct SAskActionInfo
{
    static constexpr int NAME_LEN = 20;

    uint32_t dwGlobleID = 0xFFFFFFFFu;
    uint32_t dwCRID = 0xFFFFFFFFu;
    uint32_t dwAttr137 = 0xFFFFFFFFu;
    char16_t szName[NAME_LEN] = {};

    // The three numbers -1 and an empty name.
    void Clear()
    {
        dwGlobleID = dwCRID = dwAttr137 = 0xFFFFFFFFu;
        SetName(nullptr);
    }
    // At most 19 units and a terminator; null empties the name.
    void SetName(const char16_t* name);
};
#pragma pack(pop)
static_assert(sizeof(SAskActionInfo) == 52 && offsetof(SAskActionInfo, dwAttr137) == 8 &&
              offsetof(SAskActionInfo, szName) == 12);

// The head of a command from one game server to another.
struct SCmdToGSHead
{
    DWORD dwWord[4];
};
static_assert(sizeof(SCmdToGSHead) == 16);
