#pragma once
// The team-PK contests of scenes 249 and 253 and their kill numbers, for the host.

#include "win32/types.h"

class CPKMatch;

// The contest of scene 249 or 253, made on first use and kept until the process ends; null
// for any other scene.
CPKMatch* GetPKMatchBySceneID(DWORD sceneID);
// The kill number of team 0 or 1 of the scene's contest; -1 for another team or scene.
int GetPKTeamKillNum(DWORD sceneID, int team);
// Sets that side's kill number and tells the contest's players; nothing for another scene.
void SetPKTeamKillNum(DWORD sceneID, int team, int count);
