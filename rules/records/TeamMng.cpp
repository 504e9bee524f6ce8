#include <algorithm>
#include <cstring>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/records/TeamRecords.h"
#include "base/scene/OnlineServerScenes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Room.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/TeamMng.h"
#include "rules/rooms/KVRoom.h"

namespace
{
const char* const kTeamMngSource = "TeamMng";
constexpr DWORD kNoTeamID = 0xFFFFFFFFu;
constexpr WORD kPackAttackerCleared = 13368;
constexpr WORD kPackRewardMemberLeft = 13529;
constexpr int kTeamHeaderBytes = 84;  // count and the 80-byte header
constexpr int kTeamMemberBytes = 12;

template <class... Args>
void TeamTrace(int line, const char* format, Args... args)
{
    if (gFormulaParaSet.StartTeamLog) OutputError(0xE0010000u, kTeamMngSource, line, format, args...);
}

int AsInt(DWORD value)
{
    return static_cast<int>(value);
}

// Little-endian words of a message body.
class TeamBody
{
public:
    TeamBody& u32(DWORD value)
    {
        for (int i = 0; i < 4; ++i) m_bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return *this;
    }
    TeamBody& member(const STeamMemberInfo& m) { return u32(m.dwKey).u32(m.dwCRID).u32(m.dwGlobleID); }
    TeamBody& header(const STeamInfo& info)
    {
        u32(info.dwTeamID).u32(info.dwLeaderGlobleID).u32(static_cast<DWORD>(info.nSetting));
        for (char16_t c : info.wszName)
        {
            m_bytes.push_back(static_cast<uint8_t>(c));
            m_bytes.push_back(static_cast<uint8_t>(c >> 8));
        }
        return u32(static_cast<DWORD>(info.nPrestige));
    }
    void Send(int messageID, ENUM_MSG_TO_OTHER_SERVER_TYPE type, DWORD target) const
    {
        CKVOperatorMng::SendMsgToOtherServer(messageID, type, target, kNoTeamID, kNoTeamID, kNoTeamID, m_bytes.data(),
                                             static_cast<int>(m_bytes.size()));
    }

private:
    std::vector<uint8_t> m_bytes;
};

DWORD ReadTeamWord(const uint8_t* at)
{
    return static_cast<DWORD>(at[0]) | static_cast<DWORD>(at[1]) << 8 | static_cast<DWORD>(at[2]) << 16 |
           static_cast<DWORD>(at[3]) << 24;
}

STeamMemberInfo ReadTeamMember(const uint8_t* at)
{
    STeamMemberInfo m;
    m.dwKey = ReadTeamWord(at);
    m.dwCRID = ReadTeamWord(at + 4);
    m.dwGlobleID = ReadTeamWord(at + 8);
    return m;
}

CKVPlayer* OnlinePlayer(DWORD globalID)
{
    return globalID == kNoTeamID ? nullptr : CKVOperatorMng::GetPlayerByGlobalID(AsInt(globalID));
}

CKVRoom* BirthSceneRoom(const CKVPlayer* player)
{
    const DWORD scene = static_cast<DWORD>(player->GetSceneID());
    return IsNewPlayerBirthScene(scene) ? CKVOperatorMng::GetRoomBySceneID(scene) : nullptr;
}

// a's mentor task passes to b when both stand in one new-player birth scene.
void ShareMentorTask(CKVPlayer* a, CKVPlayer* b)
{
    if (a->GetSceneID() != b->GetSceneID()) return;
    CKVRoom* room = BirthSceneRoom(a);
    if (room && room->IsPlayerHaveOldLeadNewTask(a)) room->AddNewPlayerOldLeadNewTask(b);
}

// Takes `other` out of `player`'s attacker list and tells the player's client.
void ClearAttacker(CKVPlayer* player, const CKVPlayer* other)
{
    if (player->GetBeAttackData().DelAttacker(other->IDGlobal(), 1) != 1) return;
    const DWORD otherID = static_cast<DWORD>(other->IDGlobal());
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kPackAttackerCleared, 0, 0, 0xFFFF, &otherID,
                                       sizeof(otherID));
}

void DelRewardMissionOf(CTeam* team)
{
    int result = 0;
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->DoDelRewardMission(team, result, -1);
}

// Position of the first team that matches, or null.
template <class Match>
POSITION FindTeamPosition(const CDMList<CTeam*>& teams, Match match)
{
    for (POSITION pos = teams.GetHeadPosition(); pos;)
    {
        const POSITION at = pos;
        const CTeam* team = teams.GetNext(pos);
        if (team && match(*team)) return at;
    }
    return nullptr;
}

CTeam* FindTeamByID(const CDMList<CTeam*>& teams, DWORD teamID)
{
    const POSITION at = FindTeamPosition(teams, [&](const CTeam& t) { return t.GetTeamID() == teamID; });
    return at ? teams.GetAt(at) : nullptr;
}
}  // namespace

// ---- CTeam ----

int CTeam::BirthTeamID()
{
    m_Info.dwTeamID = CTeamMng::BirthTeamIDForNewTeam();
    return 1;
}

STeamMemberInfo* CTeam::GetMember(DWORD globalID)
{
    return const_cast<STeamMemberInfo*>(static_cast<const CTeam*>(this)->GetMember(globalID));
}

const STeamMemberInfo* CTeam::GetMember(DWORD globalID) const
{
    if (globalID == kNoTeamID) return nullptr;
    for (POSITION pos = m_MemberList.GetHeadPosition(); pos;)
    {
        const STeamMemberInfo& m = m_MemberList.GetNext(pos);
        if (m.dwGlobleID == globalID) return &m;
    }
    return nullptr;
}

int CTeam::ChangeMember(const STeamMemberInfo& member)
{
    STeamMemberInfo* found = GetMember(member.dwGlobleID);
    if (!found) return 0;
    *found = member;
    return 1;
}

int CTeam::AddMember(STeamMemberInfo& member, int notify)
{
    if (member.dwGlobleID == kNoTeamID) return 0;
    CKVPlayer* player = OnlinePlayer(member.dwGlobleID);
    if (player)
    {
        int result = 0;
        if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng)
            mng->UpdateTeamRewardMissionToPlayer(this, player, 1, result);
        for (POSITION pos = m_MemberList.GetHeadPosition(); pos;)
        {
            const STeamMemberInfo& m = m_MemberList.GetNext(pos);
            if (m.dwCRID == kNoTeamID) continue;
            CKVPlayer* mate = OnlinePlayer(m.dwGlobleID);
            if (!mate || mate == player) continue;
            ShareMentorTask(mate, player);
            ShareMentorTask(player, mate);
            ClearAttacker(player, mate);
            ClearAttacker(mate, player);
        }
        member.dwCRID = static_cast<DWORD>(player->GetActorCRID());
    }
    else
    {
        member.dwCRID = kNoTeamID;
    }
    if (!ChangeMember(member))
    {
        if (GetMemberNum() >= MAX_MEMBERS) return 0;
        m_MemberList.AddTail(member);
    }
    if (player) player->SetInt(KV_ATTR_TEAM_ID, AsInt(GetTeamID()));
    if (notify)
    {
        SetInSameServer(0);
        TeamBody()
            .u32(GetTeamID())
            .member(member)
            .Send(KV_TEAM_MSG_ADD_MEMBER, MSG_TO_OTHER_SERVER_KIND5, GetFirstRoomSceneID());
    }
    TeamTrace(__LINE__, "[组队错误跟踪]AddMember 队伍ID<%d>,成员GID<%d>,成员在本服务器<%d>", AsInt(GetTeamID()),
              AsInt(member.dwGlobleID), player ? 1 : 0);
    return 1;
}

int CTeam::AddMember(DWORD globalID, DWORD netID, int notify)
{
    if (globalID == kNoTeamID || netID == kNoTeamID) return 0;
    STeamMemberInfo member;
    member.dwKey = netID;
    member.dwGlobleID = globalID;
    return AddMember(member, notify);
}

void CTeam::LeavePlayer(CKVPlayer* player)
{
    if (CKVRoom* room = BirthSceneRoom(player)) room->DelNewPlayerOldLeadNewTask(player);
    player->SetInt(KV_ATTR_TEAM_ID, -1);
}

int CTeam::RemoveMember(DWORD globalID, int notify, int resetProps)
{
    if (globalID == kNoTeamID) return 0;
    CKVPlayer* player = OnlinePlayer(globalID);
    if (resetProps && player)
    {
        SendPropChangeMsg(150, player->GetActorCRID());
        SendPropChangeMsg(151, player->GetActorCRID());
    }
    if (notify) SendOtherServerDelThisTeamMember(globalID);
    POSITION pos = m_MemberList.GetHeadPosition();
    while (pos && m_MemberList.GetAt(pos).dwGlobleID != globalID) m_MemberList.GetNext(pos);
    if (!pos) return 0;
    TeamTrace(__LINE__, "[组队错误跟踪]RemoveMember1 队伍ID<%d>,成员GID<%d>,成员在本服务器<%d>", AsInt(GetTeamID()),
              AsInt(globalID), player ? 1 : 0);
    if (player) LeavePlayer(player);
    m_MemberList.RemoveAt(pos);
    if (!IsHaveRewardMemberInTeam()) DelRewardMissionOf(this);
    return 1;
}

int CTeam::RemoveAllMember(int notify)
{
    DelRewardMissionOf(this);
    while (!m_MemberList.IsEmpty())
    {
        const DWORD globalID = m_MemberList.GetHead().dwGlobleID;
        if (notify && globalID != kNoTeamID) SendOtherServerDelThisTeamMember(globalID);
        CKVPlayer* player = OnlinePlayer(globalID);
        TeamTrace(__LINE__, "[组队错误跟踪]RemoveMember2 队伍ID<%d>,成员GID<%d>,成员在本服务器<%d>", AsInt(GetTeamID()),
                  AsInt(globalID), player ? 1 : 0);
        if (player) LeavePlayer(player);
        m_MemberList.RemoveHead();
    }
    return 1;
}

void CTeam::Clear()
{
    m_MemberList.RemoveAll();
    m_RewardTaskMemberList.RemoveAll();
    m_bInSameServer = 0;
    m_bHaveLogic = 0;
    m_dwCopySceneID = 0;
    m_pRewardTaskData.reset();
}

int CTeam::GetSceneMemberNumber(DWORD sceneID) const
{
    int count = 0;
    for (POSITION pos = m_MemberList.GetHeadPosition(); pos;)
    {
        const STeamMemberInfo& m = m_MemberList.GetNext(pos);
        if (m.dwCRID == kNoTeamID) continue;
        const CKVPlayer* player = OnlinePlayer(m.dwGlobleID);
        if (player && static_cast<DWORD>(player->GetSceneID()) == sceneID) ++count;
    }
    return count;
}

int CTeam::IsHavePlayerThisServer() const
{
    for (POSITION pos = m_MemberList.GetHeadPosition(); pos;)
        if (OnlinePlayer(m_MemberList.GetNext(pos).dwGlobleID)) return 1;
    return 0;
}

void CTeam::GetNeedNotifyServerList(DWORD* servers, DWORD* ids, int& count) const
{
    const int capacity = count;
    count = 0;
    if (!servers || !ids || capacity < 1 || m_bInSameServer) return;
    const DWORD local = GetLocalGameServerID();
    for (POSITION pos = m_MemberList.GetHeadPosition(); pos && count < capacity;)
    {
        const SOnlineUserInfo* online =
            CKVOperatorMng::KVGetOnlineUserInfoByGlobleID(AsInt(m_MemberList.GetNext(pos).dwGlobleID), 1);
        if (!online) continue;
        const auto server = static_cast<DWORD>(online->nGameServerID);
        if (server == local || std::find(servers, servers + count, server) != servers + count) continue;
        servers[count] = server;
        ids[count] = static_cast<DWORD>(online->nSceneID);
        ++count;
    }
}

void CTeam::UpdateOtherServerTeam(int headerOnly, DWORD serverID)
{
    TeamBody body;
    body.u32(headerOnly ? kNoTeamID : static_cast<DWORD>(GetMemberNum())).header(m_Info);
    if (!headerOnly)
        for (POSITION pos = m_MemberList.GetHeadPosition(); pos;) body.member(m_MemberList.GetNext(pos));
    if (serverID != kNoTeamID)
        body.Send(KV_TEAM_MSG_UPDATE_TEAM, MSG_TO_OTHER_SERVER_ONE, serverID);
    else
        body.Send(KV_TEAM_MSG_UPDATE_TEAM, MSG_TO_OTHER_SERVER_KIND5, GetFirstRoomSceneID());
}

void CTeam::SendOtherServerDelThisTeam()
{
    TeamBody().u32(GetTeamID()).Send(KV_TEAM_MSG_DEL_TEAM, MSG_TO_OTHER_SERVER_ALL, kNoTeamID);
}

void CTeam::SendOtherServerDelThisTeamMember(DWORD globalID)
{
    if (globalID == kNoTeamID) return;
    TeamBody()
        .u32(GetTeamID())
        .u32(globalID)
        .Send(KV_TEAM_MSG_DEL_MEMBER, MSG_TO_OTHER_SERVER_KIND5, GetFirstRoomSceneID());
}

void CTeam::LogicFrame(int frequencyClass)
{
    if (frequencyClass != 5) return;
    int result = 0;
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->DoChangeTeamRewardMissionByTime(this, result);
}

int CTeam::IsHaveRewardMission(int any) const
{
    if (!m_pRewardTaskData) return 0;
    if (any) return 1;
    int32_t state = 0;
    std::memcpy(&state, reinterpret_cast<const uint8_t*>(m_pRewardTaskData.get()) + 40, sizeof(state));
    return state != 3 ? 1 : 0;
}

int CTeam::IsRewardTaskMember(DWORD globalID) const
{
    if (globalID == kNoTeamID) return 0;
    for (POSITION pos = m_RewardTaskMemberList.GetHeadPosition(); pos;)
        if (m_RewardTaskMemberList.GetNext(pos).dwGlobleID == globalID) return 1;
    return 0;
}

int CTeam::AddRewardTaskMember(DWORD globalID)
{
    if (globalID == kNoTeamID) return 0;
    if (!IsRewardTaskMember(globalID)) m_RewardTaskMemberList.AddTail({globalID});
    return 1;
}

int CTeam::DelRewardTaskMember(DWORD globalID)
{
    if (globalID == kNoTeamID) return 0;
    POSITION pos = m_RewardTaskMemberList.GetHeadPosition();
    while (pos && m_RewardTaskMemberList.GetAt(pos).dwGlobleID != globalID) m_RewardTaskMemberList.GetNext(pos);
    if (!pos) return 0;
    m_RewardTaskMemberList.RemoveAt(pos);
    if (m_RewardTaskMemberList.IsEmpty())
    {
        DelRewardMissionOf(this);
        return 1;
    }
    DWORD body[2] = {globalID, kNoTeamID};
    if (m_pRewardTaskData) std::memcpy(&body[1], m_pRewardTaskData.get(), sizeof(body[1]));
    uint8_t bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(body[i / 4] >> (8 * (i % 4)));
    for (POSITION at = m_RewardTaskMemberList.GetHeadPosition(); at;)
    {
        const STeamMemberInfo* m = GetMember(m_RewardTaskMemberList.GetNext(at).dwGlobleID);
        if (m)
            ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, AsInt(m->dwKey), kPackRewardMemberLeft, 1, 0xFFFF,
                                               0xFFFF, bytes, sizeof(bytes));
    }
    return 1;
}

int CTeam::IsHaveRewardMemberInTeam() const
{
    for (POSITION pos = m_RewardTaskMemberList.GetHeadPosition(); pos;)
        if (IsMember(m_RewardTaskMemberList.GetNext(pos).dwGlobleID)) return 1;
    return 0;
}

int CTeam::AddSceneMemberToRewardTask(DWORD sceneID)
{
    m_RewardTaskMemberList.RemoveAll();
    for (POSITION pos = m_MemberList.GetHeadPosition(); pos;)
    {
        const STeamMemberInfo& m = m_MemberList.GetNext(pos);
        if (m.dwCRID == kNoTeamID) continue;
        const CKVPlayer* player = OnlinePlayer(m.dwGlobleID);
        if (player && static_cast<DWORD>(player->GetSceneID()) == sceneID) AddRewardTaskMember(m.dwGlobleID);
    }
    return 1;
}

int CTeam::IsConsumeStr_Role(DWORD roleID) const
{
    for (POSITION pos = m_ConsumeStrRoleList.GetHeadPosition(); pos;)
        if (m_ConsumeStrRoleList.GetNext(pos) == roleID) return 1;
    return 0;
}

// ---- CTeamMng ----

CTeamMng::CTeamMng()
{
    if (!m_pTeamMng) m_pTeamMng = this;
}

CTeamMng::~CTeamMng()
{
    Release();
    if (m_pTeamMng == this) m_pTeamMng = nullptr;
}

DWORD CTeamMng::BirthTeamIDForNewTeam()
{
    const DWORD server = m_dwMaxTeamID & 0xFF000000u;
    DWORD low = m_dwMaxTeamID & 0x00FFFFFFu;
    for (DWORD tries = 0; tries < 0x00FFFFFFu; ++tries)
    {
        low = (low + 1) & 0x00FFFFFFu;
        if (low == 0) low = 1;
        const DWORD id = server | low;
        if (id != kNoTeamID && (!m_pTeamMng || !FindTeamByID(*m_pTeamMng, id))) break;
    }
    m_dwMaxTeamID = server | low;
    TeamTrace(__LINE__, "[组队错误跟踪]产生新的 队伍ID<%d>", AsInt(m_dwMaxTeamID));
    return m_dwMaxTeamID;
}

void CTeamMng::SetPrefixFromServerID(DWORD serverID)
{
    if (serverID < 256) m_dwMaxTeamID |= serverID << 24;
}

CTeam* CTeamMng::AddTeam(int copy, DWORD teamID)
{
    if (copy)
    {
        if (teamID == kNoTeamID) return nullptr;
        if (CTeam* team = FindTeamByID(*this, teamID))
        {
            TeamTrace(__LINE__, "[组队错误跟踪]AddTeam1 队伍ID<%d>", AsInt(teamID));
            return team;
        }
    }
    CTeam* team = new CTeam;
    if (copy)
        team->SetTeamID(teamID);
    else
        team->BirthTeamID();
    AddTail(team);
    TeamTrace(__LINE__, "[组队错误跟踪]AddTeam2 队伍ID<%d>,拷贝队伍<%d>", AsInt(team->GetTeamID()), copy);
    return team;
}

CTeam* CTeamMng::GetTeamByID(DWORD teamID) const
{
    if (teamID == kNoTeamID) return nullptr;
    CTeam* team = FindTeamByID(*this, teamID);
    if (!team) TeamTrace(__LINE__, "[组队错误跟踪]GetTeamByID 队伍ID<%d>", AsInt(teamID));
    return team;
}

CTeam* CTeamMng::GetTeamByLeaderID(DWORD leaderID) const
{
    const POSITION at = FindTeamPosition(*this, [&](const CTeam& t) { return t.GetLeaderGlobleID() == leaderID; });
    if (!at) TeamTrace(__LINE__, "[组队错误跟踪]GetTeamByLeaderID 队长ID<%d>", AsInt(leaderID));
    return at ? GetAt(at) : nullptr;
}

CTeam* CTeamMng::GetTeamByMember(const CKVPlayer* player) const
{
    return player ? GetTeamByID(static_cast<DWORD>(player->GetInt(KV_ATTR_TEAM_ID))) : nullptr;
}

CTeam* CTeamMng::GetTeamByMemberID(DWORD globalID) const
{
    if (globalID == kNoTeamID) return nullptr;
    const POSITION at = FindTeamPosition(*this, [&](const CTeam& t) { return t.IsMember(globalID) != 0; });
    return at ? GetAt(at) : nullptr;
}

int CTeamMng::DelTeamAt(POSITION pos, int notify)
{
    CTeam* team = GetAt(pos);
    if (notify) team->SendOtherServerDelThisTeam();
    RemoveAt(pos);
    team->RemoveAllMember(0);
    delete team;
    return 1;
}

int CTeamMng::DelTeamByID(DWORD teamID, int notify)
{
    const POSITION at = FindTeamPosition(*this, [&](const CTeam& t) { return t.GetTeamID() == teamID; });
    if (!at) return 0;
    TeamTrace(__LINE__, "[组队错误跟踪]DelTeam2 队伍ID<%d>,广播<%d>", AsInt(teamID), notify);
    return DelTeamAt(at, notify);
}

int CTeamMng::DelTeamByLeaderID(DWORD leaderID, int notify)
{
    const POSITION at = FindTeamPosition(*this, [&](const CTeam& t) { return t.GetLeaderGlobleID() == leaderID; });
    if (!at) return 0;
    TeamTrace(__LINE__, "[组队错误跟踪]DelTeam1 队伍ID<%d>,广播<%d>", AsInt(GetAt(at)->GetTeamID()), notify);
    return DelTeamAt(at, notify);
}

int CTeamMng::DelInvalidTeamsAfterServerCrash(DWORD serverID)
{
    for (POSITION pos = GetHeadPosition(); pos;)
    {
        const POSITION at = pos;
        CTeam* team = GetNext(pos);
        if (team && !team->IsBirthInServer(serverID)) continue;
        RemoveAt(at);
        if (!team) continue;
        TeamTrace(__LINE__, "[组队错误跟踪]DelInvalidTeamsAddMembersAfterServerCrash服务器崩溃删除的队伍 队伍ID<%d>",
                  AsInt(team->GetTeamID()));
        if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->DoSendDismissTeamInfoToAllClient(team, 1);
        team->RemoveAllMember(0);
        delete team;
    }
    return 1;
}

int CTeamMng::RefreshTeamsToCrashServer()
{
    const DWORD server = GetLocalGameServerID();
    for (POSITION pos = GetHeadPosition(); pos;)
    {
        CTeam* team = GetNext(pos);
        if (team && team->IsBirthInServer(server)) team->UpdateOtherServerTeam(0, kNoTeamID);
    }
    return 1;
}

int CTeamMng::ApplyOtherServerMsg(int messageID, const void* body, int length)
{
    int least = 0;
    switch (messageID)
    {
        case KV_TEAM_MSG_ADD_MEMBER:
            least = 16;
            break;
        case KV_TEAM_MSG_UPDATE_TEAM:
            least = kTeamHeaderBytes;
            break;
        case KV_TEAM_MSG_DEL_TEAM:
            least = 4;
            break;
        case KV_TEAM_MSG_DEL_MEMBER:
            least = 8;
            break;
        default:
            return -1;
    }
    const auto* bytes = static_cast<const uint8_t*>(body);
    DWORD count = 0;
    if (bytes && length >= least && messageID == KV_TEAM_MSG_UPDATE_TEAM)
    {
        count = ReadTeamWord(bytes);
        if (count != kNoTeamID && (count > static_cast<DWORD>(CTeam::MAX_MEMBERS) ||
                                   length < kTeamHeaderBytes + kTeamMemberBytes * static_cast<int>(count)))
            least = -1;
    }
    if (!bytes || least < 0 || length < least)
    {
        OutputError(0xE0010000u, kTeamMngSource, __LINE__, "[组队错误跟踪]服务器间组队消息<%d>的长度<%d>不对！",
                    messageID, length);
        return 0;
    }
    const DWORD teamID = ReadTeamWord(bytes + (messageID == KV_TEAM_MSG_UPDATE_TEAM ? 4 : 0));
    if (messageID == KV_TEAM_MSG_DEL_TEAM) return DelTeamByID(teamID, 0);
    CTeam* team = messageID == KV_TEAM_MSG_UPDATE_TEAM ? AddTeam(1, teamID) : GetTeamByID(teamID);
    if (!team) return 0;
    if (messageID == KV_TEAM_MSG_ADD_MEMBER)
    {
        STeamMemberInfo member = ReadTeamMember(bytes + 4);
        team->AddMember(member, 0);
    }
    else if (messageID == KV_TEAM_MSG_DEL_MEMBER)
    {
        team->RemoveMember(ReadTeamWord(bytes + 4), 0, 1);
    }
    else
    {
        STeamInfo& info = team->GetInfo();
        info.dwTeamID = teamID;
        info.dwLeaderGlobleID = ReadTeamWord(bytes + 8);
        info.nSetting = static_cast<int32_t>(ReadTeamWord(bytes + 12));
        for (int i = 0; i < STeamInfo::NAME_LEN; ++i)
            info.wszName[i] = static_cast<char16_t>(bytes[16 + 2 * i] | bytes[17 + 2 * i] << 8);
        info.nPrestige = static_cast<int32_t>(ReadTeamWord(bytes + 80));
        if (count != kNoTeamID && count > 0)
        {
            team->GetMemberList().RemoveAll();
            for (DWORD i = 0; i < count; ++i)
                team->GetMemberList().AddTail(ReadTeamMember(bytes + kTeamHeaderBytes + kTeamMemberBytes * i));
            for (POSITION pos = team->GetMemberList().GetHeadPosition(); pos;)
            {
                const STeamMemberInfo& m = team->GetMemberList().GetNext(pos);
                if (m.dwCRID == kNoTeamID) continue;
                SendPropChangeMsg(150, AsInt(m.dwCRID));
                SendPropChangeMsg(151, AsInt(m.dwCRID));
            }
        }
    }
    team->SetInSameServer(0);
    return 1;
}

void CTeamMng::Release()
{
    while (!IsEmpty()) delete RemoveHead();
}
