#include "rules/functions/KVFunc_Mission.h"

#include "rules/front/KVPlayer.h"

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

int EditMissionValue(CKVObject* player, int missionID, int value, int infoID, int)
{
    CKVPlayer* p = MissionPlayer(player);
    if (!p) return -1;
    if (CKVAttributeMission* record = FindMissionRecord(p->GetMissionList(0), missionID))
    {
        if (value != -2) record->SetValue(value);
        if (infoID != -2) record->SetInfoID(static_cast<DWORD>(infoID));
    }
    return 1;
}
