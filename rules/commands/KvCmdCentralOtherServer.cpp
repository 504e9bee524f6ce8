// Commands of other game servers (host command 2020) and the scene-to-server lookup.

#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>

#include "base/log/ErrorReport.h"
#include "base/records/TeamRecords.h"
#include "base/scene/OnlineServerScenes.h"
#include "rules/chat/KVChatCtrl.h"
#include "rules/commands/KVCmd.h"
#include "rules/commands/KvCmdCentral.h"
#include "rules/data/LevelLookups.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/database/SortMissionDBMng.h"
#include "rules/front/KVStartup.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/social/KVFriend.h"
#include "rules/functions/KVFunc_Nation.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/functions/KVFunc_Write.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/CommandToGSInfoBody.h"
#include "rules/records/GMSummonInfo.h"
#include "rules/records/TeamMng.h"

namespace
{
constexpr const char* kOtherGSSource = "KvCmdCentral";
constexpr DWORD kOtherGSError = 0xE0010000u;
constexpr DWORD kOtherGSWarning = 0x50010000u;
constexpr WORD kOtherGSHostSceneServer = 1082;
constexpr WORD kOtherGSPackRewardTask = 13528;
constexpr WORD kOtherGSPackFriend = 13349;
constexpr WORD kOtherGSPackRollMsg = 13372;
constexpr int kOtherGSRewardTaskBytes = 56;
constexpr int kOtherGSMissionTypes[] = {MISSION_TYPE_12, MISSION_TYPE_11};

// The received record: user bytes, their count and typed reads at offsets of the whole
// record. Every read is checked by the kind against `user` before it is made.
struct SOtherGSRecord
{
    const uint8_t* whole = nullptr;
    int user = 0;

    const uint8_t* At(int offset) const { return whole + offset; }
    int32_t I(int offset) const
    {
        int32_t value = 0;
        std::memcpy(&value, whole + offset, sizeof(value));
        return value;
    }
    DWORD U(int offset) const { return static_cast<DWORD>(I(offset)); }
    WORD W(int offset) const { return static_cast<WORD>(whole[offset] | whole[offset + 1] << 8); }
    float F(int offset) const
    {
        float value = 0;
        std::memcpy(&value, whole + offset, sizeof(value));
        return value;
    }
    // Whether the user bytes reach `count` bytes from the record offset.
    bool Has(int offset, int count) const { return offset - 18 + count <= user; }
};

CTeamMng* OtherGSTeams()
{
    return CTeamMng::m_pTeamMng;
}

CKVOperatorMng* OtherGSOperators()
{
    return CKVOperatorMng::m_pKVOperatorMng;
}

void OtherGSSendPack(const CKVPlayer* player, WORD id, WORD p1, WORD p2, WORD p3, const void* data, int length)
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), id, p1, p2, p3, data,
                                       static_cast<WORD>(length));
}

// Every online player of this server, in list order.
template <class Visit>
void OtherGSForEachPlayer(Visit visit)
{
    std::vector<int> ids;
    for (POSITION pos = gPlayerList.GetHeadPosition(); pos;) ids.push_back(gPlayerList.GetNext(pos));
    for (int id : ids)
        if (CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(id)) visit(player);
}

void OtherGSTeamMember(const SOtherGSRecord& r)
{
    CTeam* team = OtherGSTeams() ? OtherGSTeams()->GetTeamByID(r.U(18)) : nullptr;
    if (!team)
    {
        OutputError(kOtherGSError, kOtherGSSource, __LINE__,
                    "NMC_COMMANDTOGS_TEAM_UPDATE_MEMBER 队伍没有找到！队伍ID<%d>", r.I(18));
        return;
    }
    STeamMemberInfo member;
    std::memcpy(&member, r.At(22), sizeof(member));
    team->AddMember(member, 0);
    team->SetInSameServer(0);
}

void OtherGSTeamAll(const SOtherGSRecord& r)
{
    const int count = r.I(18);
    STeamInfo info;
    std::memcpy(&info, r.At(22), sizeof(info));
    CTeam* team = OtherGSTeams() ? OtherGSTeams()->AddTeam(1, info.dwTeamID) : nullptr;
    if (!team)
    {
        OutputError(kOtherGSError, kOtherGSSource, __LINE__,
                    "NMC_COMMANDTOGS_TEAM_UPDATE_ALL 中创建队伍失败！队伍ID<%d>", static_cast<int>(info.dwTeamID));
        return;
    }
    team->GetInfo() = info;
    if (count > 0)
    {
        // Only the member records present are read.
        const int present = (r.user - 84) / static_cast<int>(sizeof(STeamMemberInfo));
        const int n = count < present ? count : present;
        team->GetMemberList().RemoveAll();
        for (int i = 0; i < n; ++i)
        {
            STeamMemberInfo member;
            std::memcpy(&member, r.At(102 + i * static_cast<int>(sizeof(member))), sizeof(member));
            team->AddMember(member, 0);
        }
    }
    team->SetInSameServer(0);
    for (POSITION pos = team->GetMemberList().GetHeadPosition(); pos;)
    {
        const STeamMemberInfo& member = team->GetMemberList().GetNext(pos);
        if (member.dwCRID == 0xFFFFFFFFu) continue;
        CKVSubEffectNewMng::SendPropChangeMsg(150, static_cast<int>(member.dwCRID));
        CKVSubEffectNewMng::SendPropChangeMsg(151, static_cast<int>(member.dwCRID));
    }
}

void OtherGSTeamDelMember(const SOtherGSRecord& r)
{
    CTeam* team = OtherGSTeams() ? OtherGSTeams()->GetTeamByID(r.U(18)) : nullptr;
    if (!team)
    {
        OutputError(kOtherGSError, kOtherGSSource, __LINE__,
                    "NMC_COMMANDTOGS_TEAM_DEL_TEAM_MEMBER 队伍没有找到！队伍ID<%d>", r.I(18));
        return;
    }
    team->RemoveMember(r.U(22), 0, 1);
    team->SetInSameServer(0);
}

void OtherGSTeamSendForAdd(const SOtherGSRecord& r)
{
    CTeam* team = OtherGSTeams() ? OtherGSTeams()->GetTeamByID(r.U(18)) : nullptr;
    if (!team)
    {
        OutputError(kOtherGSError, kOtherGSSource, __LINE__,
                    "NMC_COMMANDTOGS_TEAM_SEND_MSG_FOR_ADD 队伍没有找到！队伍ID<%d>", r.I(18));
        return;
    }
    if (!team->IsMember(r.U(22)))
    {
        OutputError(kOtherGSError, kOtherGSSource, __LINE__,
                    "NMC_COMMANDTOGS_TEAM_SEND_MSG_FOR_ADD 不是队伍成员！GID<%d>", r.I(22));
        return;
    }
    CKVPlayer* player = CKVOperatorMng::GetPlayerByGlobalID(r.I(22));
    if (!player)
    {
        OutputError(kOtherGSError, kOtherGSSource, __LINE__,
                    "NMC_COMMANDTOGS_TEAM_SEND_MSG_FOR_ADD 角色没有找到！GID<%d>", r.I(22));
        return;
    }
    SSTOCTeamMember member;
    member.Clear();
    member.dwCRID = static_cast<uint32_t>(player->GetActorCRID());
    member.dwGlobleID = static_cast<uint32_t>(player->IDGlobal());
    member.dwSceneID = static_cast<uint32_t>(player->GetInt(1));
    member.SetName(player->GetName());
    member.byAttr161 = static_cast<uint8_t>(player->GetInt(161));
    member.byAttr137 = static_cast<uint8_t>(player->GetInt(137));
    member.wLevel = static_cast<uint16_t>(player->GetInt(3));
    if (CKVOperatorMng* operators = OtherGSOperators())
    {
        operators->DoSendTeamChangeToAllMemberClient(member, team, 1);
        operators->DoSendTeamInfoToClient(player->IDNet(), team, 0, 0);
    }
}

void OtherGSTeamDelReward(const SOtherGSRecord& r)
{
    CTeam* team = OtherGSTeams() ? OtherGSTeams()->GetTeamByID(r.U(18)) : nullptr;
    if (!team)
    {
        OutputError(kOtherGSError, kOtherGSSource, __LINE__,
                    "NMC_COMMANDTOGS_TEAM_DEL_REWARD_TASK 队伍没有找到！队伍ID<%d>", r.I(18));
        return;
    }
    team->DelRewardTaskMember(r.U(22));
}

void OtherGSDelRewardTask(const SOtherGSRecord& r)
{
    CKVPlayer* player = CKVOperatorMng::GetPlayerByGlobalID(r.I(18));
    CKVOperatorMng* operators = OtherGSOperators();
    if (!player || !operators) return;
    for (int type : kOtherGSMissionTypes)
    {
        const SKVPlayerRewardTaskData* task = player->GetNowRewardTask(static_cast<ENUM_MISSION_TYPE>(type));
        if (!task || task->Update.nTaskID != r.I(22)) continue;
        int error = 0;
        operators->DoDelRewardMission(player, 0, error, r.I(26), type);
    }
}

void OtherGSUpdateRewardTask(const SOtherGSRecord& r)
{
    CKVPlayer* player = CKVOperatorMng::GetPlayerByGlobalID(r.I(18));
    if (!player) return;
    for (int type : kOtherGSMissionTypes)
    {
        SKVPlayerRewardTaskData* task = player->GetNowRewardTask(static_cast<ENUM_MISSION_TYPE>(type));
        if (!task) continue;
        if (task->Update.nTaskID != r.I(26)) return;
        static_assert(sizeof(task->Update) == kOtherGSRewardTaskBytes);
        std::memcpy(&task->Update, r.At(30), kOtherGSRewardTaskBytes);
        if (r.I(22) != 0 && OtherGSOperators())
        {
            int error = 0;
            OtherGSOperators()->DoRewardMissionPrize(player, error, type);
        }
        OtherGSSendPack(player, kOtherGSPackRewardTask, 2, 2, 0xFFFF, r.At(30), kOtherGSRewardTaskBytes);
    }
}

void OtherGSAskTeamRewardTask(const SOtherGSRecord& r)
{
    CTeam* team = OtherGSTeams() ? OtherGSTeams()->GetTeamByID(r.U(26)) : nullptr;
    if (!team || !team->IsHaveRewardMission(0)) return;
    const SKVPlayerRewardTaskData* task = team->GetRewardTaskData();
    if (!task || task->nTail != r.I(226)) return;
    CKVOperatorMng::SendMsgToOtherServer(4012, MSG_TO_OTHER_SERVER_ONE, r.U(18), 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                         r.At(18), 212);
}

void OtherGSAddRewardTask(const SOtherGSRecord& r)
{
    CKVPlayer* player = CKVOperatorMng::GetPlayerByGlobalID(r.I(22));
    if (!player) return;
    // The team's whole task travels in bytes 30-229.
    SKVPlayerRewardTaskData task;
    static_assert(30 + sizeof(task) == 18 + 212);
    std::memcpy(&task, r.At(30), sizeof(task));
    player->AddRewardMission(task);
    OtherGSSendPack(player, kOtherGSPackRewardTask, 2, 1, 0xFFFF, r.At(30), kOtherGSRewardTaskBytes);
}

void OtherGSAddFriend(const SOtherGSRecord& r)
{
    CKVPlayer* player = CKVOperatorMng::GetPlayerByGlobalID(r.I(18));
    if (!player) return;
    SKVFriendInfo info;
    info.Clear();
    info.dwGlobleID = r.U(26);
    info.dwUserID = r.U(30);
    info.byKind = r.At(35)[0];
    info.fPrestige = 0.0f;
    std::memcpy(info.byName, r.At(37), sizeof(info.byName));
    CKVFriendGroup& friends = player->GetFriendGroup();
    if (friends.IsFullFriend(FRIEND_LIST_FRIEND)) return;
    friends.AddFriend(info, FRIEND_LIST_FRIEND, 1, 0);
    OtherGSSendPack(player, kOtherGSPackFriend, 1, 0xFFFF, 0, r.At(22), 55);
}

void OtherGSPrestigeRequest(const SOtherGSRecord& r)
{
    if (r.user < 8)
    {
        OutputWarning(kOtherGSWarning, kOtherGSSource, __LINE__, "得到角色声望出错！数据长度不对！");
        return;
    }
    CKVPlayer* player = CKVOperatorMng::GetPlayerByGlobalID(r.I(22));
    if (!player)
    {
        OutputWarning(kOtherGSWarning, kOtherGSSource, __LINE__, "得到角色声望出错！GlobleID<%u>的角色找不到！",
                      r.U(22));
        return;
    }
    uint8_t answer[12];
    const int32_t asker = r.I(18);
    const int32_t globalID = r.I(22);
    const float prestige = static_cast<float>(player->GetPrestige());
    std::memcpy(answer, &asker, 4);
    std::memcpy(answer + 4, &globalID, 4);
    std::memcpy(answer + 8, &prestige, 4);
    CKVOperatorMng::SendMsgToOtherServer(4904, MSG_TO_OTHER_SERVER_PLAYER, 0xFFFFFFFFu, 0xFFFFFFFFu, r.U(18),
                                         0xFFFFFFFFu, answer, sizeof(answer));
}

void OtherGSPrestigeAnswer(const SOtherGSRecord& r)
{
    if (r.user < 12)
    {
        OutputWarning(kOtherGSWarning, kOtherGSSource, __LINE__, "得到角色声望出错！[2]数据长度不对！");
        return;
    }
    CKVPlayer* player = CKVOperatorMng::GetPlayerByGlobalID(r.I(18));
    if (!player)
    {
        OutputWarning(kOtherGSWarning, kOtherGSSource, __LINE__, "得到角色声望出错！[2]GlobleID<%u>的角色找不到！",
                      r.U(18));
        return;
    }
    player->GetFriendGroup().SetFriendPrestige(r.U(22), r.F(26));
}

void OtherGSSceneBroadcast(const SOtherGSRecord& r)
{
    if (!r.Has(18, 14) || r.I(18) != 0) return;
    const int size = r.W(30) + 4;
    if (!r.Has(30, size)) return;
    const int server = r.I(22);
    const int except = r.I(26);
    OtherGSForEachPlayer(
        [&](CKVPlayer* player)
        {
            if (player->IDGlobal() == except) return;
            if (KVCmd_GetServerIDBySceneID(player->GetInt(1)) != server) return;
            OtherGSSendPack(player, kOtherGSPackRollMsg, 17, 5, 0xFFFF, r.At(30), size);
        });
}

void OtherGSNationPrice(const SOtherGSRecord& r)
{
    if (r.user < 8)
    {
        OutputWarning(kOtherGSWarning, kOtherGSSource, __LINE__, "得到国家的价格系数出错！数据长度不对！");
        return;
    }
    const int country = r.I(18);
    if (country < 0 || country > 2) return;
    const float value = r.F(22);
    gFormulaParaSet.m_fNationPricePara[country] = value > 0.1f ? value : 0.1f;
}

void OtherGSRollMsg(const SOtherGSRecord& r)
{
    if (!r.Has(18, 20)) return;
    const int64_t size = static_cast<int64_t>(r.I(34)) * 2 + 6;
    if (size < 1 || size > SCommandToGSInfoBody::USER_BUF_SIZE || !r.Has(34, static_cast<int>(size))) return;
    const int mode = r.I(18);
    const int value = r.I(30);
    if (mode != 0 && mode != 1) return;
    const WORD p2 = r.W(26);
    const WORD p3 = r.W(22);
    OtherGSForEachPlayer(
        [&](CKVPlayer* player)
        {
            if (player->GetInt(mode == 0 ? 135 : 1) != value) return;
            OtherGSSendPack(player, kOtherGSPackRollMsg, 17, p2, p3, r.At(34), static_cast<int>(size));
        });
}

// "E": the wear switch and the int that follows it.
void OtherGSWearSwitch(const char* text)
{
    int a = 0;
    int b = 0;
    if (std::sscanf(text, "%d,%d", &a, &b) < 2) return;
    if (b == 1)
    {
        if (gFormulaParaSet.WearOpen == 0) gFormulaParaSet.WearOpen = 1;
        gFormulaParaSet.LetteryWeight0 = a;
    }
    else if (b == 0)
    {
        gFormulaParaSet.WearOpen = 0;
        gFormulaParaSet.LetteryWeight0 = 0;
    }
}

void OtherGSReloadFormula(int netID)
{
    const ENUM_RAND_ACTIVITY_TYPE running = OptRandActivity(static_cast<ENUM_RAND_ACTIVITY_TYPE>(0));
    const LONG hr = KV_LoadFormulaPara(1, 1, 1);
    OutputError(kOtherGSError, kOtherGSSource, __LINE__, "重新加载 FormulaParameter.cfg 返回(hr:%d)", hr);
    WriteEx(netID, "GetLocalGameServerID():%d -> 重新加载 FormulaParameter.cfg 返回(hr:%d)",
            static_cast<int>(GetLocalGameServerID()), hr);
    OptRandActivity(running);
}

void OtherGSRandActivity(const char* text)
{
    int netID = -1;
    int globalID = -1;
    int x = 0;
    int y = 0;
    if (std::sscanf(text, "%d,%d,%d,%d", &netID, &globalID, &x, &y) < 4 || (x == 0 && y == 0)) return;
    CKVPlayer* player = CKVOperatorMng::GetPlayerByIDNet(netID);
    if (!player || player->IDGlobal() != globalID) netID = -1;
    CKVOperatorMng* operators = OtherGSOperators();
    if (operators && operators->m_pSortMissionDBMng) operators->m_pSortMissionDBMng->DoOptRandActivity(netID, x, y);
}

void OtherGSTextCommand(const SOtherGSRecord& r)
{
    if (!r.Has(30, 1)) return;
    // The text ends with the user bytes.
    char text[SCommandToGSInfoBody::USER_BUF_SIZE + 1] = {};
    const int length = r.user - 13;
    std::memcpy(text, r.At(31), static_cast<size_t>(length));
    text[length] = '\0';
    switch (std::toupper(r.At(30)[0]))
    {
        case 'A':
            if (CKVOperatorMng* operators = OtherGSOperators())
            {
                operators->ReadAdInfo();
                operators->RetryGetAd();
            }
            break;
        case 'E':
            OtherGSWearSwitch(text);
            break;
        case 'F':
            OtherGSReloadFormula(r.Has(18, 4) ? r.I(18) : -1);
            break;
        case 'R':
            OtherGSRandActivity(text);
            break;
        default:
            break;
    }
}

// 4909: a GM's summon request; the row's minimum makes the whole record present.
void OtherGSGMSummon(const SOtherGSRecord& r)
{
    SGMSummonInfo request;
    std::memcpy(static_cast<void*>(&request), r.At(18), sizeof(request));
    DoGMSummon(&request, true);
}

void OtherGSCityGlobals(const SOtherGSRecord& r)
{
    // An aligned copy of the user bytes.
    DWORD words[(SCommandToGSInfoBody::USER_BUF_SIZE + 3) / 4] = {};
    std::memcpy(words, r.At(18), static_cast<size_t>(r.user));
    ApplyOtherServerGlobals(words, r.user);
}
}  // namespace

int KVCmd_GetServerIDBySceneID(int sceneID)
{
    static std::map<int, int> servers;
    if (sceneID == -1) return -1;
    auto it = servers.find(sceneID);
    if (it != servers.end()) return it->second;
    if (!gpKVCmdCentral) return -1;
    int answer = sceneID;
    int scratch = 0;
    int words[5] = {};
    SetHostParamAddress(&words[0], &answer);
    words[2] = sceneID;
    SetHostParamAddress(&words[3], &scratch);
    gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, kOtherGSHostSceneServer, words, 5, nullptr, 0);
    if (answer == -1) return -1;
    servers[sceneID] = answer;
    return answer;
}

void CKvCmdCentral::InfoFromOtherServer(SCommandToGSInfo* info)
{
    if (!info)
    {
        OutputError(kOtherGSError, kOtherGSSource, __LINE__, "服务器间传输消息异常<3>！");
        return;
    }
    const int length = info->Body.nLength;
    if (length < 8 || length > 8 + SCommandToGSInfoBody::USER_BUF_SIZE) return;
    SOtherGSRecord r;
    r.whole = reinterpret_cast<const uint8_t*>(info);
    r.user = length - 8;
    const int kind = info->Body.nCommandID;
    struct Row
    {
        int kind;
        int least;
        void (*run)(const SOtherGSRecord&);
    };
    static constexpr Row kRows[] = {
        {4001, 16, OtherGSTeamMember},
        {4003, 84, OtherGSTeamAll},
        {4004, 4,
         [](const SOtherGSRecord& rec)
         {
             if (OtherGSTeams()) OtherGSTeams()->DelTeamByID(rec.U(18), 0);
         }},
        {4005, 8, OtherGSTeamDelMember},
        {4007, 8, OtherGSTeamSendForAdd},
        {4008, 8, OtherGSTeamDelReward},
        {4009, 12, OtherGSDelRewardTask},
        {4010, 68, OtherGSUpdateRewardTask},
        {4011, 212, OtherGSAskTeamRewardTask},
        {4012, 212, OtherGSAddRewardTask},
        {4101, 59, OtherGSAddFriend},
        {4901, 24,
         [](const SOtherGSRecord& rec)
         {
             if (CKVOperatorMng* operators = OtherGSOperators())
                 operators->DoGet_OtherPlayer_State(rec.U(18), rec.W(22), rec.W(26), rec.U(30), rec.I(34), rec.I(38), 0,
                                                    0);
         }},
        {4902, 0, OtherGSTextCommand},
        {4903, 0, OtherGSPrestigeRequest},
        {4904, 0, OtherGSPrestigeAnswer},
        {4905, 0, OtherGSSceneBroadcast},
        {4906, 0, OtherGSNationPrice},
        {4907, 0,
         [](const SOtherGSRecord& rec)
         {
             if (CKVChatCtrl::m_pKVChatCtrl) CKVChatCtrl::m_pKVChatCtrl->OnCorpsChatPiece(rec.At(18), rec.user);
         }},
        {4908, 0, OtherGSRollMsg},
        {4909, static_cast<int>(sizeof(SGMSummonInfo)), OtherGSGMSummon},
        {4910, 0, OtherGSCityGlobals},
    };
    for (const Row& row : kRows)
    {
        if (row.kind != kind) continue;
        if (r.user >= row.least) row.run(r);
        return;
    }
}
