#include "rules/functions/KVFunc_PKMatch.h"

#include <memory>

#include "rules/rooms/PKMatchMng.h"

CPKMatch* GetPKMatchBySceneID(DWORD sceneID)
{
    if (sceneID == 249)
    {
        static const std::unique_ptr<CPKMatch> match249 = std::make_unique<CPKMatch>(249, 440540, 440541);
        return match249.get();
    }
    if (sceneID == 253)
    {
        static const std::unique_ptr<CPKMatch> match253 = std::make_unique<CPKMatch>(253, 440553, 440554);
        return match253.get();
    }
    return nullptr;
}

int GetPKTeamKillNum(DWORD sceneID, int team)
{
    const CPKMatch* match = GetPKMatchBySceneID(sceneID);
    return match ? match->GetTeamKillNum(team) : -1;
}

void SetPKTeamKillNum(DWORD sceneID, int team, int count)
{
    if (CPKMatch* match = GetPKMatchBySceneID(sceneID)) match->SetTeamKillNum(team, count);
}
