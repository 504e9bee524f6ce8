#include "rules/services/PlayerEntrySteps.h"

#include <algorithm>
#include <vector>

#include "rules/front/KVPlayer.h"
#include "rules/functions/KVFunc_Kill.h"
#include "rules/services/UserLogon.h"

namespace
{
std::vector<PlayerEntryStep>& EntrySteps()
{
    static std::vector<PlayerEntryStep> steps;
    return steps;
}

void KillDeadOnEntry(CKVPlayer* player, const SEnterGameExtraInfo*)
{
    if (player->GetFloat(4) < 1.01f) PersonKill(player, 0, nullptr);
}

void CountTalismansOnEntry(CKVPlayer* player, const SEnterGameExtraInfo*)
{
    player->AdjustActiveTalismanCount();
}

void OnlyRunOnEntry(CKVPlayer* player, const SEnterGameExtraInfo* extra)
{
    if (extra) player->SetPlayerOnlyRun(30.0f);
}

void RestoreRideOnEntry(CKVPlayer* player, const SEnterGameExtraInfo*)
{
    const int ride = player->GetInt(137) == 3 ? 0 : player->GetInt(200);
    if (ride == RIDE_STATE_FOOT || ride == RIDE_STATE_RIDE)
        player->DealRideState(static_cast<ENUM_RIDE_STATE>(ride), 0);
}

void ChangeServerOnEntry(CKVPlayer* player, const SEnterGameExtraInfo*)
{
    player->UpdatePlayerDataAfterChangeServer();
}

void PortraitOnEntry(CKVPlayer* player, const SEnterGameExtraInfo*)
{
    player->SetPlayerPortraitID();
}

void GhostOnEntry(CKVPlayer* player, const SEnterGameExtraInfo*)
{
    if (player->IsHaveGhostOnMe()) player->SendMsgGhostOnMe();
}

void ResumeTradeOnEntry(CKVPlayer* player, const SEnterGameExtraInfo*)
{
    player->ResumeTradeSaveFile();
}

void WearCallbackOnEntry(CKVPlayer* player, const SEnterGameExtraInfo* extra)
{
    if (extra) player->CallBackForbReduceWear();
}
}  // namespace

void AddPlayerEntryStep(PlayerEntryStep step)
{
    std::vector<PlayerEntryStep>& steps = EntrySteps();
    if (step && std::find(steps.begin(), steps.end(), step) == steps.end()) steps.push_back(step);
}

void RunPlayerEntrySteps(CKVPlayer* player, const SEnterGameExtraInfo* extra)
{
    if (!player) return;
    const std::vector<PlayerEntryStep> steps = EntrySteps();
    for (PlayerEntryStep step : steps) step(player, extra);
}

void InstallPlayerEntrySteps()
{
    EntrySteps() = {KillDeadOnEntry, CountTalismansOnEntry, OnlyRunOnEntry,     RestoreRideOnEntry, ChangeServerOnEntry,
                    PortraitOnEntry, GhostOnEntry,          ResumeTradeOnEntry, WearCallbackOnEntry};
    USER_Steps().pfnAfterEnterRoom = RunPlayerEntrySteps;
}
