#include "rules/functions/KVFunc_Mission.h"

#include <cstring>

#include "base/log/ErrorReport.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/PersonStack.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Room.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/TeamMng.h"
#include "rules/rooms/HonorMission.h"
#include "rules/rooms/KVRoom.h"
#include "rules/rooms/RoomChildren.h"
#include "win32/clock.h"

namespace
{
CKVPlayer* MissionPlayer(const CKVObject* object)
{
    if (!object || object->GetType() != KV_TYPE_PLAYER) return nullptr;
    return const_cast<CKVPlayer*>(static_cast<const CKVPlayer*>(object));
}

CKVAttributeMission* FindMissionRecord(CKVPlayer::MissionList& list, int missionID)
{
    for (POSITION pos = list.GetHeadPosition(); pos;)
    {
        CKVAttributeMission& mission = list.GetNext(pos);
        if (mission.GetID() == missionID) return &mission;
    }
    return nullptr;
}

DWORD MissionToday()
{
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    return PackMissionDate(now.wYear, static_cast<BYTE>(now.wMonth), static_cast<BYTE>(now.wDay));
}

bool ListHasMissionIn(const CKVPlayer::MissionList& list, int fromID, int toID)
{
    for (POSITION pos = list.GetHeadPosition(); pos;)
    {
        const int id = list.GetNext(pos).GetID();
        if (id >= 1 && id >= fromID && id <= toID) return true;
    }
    return false;
}
}  // namespace

int IsMissionComplete(const CKVObject* player, int missionID)
{
    CKVPlayer* p = MissionPlayer(player);
    if (!p) return -1;
    if (const CKVAttributeMission* current = FindMissionRecord(p->GetMissionList(0), missionID))
        return current->IsComplete() ? 1 : 0;
    return FindMissionRecord(p->GetMissionList(1), missionID) ? 1 : 0;
}

int IsHaveMission(const CKVObject* player, int missionID)
{
    return IsHaveMission(player, missionID, missionID);
}

int IsHaveMission(const CKVObject* player, int fromID, int toID)
{
    CKVPlayer* p = MissionPlayer(player);
    if (!p || fromID > toID) return 0;
    return ListHasMissionIn(p->GetMissionList(0), fromID, toID) || ListHasMissionIn(p->GetMissionList(1), fromID, toID)
               ? 1
               : 0;
}

int GetPersonMissionValue(const CKVObject* player, int missionID, int list)
{
    CKVPlayer* p = MissionPlayer(player);
    if (!p) return -1;
    const CKVAttributeMission* record = FindMissionRecord(p->GetMissionList(list), missionID);
    return record ? record->GetValue() : -1;
}

int FillMissionPackWords(CKVPlayer* player, const CKVAttributeMission& mission, int operation, uint32_t* words)
{
    if (!player || !words || mission.GetNameID() == 0xFFFFFFFFu) return 0;
    int values[MISSION_PLACEHOLDER_VALUES] = {};
    int done[MISSION_PLACEHOLDER_VALUES] = {};
    int n = 0;
    {
        CPersonStack current(player);
        player->GetMissionPlaceholderValue(mission.GetID(), mission.GetValue(), n, values, done);
    }
    if (n < 0 || n > MISSION_PACK_MAX_VALUES) n = 0;
    uint32_t mask = 0;
    for (int i = 0; i < n; ++i)
        if (done[i] != 0) mask |= 1u << i;
    words[0] = (static_cast<uint32_t>(operation) & 0xFFFFu) | (mission.IsCanUserDel() ? 1u << 16 : 0u);
    words[1] = static_cast<uint32_t>(mission.GetID());
    words[2] = mission.GetNameID();
    words[3] = mission.GetInfoID();
    words[4] = static_cast<uint32_t>(mission.IsComplete());
    words[5] = mission.GetBeginTime();
    words[6] = mission.GetEndTime();
    words[7] = static_cast<uint32_t>(n);
    words[8] = mask;
    for (int i = 0; i < n; ++i) words[MISSION_PACK_HEAD_WORDS + i] = static_cast<uint32_t>(values[i]);
    return MISSION_PACK_HEAD_WORDS + n;
}

void SendMissionUpdatePack(CKVPlayer* player, const CKVAttributeMission& mission, int operation, int notify)
{
    uint32_t words[MISSION_PACK_HEAD_WORDS + MISSION_PACK_MAX_VALUES] = {};
    const int count = FillMissionPackWords(player, mission, operation, words);
    if (count == 0) return;
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), 13364, 1, notify ? 0xFFFF : 0, 0xFFFF, words,
                                       static_cast<WORD>(count * 4));
}

namespace
{
constexpr const char* kMissionRoleSource = "KVFunc_Role";
constexpr DWORD kMissionErrorCode = 0xE0010000u;
constexpr WORD kMissionPanelPack = 13545;

// The honour ranking follows every change of mission 20000 while its manager exists.
void MissionHonorCheck(CKVPlayer* player, int missionID)
{
    if (missionID != HONOR_MISSION_ID) return;
    if (CHonorMission* honor = CHonorMission::m_sHonorMission) honor->CheckHonorData(player);
}
}  // namespace

int AddMission(CKVObject* player, int missionID, int a, int b, int c, int notify)
{
    CKVPlayer* p = MissionPlayer(player);
    if (!p) return -1;
    if (IsHaveMission(p, missionID)) DelMission(p, missionID, 1, 1, 0);
    p->NewMission(missionID, c, static_cast<DWORD>(a), static_cast<DWORD>(b), 0);
    CKVAttributeMission* record = FindMissionRecord(p->GetMissionList(0), missionID);
    if (!record) return -1;
    record->SetBeginTime(MissionToday());
    SendMissionUpdatePack(p, *record, 0, notify);
    MissionHonorCheck(p, missionID);
    return 1;
}

int DelMission(CKVObject* player, int missionID, int notify, int which, int onlyUserDeletable)
{
    CKVPlayer* p = MissionPlayer(player);
    if (!p || !IsHaveMission(p, missionID)) return -1;
    int lists[2] = {-1, -1};
    if (which == 1)
    {
        lists[0] = 1;
        lists[1] = 0;
    }
    else if (which == 2)
        lists[0] = 0;
    else if (which == 3)
        lists[0] = 1;
    else
        return -1;
    int result = -1;
    for (int list : lists)
    {
        if (list < 0) continue;
        CKVAttributeMission* record = FindMissionRecord(p->GetMissionList(list), missionID);
        if (!record) continue;
        if (onlyUserDeletable && !record->IsCanUserDel())
        {
            if (result < 0) result = 0;
            continue;
        }
        SendMissionUpdatePack(p, *record, 1, notify);
        p->DeleteMission(missionID, list);
        result = 1;
    }
    return result;
}

int CompleteMission(CKVObject* player, int missionID, int infoID, int notify)
{
    CKVPlayer* p = MissionPlayer(player);
    if (!p) return -1;
    CKVAttributeMission* record = FindMissionRecord(p->GetMissionList(0), missionID);
    if (!record) return -1;
    record->SetComplete(1);
    if (infoID != -2) record->SetInfoID(static_cast<DWORD>(infoID));
    record->SetEndTime(MissionToday());
    SendMissionUpdatePack(p, *record, 0, notify);
    p->MoveMissionToFinishList(missionID);
    return 1;
}

int GetCurMissonValue(CKVObject* player, int missionID)
{
    return GetPersonMissionValue(player, missionID, 0);
}

int UpdateMission(CKVObject* player, int missionID, int notify, int alsoFinished)
{
    CKVPlayer* p = MissionPlayer(player);
    if (!p) return -1;
    CKVAttributeMission* record = FindMissionRecord(p->GetMissionList(0), missionID);
    if (!record && alsoFinished) record = FindMissionRecord(p->GetMissionList(1), missionID);
    if (!record) return -1;
    SendMissionUpdatePack(p, *record, 0, notify);
    return 1;
}

int UpdateAllMission(DWORD sceneID, int missionID, int notify, int alsoFinished)
{
    CKVRoom* room = FindRoomBySceneID(sceneID);
    if (!room) return -1;
    for (CKVPlayer* player : RoomPlayerChildren(*room)) UpdateMission(player, missionID, notify, alsoFinished);
    return 1;
}

int EditMissionValue(CKVObject* player, int missionID, int value, int infoID, int notify)
{
    CKVPlayer* p = MissionPlayer(player);
    if (!p) return -1;
    if (CKVAttributeMission* record = FindMissionRecord(p->GetMissionList(0), missionID))
    {
        if (value != -2) record->SetValue(value);
        if (infoID != -2) record->SetInfoID(static_cast<DWORD>(infoID));
        SendMissionUpdatePack(p, *record, 0, notify);
        MissionHonorCheck(p, missionID);
    }
    return 1;
}

int SetMissionUserDel(CKVObject* player, int missionID, int allow)
{
    CKVPlayer* p = MissionPlayer(player);
    if (!p) return 0;
    CKVAttributeMission* record = FindMissionRecord(p->GetMissionList(0), missionID);
    if (!record) record = FindMissionRecord(p->GetMissionList(1), missionID);
    if (!record) return 0;
    record->SetUserDelType(allow != 0 ? MISSION_DEL_USER : 0);
    UpdateMission(p, missionID, 0, 1);
    return 1;
}

int EditToItemMission(CKVObject* player, int missionID, const int* itemTypes, const int* counts, int n, int)
{
    CKVPlayer* p = MissionPlayer(player);
    if (!p) return -1;
    CKVAttributeMission* record = FindMissionRecord(p->GetMissionList(0), missionID);
    if (!itemTypes || !counts || n <= 0 || !record) return 1;
    for (int i = 0; i < n; ++i)
    {
        if (itemTypes[i] == -1) continue;
        const auto type = static_cast<DWORD>(itemTypes[i]);
        if (counts[i] < 1)
        {
            record->DelItemType(type);
            continue;
        }
        record->AddItemType(type, counts[i]);
        p->MsgInfoMissionGetItem(type);
    }
    return 1;
}

int IsCanMissionUserDel(CKVObject* player, int missionID)
{
    CKVPlayer* p = MissionPlayer(player);
    if (!p) return 0;
    const CKVAttributeMission* record = FindMissionRecord(p->GetMissionList(0), missionID);
    if (!record) record = FindMissionRecord(p->GetMissionList(1), missionID);
    return record && record->IsCanUserDel() ? 1 : 0;
}

int GetMissionNumber(CKVObject* player)
{
    CKVPlayer* p = MissionPlayer(player);
    return p ? p->GetMissionList(0).GetCount() : 0;
}

int GetPersonMissionInfo(CKVObject*, int, int, char*, int)
{
    return 1;
}

int GetPlayerMissionPrizeList(CKVObject* player, CKVObject*)
{
    CKVPlayer* p = MissionPlayer(player);
    const int state = p ? p->GetInt(98) : -1;
    if (!p || (state != 1 && state != 6))
    {
        OutputError(kMissionErrorCode, kMissionRoleSource, __LINE__,
                    "玩家(%d)试图在非察看或对话状态下查询可以领取的任务奖励", p ? p->IDGlobal() : -1);
        return -1;
    }
    p->SetState(static_cast<ENUM_PERSON_STATE>(6));
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->SendMissionPrizeList(p);
    return 1;
}

int OpenRewardMissionPanel(CKVObject* player, int a, int b, int c, int d, int e)
{
    CKVPlayer* p = MissionPlayer(player);
    if (!p) return -1;
    const int32_t body[5] = {a, b, c, d, e};
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, p->IDNet(), kMissionPanelPack, 0xFFFF, 0xFFFF, 0xFFFF, body,
                                       sizeof(body));
    return 1;
}

namespace
{
constexpr int kRewardStateEnded = 2;

// A finished mission, or rings completed and not yet paid.
bool RewardPrizeWaits(const SKVPlayerRewardTaskData& data, bool ringsOnly)
{
    const SSTOCRewardTaskUpdate& u = data.Update;
    if (u.nValue10 == kRewardStateEnded) return true;
    return (!ringsOnly || data.TableData.nLevelUp != 0) && u.nValue13 < u.nValue2;
}
}  // namespace

int IsHaveFinishedRewardMission(CKVObject* player, int type)
{
    CKVPlayer* p = MissionPlayer(player);
    if (!p) return 0;
    if (type == MISSION_TYPE_ANY || IsTeamRewardMissionType(type))
    {
        CTeam* team = CTeamMng::m_pTeamMng ? CTeamMng::m_pTeamMng->GetTeamByMember(p) : nullptr;
        const SKVPlayerRewardTaskData* data = team ? team->GetRewardTaskData() : nullptr;
        if (data && RewardPrizeWaits(*data, true)) return 1;
    }
    if (type == MISSION_TYPE_ANY || type == MISSION_TYPE_10 || type == MISSION_TYPE_13)
    {
        const SKVPlayerRewardTaskData* data = p->GetNowRewardTask(static_cast<ENUM_MISSION_TYPE>(type));
        if (data && data->TableData.nValue1 == type && RewardPrizeWaits(*data, false)) return 1;
    }
    return 0;
}

int FinishRewardMission(CKVObject* player)
{
    CKVPlayer* p = MissionPlayer(player);
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (!p || !mng) return 0;
    int err = 0;
    return mng->DoFinishRewardMission(p, err);
}

int GetRewardMissionType(CKVObject* player)
{
    CKVPlayer* p = MissionPlayer(player);
    const SKVPlayerRewardTaskData* data = p ? p->GetNowRewardTask(MISSION_TYPE_ANY) : nullptr;
    return data ? data->TableData.nValue1 : -1;
}

int IsPlayerHaveRewardMission(CKVObject* player)
{
    CKVPlayer* p = MissionPlayer(player);
    return p ? p->IsHaveRewardMission(0, MISSION_TYPE_ANY) : 0;
}
