// Teams and paired actions: requests, answers, leaving, the team messages and the teams' frame.

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "base/records/TeamRecords.h"
#include "quillet/Combine.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Team.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/operators/ClientRequest.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/TeamMng.h"
#include "rules/services/LockMonitor.h"

namespace
{
constexpr WORD kTeamNone = 0xFFFF;
constexpr DWORD kTeamNoID = 0xFFFFFFFFu;
constexpr WORD kTeamAskMsg = 13173;
constexpr WORD kTeamAnswerMsg = 13359;
constexpr WORD kTeamInfoMsg = 13351;
constexpr WORD kTeamChangeMsg = 13382;
constexpr WORD kTeamDismissMsg = 13357;
constexpr WORD kActionAskMsg = 13518;
constexpr WORD kActionAnswerMsg = 13519;
constexpr WORD kTeamForbidMsg = 13810;
constexpr WORD kActionStartHostMsg = 1071;
constexpr WORD kShareExpHostMsg = 1044;
constexpr uint32_t kTeamNameText = 30954;
constexpr DWORD kNoTeamZoneFlag = 4;
constexpr int kTeamPropA = 150;
constexpr int kTeamPropB = 151;
constexpr int kTeamInfoMax = 80 + 60 * CTeam::MAX_MEMBERS;

void TeamSend(int netID, WORD id, WORD p1, WORD p2, WORD p3, const void* data, int length)
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, netID, id, p1, p2, p3, data, static_cast<WORD>(length));
}

void TeamForbidScene(const CKVPlayer* player)
{
    TeamSend(player->IDNet(), kTeamForbidMsg, 2, kTeamNone, kTeamNone, nullptr, 0);
}

bool TeamSceneForbidden(const CKVPlayer* player)
{
    return IsForbidProg(player->GetSceneID()) != 0;
}

bool TeamNoTeamZone(const CKVPlayer* player)
{
    return (player->GetSceneZone().dwZoneFlags & kNoTeamZoneFlag) != 0;
}

void TeamPropChanges(int crid)
{
    CKVSubEffectNewMng::SendPropChangeMsg(kTeamPropA, crid);
    CKVSubEffectNewMng::SendPropChangeMsg(kTeamPropB, crid);
}

// kind 1, CRID, global ID, attribute 137 and the name.
SSTOCTeamMember TeamAskRecord(const CKVPlayer* player)
{
    SSTOCTeamMember record;
    record.dwCRID = static_cast<uint32_t>(player->GetActorCRID());
    record.dwGlobleID = static_cast<uint32_t>(player->IDGlobal());
    record.byAttr137 = static_cast<uint8_t>(player->GetInt(137));
    record.SetName(player->GetName());
    return record;
}

// Every field of the player.
SSTOCTeamMember TeamFullRecord(const CKVPlayer* player)
{
    SSTOCTeamMember record = TeamAskRecord(player);
    record.dwSceneID = static_cast<uint32_t>(player->GetSceneID());
    record.byAttr161 = static_cast<uint8_t>(player->GetInt(161));
    record.wLevel = static_cast<uint16_t>(player->GetInt(3));
    return record;
}

SSTOCTeamMember TeamOnlineRecord(const SOnlineUserInfo& info)
{
    SSTOCTeamMember record;
    record.dwGlobleID = static_cast<uint32_t>(info.nGlobleID);
    record.dwSceneID = static_cast<uint32_t>(info.nSceneID);
    record.byAttr161 = info.byAttr161;
    record.byAttr137 = info.byAttr137;
    record.wLevel = info.wLevel;
    record.SetName(info.strName.c_str());
    return record;
}

SSTOCTeamMember TeamIDRecord(DWORD crid, DWORD globalID)
{
    SSTOCTeamMember record;
    record.dwCRID = crid;
    record.dwGlobleID = globalID;
    return record;
}

void TeamAnswer(int netID, const SSTOCTeamMember& record, WORD p1, WORD p2)
{
    if (p1 == 3) return;
    TeamSend(netID, kTeamAnswerMsg, p1, p2, kTeamNone, &record, sizeof(record));
}

// The kind-3 answer: the asked player, then the leader who decides.
void TeamAnswerToLeader(int netID, const CKVPlayer* asked, DWORD leaderID, const char16_t* leaderName)
{
    if (leaderID == kTeamNoID) return;
    SSTOCTeamMember records[2];
    records[0] = TeamAskRecord(asked);
    records[1].dwGlobleID = leaderID;
    records[1].SetName(leaderName);
    TeamSend(netID, kTeamAnswerMsg, 3, 0, kTeamNone, records, sizeof(records));
}

void ActionRecord(SAskActionInfo& info, const CKVPlayer* player)
{
    info.Clear();
    info.dwGlobleID = static_cast<uint32_t>(player->IDGlobal());
    info.dwCRID = static_cast<uint32_t>(player->GetActorCRID());
    info.dwAttr137 = static_cast<uint32_t>(player->GetInt(137));
    info.SetName(player->GetName());
}

void ActionAnswer(const CKVPlayer* to, const SAskActionInfo& other, WORD p1, WORD p2, WORD kind)
{
    TeamSend(to->IDNet(), kActionAnswerMsg, p1, p2, kind, &other, sizeof(other));
}
}  // namespace

void SAskActionInfo::SetName(const char16_t* name)
{
    char16_t text[NAME_LEN] = {};
    for (int i = 0; name && i < NAME_LEN - 1 && name[i]; ++i) text[i] = name[i];
    std::memcpy(reinterpret_cast<uint8_t*>(this) + offsetof(SAskActionInfo, szName), text, sizeof(text));
}

// ---- open requests ----

void CKVOperatorMng::OpenTeamRequest(DWORD requester, int kind, DWORD answerer, int mode)
{
    m_OpenRequests[{requester, kind}] = {answerer, mode};
}

bool CKVOperatorMng::CloseTeamRequest(DWORD requester, int kind, DWORD answerer, int mode)
{
    auto it = m_OpenRequests.find({requester, kind});
    if (it == m_OpenRequests.end() || it->second.dwAnswerer != answerer || it->second.nMode != mode) return false;
    m_OpenRequests.erase(it);
    return true;
}

void CKVOperatorMng::ForgetTeamRequests(DWORD player)
{
    for (auto it = m_OpenRequests.begin(); it != m_OpenRequests.end();)
        if (it->first.first == player || it->second.dwAnswerer == player)
            it = m_OpenRequests.erase(it);
        else
            ++it;
}

// ---- team requests ----

int CKVOperatorMng::DoAskTeam(const SClientRequest& pack, CKVPlayer* asker)
{
    if (!asker) return -1;
    uint32_t crid = kTeamNoID;
    uint32_t globalID = kTeamNoID;
    pack.U32(0, crid);
    pack.U32(4, globalID);
    CKVPlayer* asked = GetPlayerByCRID(static_cast<int>(crid));
    if (!asked || static_cast<DWORD>(asked->IDGlobal()) != globalID)
        asked = GetPlayerByGlobalID(static_cast<int>(globalID));
    const DWORD askerID = static_cast<DWORD>(asker->IDGlobal());
    if (!asked)
    {
        if (pack.wP1 == 2) return -2;
        TeamAnswer(asker->IDNet(), TeamIDRecord(crid, globalID), 0, 10);
        return -2;
    }
    const SSTOCTeamMember askerRecord = TeamAskRecord(asker);
    if (pack.wP1 == 2)
    {
        m_OpenRequests.erase({askerID, TEAM_REQUEST_TEAM});
        TeamSend(asked->IDNet(), kTeamAskMsg, 2, kTeamNone, kTeamNone, &askerRecord, sizeof(askerRecord));
        return 1;
    }
    if (TeamSceneForbidden(asker))
    {
        TeamForbidScene(asker);
        return -13;
    }
    if (asker->GetSceneID() != asked->GetSceneID())
    {
        TeamAnswer(asker->IDNet(), TeamAskRecord(asked), 0, 12);
        return -13;
    }
    if (TeamNoTeamZone(asker) || TeamNoTeamZone(asked))
    {
        TeamAnswer(asker->IDNet(), TeamAskRecord(asked), 0, 14);
        return -14;
    }
    CTeamMng* teams = CTeamMng::m_pTeamMng;
    CTeam* askerTeam = teams ? teams->GetTeamByMember(asker) : nullptr;
    CTeam* askedTeam = teams ? teams->GetTeamByMember(asked) : nullptr;
    int mode = 1;
    int destination = asked->IDNet();
    DWORD answerer = static_cast<DWORD>(asked->IDGlobal());
    if (askerTeam && askedTeam)
    {
        TeamAnswer(asker->IDNet(), TeamAskRecord(asked), 0, 8);
        return -5;
    }
    if (askerTeam)
    {
        if (askerTeam->GetLeaderGlobleID() != askerID)
        {
            TeamAnswer(asker->IDNet(), askerRecord, 0, 5);
            return -6;
        }
        if (askerTeam->GetInfo().nSetting == 0) return -8;
        if (askerTeam->GetMemberNum() > CTeam::MAX_MEMBERS - 1)
        {
            TeamAnswer(asker->IDNet(), askerRecord, 0, 2);
            return -7;
        }
        if (!asked->GetTeamState())
        {
            TeamAnswer(asker->IDNet(), TeamAskRecord(asked), 0, 9);
            return -10;
        }
    }
    else if (askedTeam)
    {
        if (askedTeam->GetInfo().nSetting == 0)
        {
            TeamAnswer(asker->IDNet(), TeamAskRecord(asked), 0, 3);
            return -8;
        }
        if (askedTeam->GetMemberNum() > CTeam::MAX_MEMBERS - 1)
        {
            TeamAnswer(asker->IDNet(), TeamAskRecord(asked), 0, 2);
            return -9;
        }
        mode = 0;
        const DWORD leaderID = askedTeam->GetLeaderGlobleID();
        if (leaderID != static_cast<DWORD>(asked->IDGlobal()))
        {
            if (CKVPlayer* leader = GetPlayerByGlobalID(static_cast<int>(leaderID)))
            {
                TeamAnswerToLeader(asker->IDNet(), asked, leaderID, leader->GetName());
                if (!leader->GetTeamState())
                {
                    TeamAnswer(asker->IDNet(), TeamAskRecord(leader), 0, 9);
                    return -12;
                }
                destination = leader->IDNet();
                answerer = leaderID;
            }
            else
            {
                const SOnlineUserInfo* info = KVGetOnlineUserInfoByGlobleID(static_cast<int>(leaderID), 1);
                if (!info)
                {
                    TeamAnswer(asker->IDNet(), TeamAskRecord(asked), 0, 11);
                    return -11;
                }
                TeamAnswerToLeader(asker->IDNet(), asked, static_cast<DWORD>(info->nGlobleID), info->strName.c_str());
                destination = info->nNetID;
                answerer = static_cast<DWORD>(info->nGlobleID);
            }
        }
    }
    else if (!asked->GetTeamState())
    {
        TeamAnswer(asker->IDNet(), TeamAskRecord(asked), 0, 9);
        return -4;
    }
    OpenTeamRequest(askerID, TEAM_REQUEST_TEAM, answerer, mode);
    TeamSend(destination, kTeamAskMsg, static_cast<WORD>(mode), askerTeam ? 1 : 0, kTeamNone, &askerRecord,
             sizeof(askerRecord));
    return 1;
}

int CKVOperatorMng::DoAskTeamReturn(const SClientRequest& pack, CKVPlayer* answerer)
{
    if (!answerer) return -1;
    const SSTOCTeamMember answererRecord = TeamFullRecord(answerer);
    const int answererNet = answerer->IDNet();
    if (TeamSceneForbidden(answerer))
    {
        TeamForbidScene(answerer);
        return -13;
    }
    uint32_t requesterID = kTeamNoID;
    pack.U32(4, requesterID);
    CKVPlayer* requester = GetPlayerByGlobalID(static_cast<int>(requesterID));
    SSTOCTeamMember requesterRecord;
    int requesterNet = -1;
    if (requester)
    {
        requesterRecord = TeamFullRecord(requester);
        requesterNet = requester->IDNet();
    }
    else if (const SOnlineUserInfo* info = KVGetOnlineUserInfoByGlobleID(static_cast<int>(requesterID), 1))
    {
        requesterRecord = TeamOnlineRecord(*info);
        requesterNet = info->nNetID;
    }
    else
    {
        TeamAnswer(answererNet, TeamIDRecord(kTeamNoID, requesterID), 0, 10);
        return -2;
    }
    // A requester on this server must have asked this player, in this mode, and not yet been
    // answered.
    if (requester &&
        !CloseTeamRequest(requesterID, TEAM_REQUEST_TEAM, static_cast<DWORD>(answerer->IDGlobal()), pack.wP1))
        return -21;
    if (pack.wP2 != 1)
    {
        TeamAnswer(requesterNet, answererRecord, 0, pack.wP3);
        return -4;
    }
    if (static_cast<DWORD>(answerer->IDGlobal()) == requesterID) return -20;
    if (requester && TeamSceneForbidden(requester))
    {
        TeamForbidScene(requester);
        return -13;
    }
    CTeamMng* teams = CTeamMng::m_pTeamMng;
    if (!teams) return -5;
    CTeam* answererTeam = teams->GetTeamByMemberID(static_cast<DWORD>(answerer->IDGlobal()));
    CTeam* requesterTeam = teams->GetTeamByMemberID(requesterID);
    if (answererTeam && requesterTeam)
    {
        TeamAnswer(answererNet, requesterRecord, 0, 8);
        TeamAnswer(requesterNet, answererRecord, 0, 8);
        return -6;
    }
    // Host H keeps (or founds) the team, joiner J comes in.
    const SSTOCTeamMember* host = nullptr;
    const SSTOCTeamMember* joiner = nullptr;
    int hostNet = -1;
    int joinerNet = -1;
    CTeam* team = nullptr;
    CTeam* joinerTeam = nullptr;
    if (pack.wP1 == 0)
    {
        host = &answererRecord;
        hostNet = answererNet;
        joiner = &requesterRecord;
        joinerNet = requesterNet;
        team = answererTeam;
        joinerTeam = requesterTeam;
    }
    else if (pack.wP1 == 1)
    {
        host = &requesterRecord;
        hostNet = requesterNet;
        joiner = &answererRecord;
        joinerNet = answererNet;
        team = requesterTeam;
        joinerTeam = answererTeam;
    }
    else
    {
        return -12;
    }
    if (joinerTeam)
    {
        TeamAnswer(hostNet, *joiner, 0, 13);
        TeamAnswer(joinerNet, *host, 0, 13);
        return -7;
    }
    if (!team)
    {
        team = teams->AddTeam(0, kTeamNoID);
        if (!team)
        {
            TeamAnswer(hostNet, *joiner, 0, 6);
            TeamAnswer(joinerNet, *host, 0, 6);
            return -15;
        }
        char16_t name[STeamInfo::NAME_LEN] = {};
        const char16_t* text = Quillet_GetStringW(kTeamNameText);
        for (int i = 0; i < STeamInfo::NAME_LEN - 1 && text[i]; ++i) name[i] = text[i];
        char16_t hostName[21] = {};
        std::memcpy(hostName, reinterpret_cast<const uint8_t*>(host) + offsetof(SSTOCTeamMember, szName),
                    sizeof(char16_t) * 20);
        Quillet_CombineStringW(name, hostName, 1);
        team->GetInfo().SetName(name, -1);
        team->GetInfo().nSetting = 1;
        STeamMemberInfo first;
        first.dwKey = static_cast<DWORD>(hostNet);
        first.dwGlobleID = host->dwGlobleID;
        team->AddMember(first, 0);
        STeamMemberInfo second;
        second.dwKey = static_cast<DWORD>(joinerNet);
        second.dwGlobleID = joiner->dwGlobleID;
        team->AddMember(second, 0);
        team->SetLeaderGlobleID(host->dwGlobleID);
        team->SetInSameServer(0);
        DoSendTeamInfoToClient(-1, team, 1, 0);
        team->UpdateOtherServerTeam(0, kTeamNoID);
        TeamAnswer(hostNet, *joiner, 2, kTeamNone);
        TeamAnswer(joinerNet, *host, 2, kTeamNone);
        return 1;
    }
    if (team->GetMemberNum() > CTeam::MAX_MEMBERS - 1)
    {
        TeamAnswer(hostNet, *host, 0, 2);
        TeamAnswer(joinerNet, *host, 0, 2);
        return -8;
    }
    if (team->GetInfo().nSetting == 0)
    {
        TeamAnswer(hostNet, *host, 0, 3);
        TeamAnswer(joinerNet, *host, 0, 3);
        return -9;
    }
    if (!team->AddMember(joiner->dwGlobleID, static_cast<DWORD>(joinerNet), 1))
    {
        TeamAnswer(hostNet, *joiner, 0, 6);
        TeamAnswer(joinerNet, *host, 0, 6);
        return -10;
    }
    TeamAnswer(hostNet, *joiner, 1, kTeamNone);
    TeamAnswer(joinerNet, *host, 1, kTeamNone);
    const STeamMemberInfo* added = team->GetMember(joiner->dwGlobleID);
    if (!added || added->dwCRID == kTeamNoID)
    {
        const DWORD data[2] = {team->GetTeamID(), joiner->dwGlobleID};
        SendMsgToOtherServer(4007, MSG_TO_OTHER_SERVER_ONE, joiner->dwSceneID, kTeamNoID, kTeamNoID, kTeamNoID, data,
                             sizeof(data));
        return 1;
    }
    SSTOCTeamMember change = *joiner;
    change.dwCRID = added->dwCRID;
    DoSendTeamChangeToAllMemberClient(change, team, 1);
    DoSendTeamInfoToClient(joinerNet, team, 0, 0);
    return 1;
}

int CKVOperatorMng::DoLeaveTeam(CTeam* team, DWORD globalID, DWORD netID, CKVPlayer* player, int kind)
{
    if (kind < 1 || kind > 3 || globalID == kTeamNoID || netID == kTeamNoID) return -1;
    CTeamMng* teams = CTeamMng::m_pTeamMng;
    if (!team && teams) team = teams->GetTeamByMemberID(globalID);
    if (!team || !teams) return -1;
    if (team->GetMemberNum() <= 2)
    {
        DoSendDismissTeamInfoToAllClient(team, 0);
        teams->DelTeamByID(team->GetTeamID(), 1);
        return 1;
    }
    const bool wasLeader = team->GetLeaderGlobleID() == globalID;
    if (wasLeader)
    {
        int64_t best = 0;
        bool chosen = false;
        DWORD last = kTeamNoID;
        for (POSITION pos = team->GetMemberList().GetHeadPosition(); pos;)
        {
            const STeamMemberInfo& m = team->GetMemberList().GetNext(pos);
            if (m.dwGlobleID == globalID) continue;
            last = m.dwGlobleID;
            CKVPlayer* mate = GetPlayerByGlobalID(static_cast<int>(m.dwGlobleID));
            if (!mate || m.dwCRID == kTeamNoID || static_cast<DWORD>(mate->GetActorCRID()) != m.dwCRID) continue;
            if (mate->GetExp() > best)
            {
                best = mate->GetExp();
                team->SetLeaderGlobleID(m.dwGlobleID);
                ChangeFuBenLeaderID(globalID, m.dwGlobleID);
                chosen = true;
            }
        }
        if (!chosen && last != kTeamNoID)
        {
            team->SetLeaderGlobleID(last);
            ChangeFuBenLeaderID(globalID, last);
        }
    }
    SSTOCTeamMember record;
    record.dwGlobleID = globalID;
    if (player)
    {
        record.dwCRID = static_cast<uint32_t>(player->GetActorCRID());
        record.SetName(player->GetName());
    }
    static constexpr int kMemberTypes[3] = {2, 5, 8};
    static constexpr int kLeaderTypes[3] = {6, 7, 9};
    DoSendTeamChangeToAllMemberClient(record, team, wasLeader ? kLeaderTypes[kind - 1] : kMemberTypes[kind - 1]);
    team->RemoveMember(globalID, 1, 1);
    if (wasLeader)
    {
        DoSendTeamInfoToClient(-1, team, 1, 1);
        team->UpdateOtherServerTeam(1, kTeamNoID);
    }
    return 1;
}

int CKVOperatorMng::DoLeaveTeam(CKVPlayer* player, int kind)
{
    CTeamMng* teams = CTeamMng::m_pTeamMng;
    CTeam* team = player && teams ? teams->GetTeamByMember(player) : nullptr;
    if (!team) return DoLeaveTeam(nullptr, kTeamNoID, kTeamNoID, nullptr, kind);
    return DoLeaveTeam(team, static_cast<DWORD>(player->IDGlobal()), static_cast<DWORD>(player->IDNet()), player, kind);
}

int CKVOperatorMng::DoLeaveTeam(int netID, int kind)
{
    CKVPlayer* player = GetPlayerByIDNet(netID);
    if (player && kind == 2) ForgetTeamRequests(static_cast<DWORD>(player->IDGlobal()));
    return DoLeaveTeam(player, kind);
}

// ---- team messages ----

int CKVOperatorMng::DoSendTeamInfoToClient(int netID, CTeam* team, int toAll, int headOnly)
{
    if (!team) return 0;
    uint8_t body[kTeamInfoMax] = {};
    std::memcpy(body, &team->GetInfo(), sizeof(STeamInfo));
    int length = static_cast<int>(sizeof(STeamInfo));
    WORD count = kTeamNone;
    if (!headOnly)
    {
        SSTOCTeamMember records[CTeam::MAX_MEMBERS];
        records[0].nKind = 0;
        int n = 1;
        for (POSITION pos = team->GetMemberList().GetHeadPosition(); pos;)
        {
            const STeamMemberInfo& m = team->GetMemberList().GetNext(pos);
            if (m.dwGlobleID == kTeamNoID) continue;
            const SOnlineUserInfo* info = KVGetOnlineUserInfoByGlobleID(static_cast<int>(m.dwGlobleID), 1);
            if (!info) continue;
            SSTOCTeamMember* slot = nullptr;
            if (m.dwGlobleID == team->GetLeaderGlobleID())
                slot = &records[0];
            else if (n < CTeam::MAX_MEMBERS)
                slot = &records[n++];
            if (!slot) continue;
            *slot = TeamOnlineRecord(*info);
            slot->nKind = slot == &records[0] ? 0 : 1;
            slot->dwCRID = m.dwCRID;
            slot->dwGlobleID = m.dwGlobleID;
        }
        std::memcpy(body + length, records, sizeof(SSTOCTeamMember) * static_cast<size_t>(n));
        length += static_cast<int>(sizeof(SSTOCTeamMember)) * n;
        count = static_cast<WORD>(n);
    }
    if (!toAll)
    {
        if (static_cast<DWORD>(netID) == kTeamNoID) return 1;
        TeamSend(netID, kTeamInfoMsg, count, kTeamNone, kTeamNone, body, length);
        if (CKVPlayer* player = GetPlayerByIDNet(netID)) TeamPropChanges(player->GetActorCRID());
        return 1;
    }
    for (POSITION pos = team->GetMemberList().GetHeadPosition(); pos;)
    {
        const STeamMemberInfo& m = team->GetMemberList().GetNext(pos);
        TeamSend(static_cast<int>(m.dwKey), kTeamInfoMsg, count, kTeamNone, kTeamNone, body, length);
        if (m.dwCRID != kTeamNoID) TeamPropChanges(static_cast<int>(m.dwCRID));
    }
    return 1;
}

int CKVOperatorMng::DoSendTeamChangeToAllMemberClient(SSTOCTeamMember& member, CTeam* team, int kind)
{
    if (!team) return -1;
    uint8_t body[sizeof(SSTOCTeamMember) + 4];
    std::memcpy(body, &member, sizeof(member));
    const DWORD leader = team->GetLeaderGlobleID();
    std::memcpy(body + sizeof(member), &leader, sizeof(leader));
    for (POSITION pos = team->GetMemberList().GetHeadPosition(); pos;)
    {
        const STeamMemberInfo& m = team->GetMemberList().GetNext(pos);
        TeamSend(static_cast<int>(m.dwKey), kTeamChangeMsg, static_cast<WORD>(kind), kTeamNone, kTeamNone, body,
                 sizeof(body));
    }
    return 1;
}

int CKVOperatorMng::DoSendDismissTeamInfoToAllClient(CTeam* team, int localOnly)
{
    if (!team) return 0;
    for (POSITION pos = team->GetMemberList().GetHeadPosition(); pos;)
    {
        const STeamMemberInfo& m = team->GetMemberList().GetNext(pos);
        if (!localOnly || m.dwCRID != kTeamNoID)
            TeamSend(static_cast<int>(m.dwKey), kTeamDismissMsg, 1, kTeamNone, kTeamNone, nullptr, 0);
        if (m.dwCRID != kTeamNoID) TeamPropChanges(static_cast<int>(m.dwCRID));
    }
    return 1;
}

// ---- paired actions ----

int CKVOperatorMng::DoAskAction(const SClientRequest& pack, CKVPlayer* asker)
{
    if (!asker) return -1;
    uint32_t globalID = kTeamNoID;
    pack.U32(0, globalID);
    CKVPlayer* asked = GetPlayerByGlobalID(static_cast<int>(globalID));
    if (!asked) return -2;
    if (TeamSceneForbidden(asker))
    {
        TeamForbidScene(asker);
        return -13;
    }
    if (TeamSceneForbidden(asked))
    {
        TeamForbidScene(asked);
        return -13;
    }
    SAskActionInfo askerInfo;
    SAskActionInfo askedInfo;
    ActionRecord(askerInfo, asker);
    ActionRecord(askedInfo, asked);
    const DWORD askerID = static_cast<DWORD>(asker->IDGlobal());
    if (pack.wP1 == 1)
    {
        if (asker->GetSceneID() != asked->GetSceneID())
        {
            ActionAnswer(asker, askedInfo, 3, 0, pack.wP3);
            return 0;
        }
        OpenTeamRequest(askerID, TEAM_REQUEST_ACTION, globalID, pack.wP3);
        TeamSend(asked->IDNet(), kActionAskMsg, 1, kTeamNone, pack.wP3, &askerInfo, sizeof(askerInfo));
        return 1;
    }
    if (pack.wP1 == 2)
    {
        m_OpenRequests.erase({askerID, TEAM_REQUEST_ACTION});
        TeamSend(asked->IDNet(), kActionAskMsg, 2, kTeamNone, pack.wP3, &askerInfo, sizeof(askerInfo));
        return 1;
    }
    return -3;
}

int CKVOperatorMng::DoAskActionReturn(const SClientRequest& pack, CKVPlayer* answerer)
{
    if (!answerer) return -1;
    uint32_t globalID = kTeamNoID;
    pack.U32(0, globalID);
    CKVPlayer* asker = GetPlayerByGlobalID(static_cast<int>(globalID));
    const WORD kind = pack.wP3;
    if (!asker)
    {
        SAskActionInfo only;
        only.dwGlobleID = globalID;
        ActionAnswer(answerer, only, 5, 0, kind);
        return 0;
    }
    if (TeamSceneForbidden(asker))
    {
        TeamForbidScene(asker);
        return -13;
    }
    if (TeamSceneForbidden(answerer))
    {
        TeamForbidScene(answerer);
        return -13;
    }
    if (pack.wP1 > 2) return -2;
    // Only an open request of the asker to this player, of this kind, may be answered.
    if (!CloseTeamRequest(globalID, TEAM_REQUEST_ACTION, static_cast<DWORD>(answerer->IDGlobal()), kind)) return -21;
    SAskActionInfo askerInfo;
    SAskActionInfo answererInfo;
    ActionRecord(askerInfo, asker);
    ActionRecord(answererInfo, answerer);
    if (pack.wP1 != 1)
    {
        ActionAnswer(asker, answererInfo, pack.wP1, 0, kind);
        return 1;
    }
    auto refuse = [&](WORD code)
    {
        ActionAnswer(answerer, askerInfo, code, 0, kind);
        ActionAnswer(asker, answererInfo, code, 0, kind);
        return 0;
    };
    if (asker->GetSceneID() != answerer->GetSceneID()) return refuse(3);
    float distSq = 0;
    if (!GetP2PDistSq(answerer, asker, distSq) || distSq > gFormulaParaSet.MaxActionDistance) return refuse(1);
    if (answerer->GetInt(173) == asker->GetInt(173)) return refuse(6);
    auto busy = [](const CKVPlayer* p) { return p->IsHaveKill() || p->GetInt(98) != 0; };
    if (busy(answerer) || busy(asker)) return refuse(4);
    if (answerer->IsPlayerOnHorse() || asker->IsPlayerOnHorse()) return refuse(7);
    if (answerer->GetInt(162) == 2 || asker->GetInt(162) == 2) return refuse(8);
    if (answerer->GetInt(167) == 1 || asker->GetInt(167) == 1) return refuse(9);
    ActionAnswer(answerer, askerInfo, 100, 1, kind);
    ActionAnswer(asker, answererInfo, 100, 1, kind);
    int first[4] = {answerer->GetActorCRID(), kind, asker->GetActorCRID(), 0};
    int second[4] = {asker->GetActorCRID(), kind, answerer->GetActorCRID(), 1};
    SendHostMessage(kActionStartHostMsg, first, 4);
    SendHostMessage(kActionStartHostMsg, second, 4);
    return 1;
}

// ---- frames and kills ----

int CKVOperatorMng::TeamLogicFrame(int frequencyClass)
{
    WriteLogMonitor(1000760);
    if (CTeamMng* teams = CTeamMng::m_pTeamMng)
        for (POSITION pos = teams->GetHeadPosition(); pos;)
        {
            CTeam* team = teams->GetNext(pos);
            if (!team || !team->IsHaveLogic()) continue;
            WriteLogMonitor(1000761);
            team->LogicFrame(frequencyClass);
        }
    return 1;
}

int CKVOperatorMng::GetShareExpTeamNumber(CKVObject* killer, CKVObject* victim)
{
    if (!killer || !victim || killer->GetType() != KV_TYPE_PLAYER) return -1;
    if (victim->GetType() != KV_TYPE_PERSON && victim->GetType() != KV_TYPE_PLAYER) return -1;
    auto* player = static_cast<CKVPlayer*>(killer);
    const int teamID = player->GetInt(KV_ATTR_TEAM_ID);
    if (static_cast<DWORD>(teamID) == kTeamNoID) return -2;
    // The host writes this kill's sharing members into the emptied list.
    player->GetShareExpList().clear();
    int words[3] = {player->ID(), victim->ID(), teamID};
    SendHostMessage(kShareExpHostMsg, words, 3);
    return 1;
}

void CKVOperatorMng::GetRemnantMoney(CKVPlayer* player)
{
    if (gFormulaParaSet.g_CustomVersion < 9 || !player || !gpKVCmdCentral) return;
    ++m_nRequestSerial;
    const int32_t words[5] = {20, m_nRequestSerial, static_cast<int32_t>(player->IDUser()), player->IDGlobal(),
                              gFormulaParaSet.Optimize.ChangeGoldSwitch};
    const WORD header[4] = {319, 2, 0, 0};
    gpKVCmdCentral->SendWorldServerCmd(words, sizeof(words), header, 1);
    char text[32];
    std::snprintf(text, sizeof(text), "%d", m_nRequestSerial);
    OutputOptLog(40002, 0, static_cast<DWORD>(player->IDGlobal()), player->GetName(), player->IDUser(), u"", text);
}

void CKVOperatorMng::GetWorldGradeOrder(CKVPlayer* player)
{
    if (!player || !gpKVCmdCentral) return;
    ++m_nRequestSerial;
    const int32_t words[5] = {20, m_nRequestSerial, static_cast<int32_t>(player->IDUser()), player->IDGlobal(), 0};
    const WORD header[4] = {319, 3, 0, 0};
    gpKVCmdCentral->SendWorldServerCmd(words, sizeof(words), header, 1);
}

int CKVOperatorMng::DoChangeSortMissionByTime(CKVPlayer* player, int& result)
{
    result = 0;
    if (!player)
    {
        result = -1;
        return -1;
    }
    SKVPlayerSortTaskData* data = player->GetNowSortTask();
    if (!data || data->Update.nValue4 != 1) return 1;
    if (--data->Update.nValue2 <= 0)
    {
        int err = 0;
        DoFinishSortMission(player, err);
        return 1;
    }
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), 13569, 2, 2, 0xFFFF, &data->Update,
                                       static_cast<WORD>(sizeof(data->Update)));
    return 1;
}
