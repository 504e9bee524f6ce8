// Reward missions: taking, counting kills and time, giving up, finishing and paying, for
// players and for teams.

#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/log/LogOutputHelp.h"
#include "rules/data/LevelLookups.h"
#include "rules/data/TableRowLookups.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/database/SortMissionDBMng.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_AttribFormula.h"
#include "rules/functions/player/KVFunc_PersonValue.h"
#include "rules/items/ItemGuidText.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/TeamMng.h"
#include "win32/clock.h"

namespace
{
constexpr WORD kRwdNone = 0xFFFF;
constexpr DWORD kRwdNoID = 0xFFFFFFFFu;
constexpr WORD kRwdTakenMsg = 13527;
constexpr WORD kRwdStateMsg = 13528;
constexpr WORD kRwdRemovedMsg = 13529;
constexpr int kRwdStateTaken = 0;
constexpr int kRwdStateRunning = 1;
constexpr int kRwdStateEnded = 2;
constexpr int kRwdStateFinished = 3;
constexpr int kRwdStateRingDone = 4;
constexpr int kRwdDoubleActivity = 5;
constexpr const char* kRwdSource = "KVOperatorMng_Mission";
constexpr DWORD kRwdWarn = 0x50010000u;
constexpr DWORD kRwdErr = 0xE0010000u;
constexpr DWORD kRwdLoseItem = 0xE0010015u;

bool RwdPersonalKind(int kind)
{
    return kind == MISSION_TYPE_10 || kind == MISSION_TYPE_13;
}

int RwdKind(const SKVPlayerRewardTaskData& data)
{
    return data.TableData.nValue1;
}

bool RwdRings(const SKVPlayerRewardTaskData& data)
{
    return data.TableData.nLevelUp != 0;
}

int32_t& RwdCounter(SSTOCRewardTaskUpdate& u, int i)
{
    switch (i)
    {
        case 0:
            return u.nValue6;
        case 1:
            return u.nValue7;
        case 2:
            return u.nValue8;
        default:
            return u.nValue9;
    }
}

int RwdTarget(const SRewardTaskTableData& row, int i, int ring)
{
    switch (i)
    {
        case 0:
            return row.GetLevelUpMonster0Num(ring);
        case 1:
            return row.GetLevelUpMonster1Num(ring);
        case 2:
            return row.GetLevelUpMonster2Num(ring);
        default:
            return row.GetLevelUpMonster3Num(ring);
    }
}

uint32_t RwdToday()
{
    std::tm local{};
    if (!plat::LocalTime(plat::Time(), &local)) return 0;
    return PackTaskDate(static_cast<uint16_t>(local.tm_year + 1900), static_cast<uint8_t>(local.tm_mon + 1),
                        static_cast<uint8_t>(local.tm_mday));
}

void RwdSend(const CKVPlayer* player, WORD id, WORD p1, WORD p2, WORD p3, const void* data, size_t length)
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), id, p1, p2, p3, data,
                                       static_cast<WORD>(length));
}

void RwdSendState(const CKVPlayer* player, const SKVPlayerRewardTaskData& data, WORD p1, WORD p2)
{
    RwdSend(player, kRwdStateMsg, p1, p2, kRwdNone, &data.Update, sizeof(data.Update));
}

void RwdSendRemoved(const CKVPlayer* player, WORD reason, DWORD missionID)
{
    const DWORD body[2] = {static_cast<DWORD>(player->IDGlobal()), missionID};
    RwdSend(player, kRwdRemovedMsg, reason, kRwdNone, kRwdNone, body, sizeof(body));
}

// The panels searched for a personal mission's required item.
constexpr int kRwdItemPanels[] = {1, 16, 17, 18, 32, 2};

CKVItem* RwdRequiredItem(const CKVPlayer* player, int excelID)
{
    return player->FindFirstItem(kRwdItemPanels, 6, excelID, excelID);
}

// Counts the kill of the victim on the record; 0 no match, else the p2 of the update.
int RwdCountKill(SKVPlayerRewardTaskData& data, const CKVPerson* victim)
{
    SSTOCRewardTaskUpdate& u = data.Update;
    if (u.nValue10 != kRwdStateTaken && u.nValue10 != kRwdStateRunning) return 0;
    const int kind = victim->GetInt(0);
    bool matched = false;
    for (int i = 0; i < SRewardTaskTableData::MONSTER_COUNT; ++i)
        if (data.TableData.Monster[i].nID == kind)
        {
            ++RwdCounter(u, i);
            matched = true;
        }
    if (!matched) return 0;
    int p2 = 2;
    if (u.nValue10 == kRwdStateTaken)
    {
        u.nValue10 = kRwdStateRunning;
        u.nValue3 = data.TableData.GetLevelUpNeedTime(u.nValue2) + 1;
        p2 = 4;
    }
    bool done = true;
    for (int i = 0; i < SRewardTaskTableData::MONSTER_COUNT; ++i)
        if (RwdCounter(u, i) < RwdTarget(data.TableData, i, u.nValue2)) done = false;
    if (done)
    {
        u.nValue3 = -1;
        if (RwdRings(data))
        {
            ++u.nValue2;
            for (int i = 0; i < SRewardTaskTableData::MONSTER_COUNT; ++i) RwdCounter(u, i) = 0;
            u.nValue10 = kRwdStateRingDone;
        }
        else
        {
            u.nValue10 = kRwdStateEnded;
        }
        p2 = 4;
    }
    return p2;
}

// One time unit: 0 nothing, 1 counted, 2 ran out with nothing to pay.
int RwdCountTime(SKVPlayerRewardTaskData& data)
{
    SSTOCRewardTaskUpdate& u = data.Update;
    if (data.TableData.nNeedTime < 1 || u.nValue10 != kRwdStateRunning || u.nValue3 < 0) return 0;
    if (--u.nValue3 != 0) return 1;
    if (u.nValue13 >= u.nValue2) return 2;
    u.nValue10 = kRwdStateEnded;
    return 1;
}

void RwdMissingCopyWarning(DWORD globalID, const CKVPlayer* player)
{
    OutputWarning(kRwdWarn, kRwdSource, __LINE__, "悬赏任务更新出错[2]，队员没有悬赏任务信息GlobleID<%d> UserID<%d>！",
                  static_cast<int>(globalID), player ? static_cast<int>(player->IDUser()) : -1);
}
}  // namespace

bool IsTeamRewardMissionType(int kind)
{
    return kind == MISSION_TYPE_11 || kind == MISSION_TYPE_12;
}

// ---- taking ----

int CKVOperatorMng::IsCanAddRewardMission(CKVPlayer* player, DWORD missionID, int& err, int32_t* values, int& count)
{
    err = 0;
    const int capacity = count;
    count = 0;
    auto value = [&](int v)
    {
        if (values && count < capacity) values[count] = v;
        ++count;
    };
    auto refuse = [&](int code)
    {
        err = code;
        return 0;
    };
    if (!player || missionID == kRwdNoID) return refuse(1);
    const int a210 = player->GetInt(210);
    if ((a210 == 1 || a210 == 2) && static_cast<DWORD>(player->GetInt(209)) != kRwdNoID) return refuse(1);
    if (!GetRewardTaskDataByID(missionID, m_RewardTaskRow)) return refuse(2);
    const SRewardTaskTableData& row = m_RewardTaskRow;
    const int kind = row.nValue1;
    DWORD personalToday = 0;
    DWORD teamToday = 0;
    if (RwdPersonalKind(kind))
    {
        const bool needsItem = row.GetItemDemand() != kRwdNoID;
        if (needsItem && !RwdRequiredItem(player, row.nItemDemand)) return refuse(13);
        if (const SKVPlayerRewardTaskData* held = player->GetNowRewardTask(static_cast<ENUM_MISSION_TYPE>(kind)))
        {
            const int maxLevel = GetTaskMaxLevel();
            if (maxLevel >= 0 && needsItem && held->Update.nValue2 >= maxLevel) return refuse(14);
            if (static_cast<DWORD>(held->Update.nTaskID) == missionID && RwdRings(*held) &&
                held->Update.nValue10 == kRwdStateRingDone)
            {
                err = 3;
                return 1;
            }
            if (held->Update.nValue10 != kRwdStateFinished) return refuse(3);
        }
        if (!needsItem)
        {
            player->DoHowManyRewardTask(&personalToday, &teamToday);
            const int limit = gFormulaParaSet.CanGetPrivateRewardTaskMaxNumberDuringOneDay;
            if (static_cast<int64_t>(personalToday) >= limit)
            {
                value(limit);
                return refuse(11);
            }
        }
        return 1;
    }
    if (IsTeamRewardMissionType(kind))
    {
        CTeam* team = CTeamMng::m_pTeamMng ? CTeamMng::m_pTeamMng->GetTeamByMember(player) : nullptr;
        if (!team) return refuse(5);
        if (team->GetLeaderGlobleID() != static_cast<DWORD>(player->IDGlobal())) return refuse(6);
        int present = 0;
        int able = 0;
        ForRewardParticipants(team, player,
                              [&](CKVPlayer*, bool canTake)
                              {
                                  ++present;
                                  if (canTake) ++able;
                              });
        if (present < row.nValue7)
        {
            value(row.nValue7);
            return refuse(9);
        }
        if (able < row.nValue7)
        {
            value(able);
            value(row.nValue7 - able);
            return refuse(12);
        }
        if (kind == MISSION_TYPE_12 && team->GetPrestige() < row.nValue9)
        {
            value(row.nValue9);
            return refuse(10);
        }
        const SKVPlayerRewardTaskData* held = team->GetRewardTaskData();
        if (held && static_cast<DWORD>(held->Update.nTaskID) == missionID && RwdRings(*held) &&
            held->Update.nValue10 == kRwdStateRingDone)
            return 1;
        if (team->IsHaveRewardMission(0)) return refuse(7);
        return 1;
    }
    return refuse(1);
}

template <class F>
void CKVOperatorMng::ForRewardParticipants(CTeam* team, const CKVPlayer* leader, F&& visit)
{
    const int limit = gFormulaParaSet.CanGetTeamRewardTaskMaxNumberDuringOneDay;
    for (POSITION pos = team->GetMemberList().GetHeadPosition(); pos;)
    {
        const STeamMemberInfo& m = team->GetMemberList().GetNext(pos);
        CKVPlayer* member = GetPlayerByGlobalID(static_cast<int>(m.dwGlobleID));
        if (!member || member->GetSceneID() != leader->GetSceneID()) continue;
        DWORD personal = 0;
        DWORD teamCount = 0;
        member->DoHowManyRewardTask(&personal, &teamCount);
        visit(member, static_cast<int64_t>(teamCount) < limit);
    }
}

int CKVOperatorMng::DoAddRewardMission(CKVPlayer* player, DWORD missionID, int& err)
{
    err = 0;
    if (!player || missionID == kRwdNoID)
    {
        err = -1;
        return 0;
    }
    if (static_cast<DWORD>(m_RewardTaskRow.nTaskID) != missionID && !GetRewardTaskDataByID(missionID, m_RewardTaskRow))
    {
        err = -2;
        return 0;
    }
    SKVPlayerRewardTaskData record;
    record.Update.Reset();
    record.TableData = m_RewardTaskRow;
    record.nTail = -1;
    const int kind = m_RewardTaskRow.nValue1;
    SSTOCRewardTaskUpdate& u = record.Update;
    if (RwdPersonalKind(kind))
    {
        const auto type = static_cast<ENUM_MISSION_TYPE>(kind);
        SKVPlayerRewardTaskData* held = player->GetNowRewardTask(type);
        const bool again = held && RwdRings(record) && static_cast<DWORD>(held->Update.nTaskID) == missionID;
        u.nTaskID = static_cast<int32_t>(missionID);
        u.nValue1 = 1;
        u.nValue2 = again ? held->Update.nValue2 : 0;
        u.nValue3 = -1;
        u.nValue4 = 1;
        u.nValue10 = kRwdStateTaken;
        u.SetBeginTime(RwdToday());
        u.SetEndTime(0u);
        if (again)
        {
            u.nValue13 = held->Update.nValue13;
            *held = record;
        }
        else
        {
            player->DelNowRewardMission(type);
            player->AddRewardMission(record);
            const DWORD body = missionID;
            RwdSend(player, kRwdTakenMsg, 1, 0, 1, &body, sizeof(body));
        }
        RwdSendState(player, record, 1, 4);
        if (m_RewardTaskRow.GetItemDemand() != kRwdNoID)
            if (CKVItem* item = RwdRequiredItem(player, m_RewardTaskRow.nItemDemand))
            {
                int excelID = item->GetInt(3);
                if (static_cast<DWORD>(excelID) == gFormulaParaSet.ItemInvalidExcelID) excelID = item->GetInt(100);
                char guid[37];
                ItemGuidText(item->GetItemGUID(), guid);
                OutPutloseItemLog(kRwdLoseItem, kRwdSource, __LINE__,
                                  "读取角色<%d>文件疑似丢失道具  面板号 = %d, 道具ID:<%d>, 道具GUID:<%s>",
                                  static_cast<int>(player->IDUser()), 12, excelID, guid);
                if (CKVItemMng::m_pKVItemMng) CKVItemMng::m_pKVItemMng->DelItem(player, item, 65535);
            }
        return 1;
    }
    if (!IsTeamRewardMissionType(kind))
    {
        err = -4;
        return 0;
    }
    CTeam* team = CTeamMng::m_pTeamMng ? CTeamMng::m_pTeamMng->GetTeamByMember(player) : nullptr;
    if (!team)
    {
        err = -3;
        return 0;
    }
    int ring = 0;
    int paid = 0;
    if (const SKVPlayerRewardTaskData* previous = team->GetRewardTaskData())
    {
        if (static_cast<DWORD>(previous->Update.nTaskID) == missionID && RwdRings(*previous) &&
            previous->Update.nValue10 == kRwdStateRingDone)
        {
            ring = previous->Update.nValue2 > 0 ? previous->Update.nValue2 : 0;
            paid = previous->Update.nValue13;
        }
        else if (RwdKind(*previous) == MISSION_TYPE_12 && previous->TableData.nQuitDeductPrestige >= 1)
        {
            team->ChangePrestige(-previous->TableData.nQuitDeductPrestige);
            team->UpdateOtherServerTeam(1, kRwdNoID);
            DoSendTeamInfoToClient(-1, team, 1, 1);
        }
    }
    team->ClearRewardTaskMemberList();
    std::vector<CKVPlayer*> participants;
    ForRewardParticipants(team, player,
                          [&](CKVPlayer* member, bool canTake)
                          {
                              if (canTake) participants.push_back(member);
                          });
    u.nTaskID = static_cast<int32_t>(missionID);
    u.nValue1 = 1;
    u.nValue2 = ring;
    u.nValue3 = -1;
    u.nValue4 = static_cast<int32_t>(participants.size());
    u.nValue5 = team->GetPrestige();
    u.nValue10 = kRwdStateTaken;
    u.SetBeginTime(RwdToday());
    u.nValue13 = paid;
    record.nTail = static_cast<int32_t>(team->GetTeamID());
    team->SetRewardTaskData(record);
    team->SetLogic(1);
    std::vector<DWORD> body{missionID};
    for (CKVPlayer* member : participants) body.push_back(static_cast<DWORD>(member->IDGlobal()));
    for (CKVPlayer* member : participants)
    {
        team->AddRewardTaskMember(static_cast<DWORD>(member->IDGlobal()));
        member->DelNowRewardMission(static_cast<ENUM_MISSION_TYPE>(kind));
        member->AddRewardMission(record);
        RwdSend(member, kRwdTakenMsg, 1, static_cast<WORD>(kind), static_cast<WORD>(participants.size() + 1),
                body.data(), body.size() * sizeof(DWORD));
        RwdSendState(member, record, 1, 4);
    }
    return 1;
}

// ---- counting ----

int CKVOperatorMng::DoChangeIdioRewardMissionByKillNPC(CKVPlayer* player, CKVPerson* victim, int& err)
{
    err = 0;
    if (!player || !victim)
    {
        err = -1;
        return 0;
    }
    SKVPlayerRewardTaskData* data = PersonalRewardMission(player);
    if (!data) return 1;
    const int p2 = RwdCountKill(*data, victim);
    if (p2) RwdSendState(player, *data, 2, static_cast<WORD>(p2));
    return 1;
}

SKVPlayerRewardTaskData* CKVOperatorMng::PersonalRewardMission(CKVPlayer* player)
{
    CTeam* team = CTeamMng::m_pTeamMng ? CTeamMng::m_pTeamMng->GetTeamByMember(player) : nullptr;
    if (team && team->IsHaveRewardMission(0)) return nullptr;
    SKVPlayerRewardTaskData* data = player->GetNowRewardTask(MISSION_TYPE_10);
    if (!data) data = player->GetNowRewardTask(MISSION_TYPE_13);
    return data;
}

void CKVOperatorMng::SyncTeamRewardMission(CTeam* team, WORD p2)
{
    const SKVPlayerRewardTaskData* record = team->GetRewardTaskData();
    if (!record) return;
    const auto type = static_cast<ENUM_MISSION_TYPE>(RwdKind(*record));
    for (POSITION pos = team->GetTeamRewardTaskMemberInfoList().GetHeadPosition(); pos;)
    {
        const DWORD id = team->GetTeamRewardTaskMemberInfoList().GetNext(pos).dwGlobleID;
        if (!team->IsMember(id)) continue;
        CKVPlayer* member = GetPlayerByGlobalID(static_cast<int>(id));
        if (!member) continue;
        SKVPlayerRewardTaskData* copy = member->GetNowRewardTask(type);
        if (!copy)
        {
            RwdMissingCopyWarning(id, member);
            continue;
        }
        copy->Update = record->Update;
        RwdSendState(member, *copy, 2, p2);
    }
}

int CKVOperatorMng::DoChangeTeamRewardMissionByKillNPC(CKVPlayer* player, CKVPerson* victim, int& err)
{
    err = 0;
    if (!player || !victim)
    {
        err = -1;
        return 0;
    }
    CTeam* team = CTeamMng::m_pTeamMng ? CTeamMng::m_pTeamMng->GetTeamByMember(player) : nullptr;
    SKVPlayerRewardTaskData* record = team ? team->GetRewardTaskData() : nullptr;
    if (!record) return 1;
    const int p2 = RwdCountKill(*record, victim);
    if (p2) SyncTeamRewardMission(team, static_cast<WORD>(p2));
    return 1;
}

int CKVOperatorMng::DoChangeIdioRewardMissionByTime(CKVPlayer* player, int& err)
{
    err = 0;
    if (!player)
    {
        err = -1;
        return 0;
    }
    SKVPlayerRewardTaskData* data = PersonalRewardMission(player);
    if (!data) return 1;
    const int step = RwdCountTime(*data);
    if (step == 0) return 1;
    if (step == 2) return DoDelRewardMission(player, 1, err, 2, RwdKind(*data));
    RwdSendState(player, *data, 2, 2);
    return 1;
}

int CKVOperatorMng::DoChangeTeamRewardMissionByTime(CTeam* team, int& err)
{
    err = 0;
    if (!team)
    {
        err = -1;
        return 0;
    }
    SKVPlayerRewardTaskData* record = team->GetRewardTaskData();
    if (!record) return 1;
    const int step = RwdCountTime(*record);
    if (step == 0) return 1;
    if (step == 2) return DoDelRewardMission(team, err, 2);
    SyncTeamRewardMission(team, 2);
    return 1;
}

// ---- giving up ----

int CKVOperatorMng::DoDelRewardMission(CKVPlayer* player, int notify, int& err, int reason, int kind)
{
    err = 0;
    if (!player)
    {
        err = -1;
        return 0;
    }
    const bool all = static_cast<DWORD>(kind) == kRwdNoID;
    for (;;)
    {
        SKVPlayerRewardTaskData* data =
            player->GetNowRewardTask(all ? MISSION_TYPE_ANY : static_cast<ENUM_MISSION_TYPE>(kind));
        if (!data) return 1;
        const int held = RwdKind(*data);
        if (held < MISSION_TYPE_10 || held > MISSION_TYPE_13)
        {
            err = -2;
            return 0;
        }
        const DWORD missionID = static_cast<DWORD>(data->Update.nTaskID);
        if (RwdPersonalKind(held))
        {
            if (data->Update.nValue2 > data->Update.nValue13 ||
                (!RwdRings(*data) && data->Update.nValue10 == kRwdStateEnded))
            {
                err = 1;
                return 0;
            }
            RwdSendRemoved(player, static_cast<WORD>(reason), missionID);
            player->DelRewardMission(missionID);
            if (!all) return 1;
            continue;
        }
        CTeam* team =
            CTeamMng::m_pTeamMng ? CTeamMng::m_pTeamMng->GetTeamByID(static_cast<DWORD>(data->nTail)) : nullptr;
        if (notify && team)
        {
            const DWORD id = static_cast<DWORD>(player->IDGlobal());
            if (team->IsRewardTaskMember(id))
                team->DelRewardTaskMember(id);
            else
            {
                const DWORD body[2] = {team->GetTeamID(), id};
                SendMsgToOtherServer(4008, MSG_TO_OTHER_SERVER_ALL, kRwdNoID, kRwdNoID, kRwdNoID, kRwdNoID, body,
                                     sizeof(body));
            }
        }
        RwdSendRemoved(player, static_cast<WORD>(reason), missionID);
        player->DelRewardMission(missionID);
        return 1;
    }
}

int CKVOperatorMng::DoDelRewardMission(CTeam* team, int& err, int reason)
{
    err = 0;
    if (!team)
    {
        err = -1;
        return 0;
    }
    SKVPlayerRewardTaskData* record = team->GetRewardTaskData();
    if (!record) return 1;
    const int kind = RwdKind(*record);
    if (RwdPersonalKind(kind))
    {
        err = -2;
        return 0;
    }
    if (!IsTeamRewardMissionType(kind))
    {
        err = -3;
        return 0;
    }
    if (record->TableData.nQuitDeductPrestige > 0)
    {
        team->ChangePrestige(-record->TableData.nQuitDeductPrestige);
        team->UpdateOtherServerTeam(1, kRwdNoID);
        DoSendTeamInfoToClient(-1, team, 1, 1);
    }
    const DWORD missionID = static_cast<DWORD>(record->Update.nTaskID);
    std::vector<DWORD> members;
    for (POSITION pos = team->GetTeamRewardTaskMemberInfoList().GetHeadPosition(); pos;)
        members.push_back(team->GetTeamRewardTaskMemberInfoList().GetNext(pos).dwGlobleID);
    for (DWORD id : members)
    {
        CKVPlayer* member = GetPlayerByGlobalID(static_cast<int>(id));
        int ignored = 0;
        if (member)
        {
            const SKVPlayerRewardTaskData* copy = member->GetNowRewardTask(static_cast<ENUM_MISSION_TYPE>(kind));
            if (team->IsMember(id) || (copy && static_cast<DWORD>(copy->Update.nTaskID) == missionID))
                DoDelRewardMission(member, 0, ignored, reason, kind);
            continue;
        }
        const DWORD body[3] = {id, missionID, static_cast<DWORD>(reason)};
        SendMsgToOtherServer(4009, MSG_TO_OTHER_SERVER_PLAYER, kRwdNoID, kRwdNoID, id, kRwdNoID, body, sizeof(body));
    }
    team->ClearRewardTaskData();
    team->ClearRewardTaskMemberList();
    team->SetLogic(0);
    return 1;
}

// ---- finishing and paying ----

int CKVOperatorMng::DoFinishRewardMission(CKVPlayer* player, int& err)
{
    err = 0;
    if (!player)
    {
        err = -1;
        return 0;
    }
    CTeam* team = CTeamMng::m_pTeamMng ? CTeamMng::m_pTeamMng->GetTeamByMember(player) : nullptr;
    SKVPlayerRewardTaskData* record = team && team->GetLeaderGlobleID() == static_cast<DWORD>(player->IDGlobal())
                                          ? team->GetRewardTaskData()
                                          : nullptr;
    if (record && (record->Update.nValue10 == kRwdStateEnded ||
                   (RwdRings(*record) && record->Update.nValue2 > record->Update.nValue13)))
    {
        SSTOCRewardTaskUpdate& u = record->Update;
        if (u.nValue10 == kRwdStateEnded)
        {
            u.nValue10 = kRwdStateFinished;
            u.SetEndTime(RwdToday());
            team->SetLogic(0);
        }
        if (record->TableData.nPrestigePrize > 0)
        {
            team->ChangePrestige(record->TableData.nPrestigePrize);
            team->UpdateOtherServerTeam(1, kRwdNoID);
            DoSendTeamInfoToClient(-1, team, 1, 1);
        }
        const int kind = RwdKind(*record);
        const auto type = static_cast<ENUM_MISSION_TYPE>(kind);
        for (POSITION pos = team->GetTeamRewardTaskMemberInfoList().GetHeadPosition(); pos;)
        {
            const DWORD id = team->GetTeamRewardTaskMemberInfoList().GetNext(pos).dwGlobleID;
            CKVPlayer* member = GetPlayerByGlobalID(static_cast<int>(id));
            const bool inTeam = team->IsMember(id) != 0;
            if (!member)
            {
                uint8_t body[12 + sizeof(SSTOCRewardTaskUpdate)];
                const DWORD head[3] = {id, inTeam ? 1u : 0u, static_cast<DWORD>(u.nTaskID)};
                std::memcpy(body, head, sizeof(head));
                std::memcpy(body + sizeof(head), &u, sizeof(u));
                SendMsgToOtherServer(4010, MSG_TO_OTHER_SERVER_PLAYER, kRwdNoID, kRwdNoID, id, kRwdNoID, body,
                                     sizeof(body));
                continue;
            }
            SKVPlayerRewardTaskData* copy = member->GetNowRewardTask(type);
            if (inTeam)
            {
                if (!copy)
                {
                    RwdMissingCopyWarning(id, member);
                    continue;
                }
                copy->Update = u;
                int ignored = 0;
                DoRewardMissionPrize(member, ignored, kind);
                RwdSendState(member, *copy, 2, 4);
            }
            else if (copy && copy->Update.nTaskID == u.nTaskID)
            {
                copy->Update = u;
                copy->Update.nValue13 = u.nValue2;
                RwdSendState(member, *record, 2, 4);
            }
        }
        u.nValue13 = u.nValue2;
    }
    SKVPlayerRewardTaskData* data = player->GetNowRewardTask(MISSION_TYPE_10);
    if (!data) data = player->GetNowRewardTask(MISSION_TYPE_13);
    if (!data) return 0;
    SSTOCRewardTaskUpdate& u = data->Update;
    if (u.nValue10 != kRwdStateEnded && u.nValue2 <= u.nValue13) return 0;
    if (u.nValue10 == kRwdStateEnded)
    {
        u.nValue10 = kRwdStateFinished;
        u.SetEndTime(RwdToday());
    }
    DoRewardMissionPrize(player, err, RwdKind(*data));
    if (u.nValue10 == kRwdStateFinished)
    {
        u.nValue2 = 0;
        u.nValue13 = 0;
    }
    RwdSendState(player, *data, 2, 2);
    return 1;
}

int CKVOperatorMng::DoRewardMissionPrize(CKVPlayer* player, int& err, int kind)
{
    err = 0;
    if (!player)
    {
        err = -1;
        return 0;
    }
    SKVPlayerRewardTaskData* data = player->GetNowRewardTask(static_cast<ENUM_MISSION_TYPE>(kind));
    if (!data)
    {
        err = -2;
        return 0;
    }
    SSTOCRewardTaskUpdate& u = data->Update;
    const SRewardTaskTableData& row = data->TableData;
    const int last = RwdRings(*data) ? u.nValue2 : 1;
    if (u.nValue10 != kRwdStateFinished && last <= u.nValue13)
    {
        err = -3;
        return 0;
    }
    // A record copied from another server may carry any counters: only rings from 0 on, and
    // no more than the most that can wait, are paid.
    if (u.nValue13 < 0 || int64_t{last} - u.nValue13 > MAX_UNPAID_REWARD_RINGS)
    {
        OutputError(kRwdErr, kRwdSource, __LINE__, "悬赏任务(%d)的环数有误: 已领奖环数(%d) 环数(%d), 不发奖励",
                    u.nTaskID, u.nValue13, last);
        err = -3;
        return 0;
    }
    const bool team = IsTeamRewardMissionType(kind);
    const bool doubled = team && static_cast<int>(GetRandActivityState()) == kRwdDoubleActivity;
    const bool needsItem = row.GetItemDemand() != kRwdNoID;
    for (int ring = u.nValue13; ring < last; ++ring)
    {
        if (row.nExpPrize >= 1)
        {
            const int base = row.GetLevelUpExpPrize(ring);
            if (base < 0)
                OutputError(kRwdErr, kRwdSource, __LINE__, "挑战任务(%d)的级别为(%d)时经验值(%d)小于0", u.nTaskID, ring,
                            base);
            const int amount = KVF_Attrib_GetRewardMission_Exp(base, player->GetInt(3), row.nValue33);
            StructDoGetExpPara para;
            para.fFactor = doubled ? 2.0f : 1.0f;
            para.nSourceID = u.nTaskID;
            ChangeExp(player, amount, 1, para, 0);
        }
        for (int times = doubled ? 2 : 1; times > 0; --times)
        {
            if (row.nMoneyPrize > 0)
            {
                const int multiple = needsItem ? GetTaskPaohuanMoney() : gFormulaParaSet.TaskGuerdonMultiple_Money;
                SChangeMoneyPara money{row.GetLevelUpMoneyPrize(ring) * multiple, CHANGE_MONEY_MISSION, -1, -1};
                player->DoGetMoney(money, true);
                SendItemRollMsg(player, static_cast<DWORD>(money.nMoney), 6, 0, -1);
            }
            for (int item : row.nItemPrize)
                if (item != -1) player->AutoItemOn(item, -1, 1, 0, nullptr, 0, 0, 0);
        }
    }
    u.nValue13 = u.nValue2;
    return 1;
}

// ---- lists and joining ----

void CKVOperatorMng::UpdateRewardMission(CKVPlayer* player)
{
    if (!player) return;
    std::tm local{};
    if (!plat::LocalTime(plat::Time(), &local)) return;
    const DWORD stamp = static_cast<DWORD>(local.tm_year * 1000 + local.tm_yday);
    if (player->GetRewardTaskTimeStamp() != stamp) player->DelNowRewardMission(MISSION_TYPE_10);
    for (ENUM_MISSION_TYPE type : {MISSION_TYPE_10, MISSION_TYPE_13, MISSION_TYPE_12, MISSION_TYPE_11})
        if (const SKVPlayerRewardTaskData* data = player->GetNowRewardTask(type)) RwdSendState(player, *data, 2, 1);
}

int CKVOperatorMng::UpdateTeamRewardMissionToPlayer(CTeam* team, CKVPlayer* player, int word, int& err)
{
    err = 0;
    if (!team || !player)
    {
        err = -1;
        return 0;
    }
    const SKVPlayerRewardTaskData* own = player->GetNowRewardTask(MISSION_TYPE_12);
    if (!own) own = player->GetNowRewardTask(MISSION_TYPE_11);
    if (own && static_cast<DWORD>(own->nTail) != team->GetTeamID())
    {
        const DWORD firstID = static_cast<DWORD>(own->Update.nTaskID);
        for (ENUM_MISSION_TYPE type : {MISSION_TYPE_12, MISSION_TYPE_11})
            if (SKVPlayerRewardTaskData* held = player->GetNowRewardTask(type))
            {
                held->Update.nValue13 = held->Update.nValue2;
                if (player->DelRewardMission(static_cast<DWORD>(held->Update.nTaskID)))
                    RwdSendRemoved(player, kRwdNone, firstID);
            }
    }
    const DWORD id = static_cast<DWORD>(player->IDGlobal());
    if (!team->IsRewardTaskMember(id)) return 1;
    const SKVPlayerRewardTaskData* record = team->GetRewardTaskData();
    SKVPlayerRewardTaskData* copy =
        record ? player->GetNowRewardTask(static_cast<ENUM_MISSION_TYPE>(RwdKind(*record))) : nullptr;
    if (record && copy && copy->Update.nTaskID == record->Update.nTaskID)
    {
        copy->Update = record->Update;
        RwdSendState(player, *copy, 2, static_cast<WORD>(word));
    }
    else
    {
        team->DelRewardTaskMember(id);
    }
    return 1;
}

void CKVOperatorMng::PlayerOnlineDealRewardTaskTeam(CKVPlayer* player)
{
    if (!player) return;
    player->GetNowRewardTask(MISSION_TYPE_12);
    player->GetNowRewardTask(MISSION_TYPE_11);
}

int CKVOperatorMng::IsPlayerRewardTaskTeamExist(DWORD teamID, DWORD globalID, DWORD missionID, int kind)
{
    if (!IsTeamRewardMissionType(kind)) return 1;
    CTeam* team = CTeamMng::m_pTeamMng ? CTeamMng::m_pTeamMng->GetTeamByID(teamID) : nullptr;
    const SKVPlayerRewardTaskData* record = team ? team->GetRewardTaskData() : nullptr;
    if (!record || static_cast<DWORD>(record->Update.nTaskID) != missionID) return 0;
    return team->IsRewardTaskMember(globalID) ? 1 : 0;
}

int CKVOperatorMng::GetTaskMaxLevel() const
{
    return m_pSortMissionDBMng ? m_pSortMissionDBMng->GetTaskMaxLevel() : -1;
}

int CKVOperatorMng::GetTaskPaohuanMoney() const
{
    return m_pSortMissionDBMng ? m_pSortMissionDBMng->GetTaskPaohuanMoney() : 1;
}
