#include "rules/functions/KVFunc_Mission.h"

#include "rules/front/KVPlayer.h"

namespace
{
const CKVAttributeMission* FindMission(const CKVPlayer::MissionList& list, int missionID)
{
    for (POSITION pos = list.GetHeadPosition(); pos;)
    {
        const CKVAttributeMission& mission = list.GetNext(pos);
        if (mission.GetID() == missionID) return &mission;
    }
    return nullptr;
}
}  // namespace

int IsMissionComplete(const CKVObject* player, int missionID)
{
    if (!player || player->GetType() != KV_TYPE_PLAYER) return -1;
    auto* p = const_cast<CKVPlayer*>(static_cast<const CKVPlayer*>(player));
    if (const CKVAttributeMission* current = FindMission(p->GetMissionList(0), missionID))
        return current->IsComplete() ? 1 : 0;
    return FindMission(p->GetMissionList(1), missionID) ? 1 : 0;
}
