// The player's ordinary, reward and ranking missions.
#include <ctime>
#include <vector>

#include "base/log/ErrorReport.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/person/PersonStack.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Mission.h"
#include "rules/functions/player/KVFunc_Role.h"
#include "rules/items/KvItemLookups.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kMissionSource = "KVPlayer";
constexpr DWORD kMissionLimitWarn = 0x50010003u;
constexpr int kGetValueMission = 14000;
constexpr int kGhostItemUIType = 7;
constexpr int kRewardStateDone = 3;
constexpr int kSortStateDone = 2;

ENUM_MISSION_TYPE RewardType(const SKVPlayerRewardTaskData& data)
{
    return static_cast<ENUM_MISSION_TYPE>(data.TableData.nValue1);
}

int RewardState(const SKVPlayerRewardTaskData& data)
{
    return data.Update.nValue10;
}

// (years since 1900) x 1000 + day of the year, local time.
DWORD RewardDayStamp()
{
    std::tm now{};
    if (!plat::LocalTime(plat::Time(), &now)) return 0;
    return static_cast<DWORD>(now.tm_year * 1000 + now.tm_yday);
}

int MissionItemHave(CKVPlayer* player, DWORD excelID)
{
    const int id = static_cast<int>(excelID);
    if (GetUIItemTypeByID(id) == kGhostItemUIType) return GetPlayerGhostNum(player, id);
    return GetItemNumByExcelID(id, player, 0);
}
}  // namespace

int CKVPlayer::NewMission(int id, int value, DWORD nameID, DWORD infoID, int list)
{
    MissionList& missions = GetMissionList(list);
    if (POSITION old = FindMission(id, list)) missions.RemoveAt(old);
    const int limit = list ? MAX_FINISHED_MISSIONS : MAX_CURRENT_MISSIONS;
    if (missions.GetCount() >= limit)
    {
        OutputWarning(kMissionLimitWarn, kMissionSource, __LINE__,
                      list ? "已经完成的任务数量超过最大值<%d:%d>!" : "任务数量超过最大值<%d:%d>!", missions.GetCount(),
                      limit);
        return 0;
    }
    CKVAttributeMission record;
    record.SetID(id);
    record.SetValue(value);
    record.SetNameID(nameID);
    record.SetInfoID(infoID);
    record.SetUserDelType(IsCanUserDelMissionID(static_cast<DWORD>(id)) ? 1 : 0);
    missions.AddTail(record);
    return 1;
}

POSITION CKVPlayer::FindMission(int id, int list)
{
    MissionList& missions = GetMissionList(list);
    for (POSITION pos = missions.GetHeadPosition(); pos;)
    {
        const POSITION at = pos;
        if (missions.GetNext(pos).GetID() == id) return at;
    }
    return nullptr;
}

int CKVPlayer::GetMissionCount(int kind)
{
    switch (kind)
    {
        case 0:
        {
            int named = 0;
            for (POSITION pos = m_CurrentMissions.GetHeadPosition(); pos;)
                if (m_CurrentMissions.GetNext(pos).GetNameID() != 0xFFFFFFFFu) ++named;
            return named;
        }
        case 1:
            return m_CurrentMissions.GetCount();
        case 2:
            return m_FinishedMissions.GetCount();
        default:
            return 0;
    }
}

void CKVPlayer::SetMissionValue(int id, int value, int list)
{
    if (POSITION pos = FindMission(id, list)) GetAttributeMission(pos, list).SetValue(value);
}

int CKVPlayer::GetMissionValue(int id, int list)
{
    POSITION pos = FindMission(id, list);
    return pos ? GetAttributeMission(pos, list).GetValue() : -1;
}

void CKVPlayer::SetMissionInfoID(int id, DWORD info, int list)
{
    if (POSITION pos = FindMission(id, list)) GetAttributeMission(pos, list).SetInfoID(info);
}

DWORD CKVPlayer::GetMissionInfoID(int id, int list)
{
    POSITION pos = FindMission(id, list);
    return pos ? GetAttributeMission(pos, list).GetInfoID() : 0xFFFFFFFFu;
}

void CKVPlayer::DeleteMission(int id, int list)
{
    if (POSITION pos = FindMission(id, list)) GetMissionList(list).RemoveAt(pos);
}

int CKVPlayer::MoveMissionToFinishList(POSITION pos)
{
    if (!pos) return 0;
    m_FinishedMissions.AddTail(m_CurrentMissions.GetAt(pos));
    m_CurrentMissions.RemoveAt(pos);
    return 1;
}

int CKVPlayer::MoveMissionToFinishList(int id)
{
    return MoveMissionToFinishList(FindMission(id, 0));
}

int CKVPlayer::DoGetMissionValue(int delta, int, int)
{
    if (!IsHaveMission(this, kGetValueMission)) return 0;
    const int64_t sum = int64_t{GetMissionValue(kGetValueMission, 0)} + delta;
    const int value = sum < 0 ? 0 : sum > INT32_MAX ? INT32_MAX : static_cast<int>(sum);
    SetMissionValue(kGetValueMission, value, 0);
    EditMissionValue(this, kGetValueMission, value, -2, 0);
    return value;
}

void CKVPlayer::MsgInfoMissionGetItem(DWORD excelID)
{
    if (excelID == 0xFFFFFFFFu) return;
    if (IsWashPointItemExcelID(excelID)) SendWashPointMsg();
    const int have = MissionItemHave(this, excelID);
    for (POSITION pos = m_CurrentMissions.GetHeadPosition(); pos;)
    {
        const CKVAttributeMission& mission = m_CurrentMissions.GetNext(pos);
        if (mission.IsComplete() || !mission.IsItemMission()) continue;
        const int need = mission.GetItemNumber(excelID);
        if (need <= 0) continue;
        CPersonStack current(this);
        OnAfterItemTaskGetItem(mission.GetID(), mission.GetValue(), excelID, need, have);
        return;
    }
}

void CKVPlayer::CheckItemMissionEnterGame()
{
    struct Entry
    {
        int nMission, nValue;
        DWORD dwExcelID;
        int nNeed;
    };
    CPersonStack current(this);
    std::vector<Entry> entries;
    for (POSITION pos = m_CurrentMissions.GetHeadPosition(); pos && entries.size() < MAX_ITEM_MISSION_REPORTS;)
    {
        const CKVAttributeMission& mission = m_CurrentMissions.GetNext(pos);
        if (mission.IsComplete() || !mission.IsItemMission()) continue;
        for (const SMissionItem& item : mission.GetMissionItemList())
        {
            if (entries.size() >= MAX_ITEM_MISSION_REPORTS) break;
            entries.push_back({mission.GetID(), mission.GetValue(), item.dwItemType, item.nNumber});
        }
    }
    for (const Entry& e : entries)
        OnAfterItemTaskGetItem(e.nMission, e.nValue, e.dwExcelID, e.nNeed, MissionItemHave(this, e.dwExcelID));
}

int CKVPlayer::AddRewardMission(const SKVPlayerRewardTaskData& data)
{
    if (data.Update.nTaskID == -1) return 0;
    for (SKVPlayerRewardTaskData& held : m_RewardMissions)
    {
        if (held.Update.nTaskID == data.Update.nTaskID)
        {
            held = data;
            return 1;
        }
        if (RewardType(held) == RewardType(data)) return 0;
    }
    if (GetRewardMissionNumber() >= MAX_REWARD_MISSIONS) return 0;
    const ENUM_MISSION_TYPE type = RewardType(data);
    if (type == MISSION_TYPE_10 || type == MISSION_TYPE_13)
    {
        DoAddHowManyRewardTask(0);
        m_RewardMissions.push_back(data);
    }
    else
    {
        DoAddHowManyRewardTask(1);
        m_RewardMissions.push_front(data);
    }
    return 1;
}

int CKVPlayer::IsHaveRewardMission(int all, ENUM_MISSION_TYPE type) const
{
    for (const SKVPlayerRewardTaskData& held : m_RewardMissions)
    {
        if (type != MISSION_TYPE_ANY && RewardType(held) != type) continue;
        if (all || RewardState(held) != kRewardStateDone) return 1;
    }
    return 0;
}

SKVPlayerRewardTaskData* CKVPlayer::GetNowRewardTask(ENUM_MISSION_TYPE type)
{
    for (SKVPlayerRewardTaskData& held : m_RewardMissions)
        if (type == MISSION_TYPE_ANY || RewardType(held) == type) return &held;
    return nullptr;
}

int CKVPlayer::DelNowRewardMission(ENUM_MISSION_TYPE type)
{
    for (auto it = m_RewardMissions.begin(); it != m_RewardMissions.end(); ++it)
    {
        if (type != MISSION_TYPE_ANY && RewardType(*it) != type) continue;
        m_RewardMissions.erase(it);
        return 1;
    }
    return 0;
}

int CKVPlayer::DelRewardMission(DWORD missionID)
{
    if (missionID == 0xFFFFFFFFu) return 0;
    for (auto it = m_RewardMissions.begin(); it != m_RewardMissions.end(); ++it)
    {
        if (static_cast<DWORD>(it->Update.nTaskID) != missionID) continue;
        m_RewardMissions.erase(it);
        return 1;
    }
    return 0;
}

void CKVPlayer::DoHowManyRewardTask(DWORD* counter0, DWORD* counter1)
{
    const DWORD today = RewardDayStamp();
    if (today != m_dwRewardTaskTimeStamp)
    {
        m_dwRewardTaskTimeStamp = today;
        InitHowManyRewardTaskCounter();
    }
    if (counter0) *counter0 = m_dwRewardTaskCount[0];
    if (counter1) *counter1 = m_dwRewardTaskCount[1];
}

void CKVPlayer::DoAddHowManyRewardTask(int index)
{
    DoHowManyRewardTask(nullptr, nullptr);
    if (index == 0 || index == 1) ++m_dwRewardTaskCount[index];
}

int CKVPlayer::AddSortMission(const SKVPlayerSortTaskData& data)
{
    if (data.Update.nTaskID == -1) return 0;
    for (SKVPlayerSortTaskData& held : m_SortMissions)
    {
        if (held.Update.nTaskID != data.Update.nTaskID) continue;
        held = data;
        return 1;
    }
    if (!m_SortMissions.empty()) return 0;
    m_SortMissions.push_back(data);
    return 1;
}

int CKVPlayer::IsHaveSortMission(int all) const
{
    if (all) return m_SortMissions.empty() ? 0 : 1;
    for (const SKVPlayerSortTaskData& held : m_SortMissions)
        if (held.Update.nValue4 != kSortStateDone) return 1;
    return 0;
}

int CKVPlayer::DelNowSortMission()
{
    if (m_SortMissions.empty()) return 0;
    m_SortMissions.pop_front();
    return 1;
}

int CKVPlayer::DelSortMission(DWORD missionID)
{
    if (missionID == 0xFFFFFFFFu) return 0;
    for (auto it = m_SortMissions.begin(); it != m_SortMissions.end(); ++it)
    {
        if (static_cast<DWORD>(it->Update.nTaskID) != missionID) continue;
        m_SortMissions.erase(it);
        return 1;
    }
    return 0;
}
