// The room's competition hooks and its instance-dungeon steps.

#include "rules/front/player/KVPlayer.h"
#include "rules/rooms/CompetitionPlayerContain.h"
#include "rules/rooms/KVRoom.h"
#include "rules/rooms/TranscriptData.h"

int CKVRoom::PlayerCompetitionChanged(int, int, CCompetitionPlayerContain& teams)
{
    int living = 0;
    for (const auto& team : teams.Teams())
        if (team.second.PlayerNumberLiving() != 0) ++living;
    return living < 2 ? 3 : 0;
}

int CKVRoom::CompetitionEnter(CCompetitionPlayerContain& teams)
{
    const int scene = GetInt(1);
    for (auto& team : teams.Teams()) team.second.SetJumpPosition(scene, 32.0f, 32.0f, 10.0f);
    CreateCompetitionVip(scene, teams);
    return 2;
}

int CKVRoom::CompetitionFinished(CCompetitionPlayerContain& teams)
{
    std::vector<int> living;
    for (auto& team : teams.Teams())
    {
        team.second.GetPlayerLiving(living);
        team.second.DoMark(living.empty() ? -1 : 1, 0);
    }
    teams.CptMark();
    ClearCompetitionVip(GetInt(1));
    return 0;
}

int CKVRoom::CreateFuBenRoom(CKVPlayer* player, DWORD dungeon)
{
    transcript_data* data = FindTranscriptByID(dungeon);
    return data && player ? data->CreatRoom(player->IDGloble()) : 0;
}

int CKVRoom::EnterFuBenRoom(CKVPlayer* player, DWORD dungeon)
{
    transcript_data* data = FindTranscriptByID(dungeon);
    return data && player ? data->EnterRoom(player->IDGloble()) : 0;
}

void CKVRoom::ReSetFuBen()
{
    const DWORD scene = static_cast<DWORD>(GetInt(1));
    if (scene < 1000) return;
    KillRoomTimer(scene);
    if (sceneIndex* place = FindSceneIndexBySceneID(scene))
        if (place->RemoveMember(0)) place->Reset();
    OnRefreshNPC(scene);
    OnUnRefreshNPC(scene);
}
