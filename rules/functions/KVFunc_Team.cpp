#include "rules/functions/KVFunc_Team.h"

#include "rules/front/player/KVPlayer.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/TeamMng.h"
#include "rules/rooms/TranscriptData.h"

namespace
{
constexpr float kNearTeammateDistSq = 4096.0f;

const CKVPlayer* AsPlayer(const CKVObject* object)
{
    return object && object->GetType() == KV_TYPE_PLAYER ? static_cast<const CKVPlayer*>(object) : nullptr;
}

// The player's team; null without a team manager or a team.
CTeam* TeamOf(const CKVObject* player)
{
    if (!player || !CTeamMng::m_pTeamMng) return nullptr;
    return CTeamMng::m_pTeamMng->GetTeamByID(static_cast<DWORD>(player->GetInt(168)));
}
}  // namespace

int IsMember(const CKVObject* player, const CKVObject* other)
{
    const CKVPlayer* a = AsPlayer(player);
    if (!a || !AsPlayer(other)) return 0;
    const CTeam* team = TeamOf(other);
    return team && team->IsMember(static_cast<DWORD>(a->IDGlobal())) ? 1 : 0;
}

CKVPlayer* GetLeader(const CKVObject* person)
{
    const CTeam* team = AsPlayer(person) ? TeamOf(person) : nullptr;
    return team ? CKVOperatorMng::GetPlayerByGlobalID(static_cast<int>(team->GetLeaderGlobleID())) : nullptr;
}

int IsLeader(const CKVObject* object)
{
    const CKVPlayer* player = AsPlayer(object);
    const CTeam* team = player ? TeamOf(player) : nullptr;
    return team && team->GetLeaderGlobleID() == static_cast<DWORD>(player->IDGlobal()) ? 1 : 0;
}

void GetPersonSameSceneTeammate(CKVPlayer* player, CKVPlayer** out, int& count, int mode, int includeSelf)
{
    const int capacity = count;
    count = 0;
    const CTeam* team = AsPlayer(player) && out ? TeamOf(player) : nullptr;
    if (!team) return;
    const DWORD self = static_cast<DWORD>(player->IDGlobal());
    for (POSITION pos = team->GetMemberList().GetHeadPosition(); pos;)
    {
        const STeamMemberInfo& member = team->GetMemberList().GetNext(pos);
        if (!includeSelf && member.dwGlobleID == self) continue;
        CKVPlayer* mate = CKVOperatorMng::GetPlayerByCRID(static_cast<int>(member.dwCRID));
        if (!mate || static_cast<DWORD>(mate->IDGlobal()) != member.dwGlobleID) continue;
        if (mate->GetSceneID() != player->GetSceneID()) continue;
        if (mode == 2)
        {
            float distSq = 0.0f;
            CKVOperatorMng::GetP2PDistSq(player, mate, distSq);
            if (distSq > kNearTeammateDistSq) continue;
        }
        if (count >= capacity) return;
        out[count++] = mate;
    }
}

int AddMember(CKVObject*, CKVObject*)
{
    return 1;
}

int RemoveMember(CKVObject*)
{
    return 1;
}

CKVObject* FindMemberByAlias(CKVObject*, const char*)
{
    return nullptr;
}

CKVObject* FirstMember(CKVObject*, POSITION&)
{
    return nullptr;
}

CKVObject* NextMember(CKVObject*, POSITION&)
{
    return nullptr;
}

// The first dungeon place led by the old leader passes to the new one.
void ChangeFuBenLeaderID(DWORD oldLeader, DWORD newLeader)
{
    ChangeFuBenLeaderIDInTranscripts(static_cast<int>(oldLeader), static_cast<int>(newLeader));
}
