// The team and paired-action requests of the dispatcher.

#include <cstddef>
#include <cstring>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/records/TeamRecords.h"
#include "quillet/TextRes.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/WordFilter.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Team.h"
#include "rules/operators/ClientRequest.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/TeamMng.h"

namespace
{
constexpr const char* kExplainTeamSource = "KVOperatorMng_Explain";
constexpr DWORD kExplainTeamWarn = 0x50010000u;
constexpr WORD kExplainTeamNone = 0xFFFF;
constexpr DWORD kExplainTeamNoID = 0xFFFFFFFFu;

void ExplainTeamSend(int netID, WORD id, WORD p1, WORD p2, WORD p3, const void* data, size_t length)
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, netID, id, p1, p2, p3, data, static_cast<WORD>(length));
}

CTeam* ExplainTeamOf(const CKVPlayer* player)
{
    return CTeamMng::m_pTeamMng ? CTeamMng::m_pTeamMng->GetTeamByMember(player) : nullptr;
}

// The team is dismissed to its clients and deleted.
void ExplainTeamDismiss(CKVOperatorMng& mng, CTeam* team)
{
    mng.DoSendDismissTeamInfoToAllClient(team, 0);
    CTeamMng::m_pTeamMng->DelTeamByID(team->GetTeamID(), 1);
}

int ExplainTeamKick(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    CTeam* team = ExplainTeamOf(player);
    if (!team) return 1;
    if (req.wP1 == 1)
    {
        ExplainTeamDismiss(mng, team);
        return 1;
    }
    uint32_t member = kExplainTeamNoID;
    if (req.wP1 != 0 || !req.U32(4, member)) return 1;
    if (member == static_cast<DWORD>(player->IDGlobal()) || !team->IsMember(member)) return 1;
    if (team->GetMemberNum() <= 2)
    {
        ExplainTeamDismiss(mng, team);
        return 1;
    }
    SSTOCTeamMember record;
    record.dwGlobleID = member;
    mng.DoSendTeamChangeToAllMemberClient(record, team, 3);
    team->RemoveMember(member, 1, 1);
    return 1;
}

int ExplainTeamLeader(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    CTeam* team = ExplainTeamOf(player);
    uint32_t objectID = 0;
    if (!team || req.wP1 != 0 || !req.U32(0, objectID)) return 1;
    CKVPlayer* leader = CKVOperatorMng::GetPlayerByCRID(static_cast<int>(objectID));
    if (!leader || leader == player || !team->IsMember(static_cast<DWORD>(leader->IDGlobal()))) return 1;
    team->SetLeaderGlobleID(static_cast<DWORD>(leader->IDGlobal()));
    std::u16string name = Quillet_GetStringW(30954);
    name += leader->GetName();
    team->GetInfo().SetName(name.c_str(), STeamInfo::NAME_LEN);
    ChangeFuBenLeaderID(static_cast<DWORD>(player->IDGlobal()), static_cast<DWORD>(leader->IDGlobal()));
    SSTOCTeamMember record;
    record.dwCRID = static_cast<uint32_t>(player->GetActorCRID());
    record.dwGlobleID = static_cast<uint32_t>(player->IDGlobal());
    record.SetName(player->GetName());
    mng.DoSendTeamChangeToAllMemberClient(record, team, 10);
    mng.DoSendTeamInfoToClient(-1, team, 1, 1);
    team->UpdateOtherServerTeam(1, kExplainTeamNoID);
    return 1;
}

int ExplainTeamState(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    if (!CTeamMng::m_pTeamMng) return 1;
    CTeam* team = ExplainTeamOf(player);
    if (req.wP1 == 0)
    {
        player->SetTeamState(req.wP2);
        if (team && req.wP2 <= 1)
        {
            team->GetInfo().nSetting = req.wP2;
            team->UpdateOtherServerTeam(1, kExplainTeamNoID);
        }
        return 1;
    }
    if (!team) return 1;
    if (req.wP1 == 1)
    {
        char16_t name[STeamInfo::NAME_LEN + 1] = {};
        for (int i = 0; i < STeamInfo::NAME_LEN && req.Has(2 * i, 2); ++i)
        {
            name[i] = static_cast<char16_t>(req.pData[2 * i] | req.pData[2 * i + 1] << 8);
            if (!name[i]) break;
        }
        if (gpWordFilter && gpWordFilter->CheckText(name, nullptr, nullptr) != 0) return 1;
        team->GetInfo().SetName(name, req.wP2 < STeamInfo::NAME_LEN ? req.wP2 : STeamInfo::NAME_LEN);
        mng.DoSendTeamInfoToClient(-1, team, 1, 1);
    }
    team->UpdateOtherServerTeam(1, kExplainTeamNoID);
    return 1;
}

int ExplainTeamPositions(CKVPlayer* player)
{
    CTeam* team = ExplainTeamOf(player);
    if (!team) return 1;
    std::vector<STeamMemberPos> records;
    for (POSITION pos = team->GetMemberList().GetHeadPosition(); pos;)
    {
        const STeamMemberInfo& m = team->GetMemberList().GetNext(pos);
        if (m.dwGlobleID == static_cast<DWORD>(player->IDGlobal())) continue;
        STeamMemberPos record;
        record.nMemberID = static_cast<int32_t>(m.dwGlobleID);
        record.fPosX = -1.0f;
        float x = -1.0f;
        float y = 0.0f;
        if (m.dwCRID != kExplainTeamNoID && CKVOperatorMng::GetPersonPos(static_cast<int>(m.dwCRID), x, y))
        {
            record.fPosX = x;
            record.fPosY = y;
        }
        records.push_back(record);
    }
    ExplainTeamSend(player->IDNet(), 13549, static_cast<WORD>(records.size()), kExplainTeamNone, kExplainTeamNone,
                    records.data(), records.size() * sizeof(STeamMemberPos));
    return 1;
}

int ExplainTeamBaseInfo(CKVPlayer* player, const SClientRequest& req)
{
    uint32_t member = kExplainTeamNoID;
    if (!CTeamMng::m_pTeamMng || !req.U32(0, member)) return 1;
    CTeam* team = CTeamMng::m_pTeamMng->GetTeamByMemberID(member);
    if (!team) return 1;
    STOCTeamBaseInfo info;
    info.nValue0 = static_cast<int32_t>(team->GetTeamID());
    info.nLeaderID = static_cast<int32_t>(team->GetLeaderGlobleID());
    auto* bytes = reinterpret_cast<uint8_t*>(&info);
    std::memcpy(bytes + offsetof(STOCTeamBaseInfo, szTeamName), team->GetInfo().GetName(),
                sizeof(char16_t) * (STeamInfo::NAME_LEN - 1));
    info.byMemberNum = static_cast<uint8_t>(team->GetMemberNum());
    info.byMode = static_cast<uint8_t>(team->GetInfo().nSetting);
    if (const SOnlineUserInfo* leader =
            CKVOperatorMng::KVGetOnlineUserInfoByGlobleID(static_cast<int>(team->GetLeaderGlobleID()), 1))
    {
        char16_t name[20] = {};
        const char16_t* text = leader->strName.c_str();
        for (int i = 0; i < 19 && text[i]; ++i) name[i] = text[i];
        std::memcpy(bytes + offsetof(STOCTeamBaseInfo, nValue8), name, sizeof(name));
        info.byValue114 = leader->byAttr137;
    }
    ExplainTeamSend(player->IDNet(), 13720, kExplainTeamNone, kExplainTeamNone, kExplainTeamNone, &info, sizeof(info));
    return 1;
}

int ExplainTeamRelay(CKVPlayer* player, const SClientRequest& req)
{
    CTeam* team = ExplainTeamOf(player);
    if (!team) return 1;
    for (POSITION pos = team->GetMemberList().GetHeadPosition(); pos;)
    {
        const STeamMemberInfo& m = team->GetMemberList().GetNext(pos);
        if (m.dwGlobleID == static_cast<DWORD>(player->IDGlobal())) continue;
        ExplainTeamSend(static_cast<int>(m.dwKey), 13737, req.wP1, req.wP2, 0, req.pData,
                        static_cast<size_t>(req.nSize));
    }
    return 1;
}

void ExplainTeamWarn(const char* format, const CKVPlayer* player, int result)
{
    OutputWarning(kExplainTeamWarn, kExplainTeamSource, __LINE__, format, player->IDGlobal(), result);
}
}  // namespace

int client_request::Team(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    int result = 0;
    switch (req.wID)
    {
        case 4221:
            return ExplainTeamKick(mng, player, req);
        case 4222:
            return ExplainTeamLeader(mng, player, req);
        case 4234:
            result = mng.DoAskTeam(req, player);
            if (result != 1) ExplainTeamWarn("申请组队失败<1>：角色GlobleID<%d>;错误号<%d>", player, result);
            return 1;
        case 4237:
            mng.DoLeaveTeam(player, 1);
            return 1;
        case 4238:
            return ExplainTeamState(mng, player, req);
        case 4239:
            result = mng.DoAskTeamReturn(req, player);
            if (result != 1) ExplainTeamWarn("申请组队失败<2>：角色GlobleID<%d>;错误号<%d>", player, result);
            return 1;
        case 4361:
            return ExplainTeamPositions(player);
        case 4371:
            result = mng.DoAskAction(req, player);
            if (result < 0) ExplainTeamWarn("申请拥抱失败<1>：角色GlobleID<%d>;错误号<%d>", player, result);
            return 1;
        case 4377:
            result = mng.DoAskActionReturn(req, player);
            if (result < 0) ExplainTeamWarn("申请拥抱失败<2>：角色GlobleID<%d>;错误号<%d>", player, result);
            return 1;
        case 4397:
            mng.DoSendTeamInfoToClient(player->IDNet(), ExplainTeamOf(player), 0, 0);
            return 1;
        case 4517:
            return ExplainTeamBaseInfo(player, req);
        case 4537:
            return ExplainTeamRelay(player, req);
        default:
            return -1;
    }
}
