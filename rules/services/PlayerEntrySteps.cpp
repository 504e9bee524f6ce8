#include "rules/services/PlayerEntrySteps.h"

#include <algorithm>
#include <vector>

#include "rules/front/hirelings/KVPlayerHireling.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Kill.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/CombatRecords.h"
#include "rules/records/SkillRows.h"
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

// What the player wears now becomes the record the first change is told against.
void RecordEquipOnEntry(CKVPlayer* player, const SEnterGameExtraInfo*)
{
    player->CheckEquipItemChange(1, 0);
}

void CountTalismansOnEntry(CKVPlayer* player, const SEnterGameExtraInfo*)
{
    player->AdjustActiveTalismanCount();
}

void EquipUsabilityOnEntry(CKVPlayer* player, const SEnterGameExtraInfo*)
{
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (!mng) return;
    mng->CalcAllEquipCanUse(player, 1, nullptr, -1);
    mng->CalcAllFuWenCanUse(player, 1, nullptr, -1);
}

// Each slot's state skill lays its sub-effects afresh (the old ones go first); other slots
// answer no and change nothing.
void StateSkillsOnEntry(CKVPlayer* player, const SEnterGameExtraInfo*)
{
    CKVSkillNewMng* skills = CKVSkillNewMng::m_pKVSkillNewMng;
    if (!skills) return;
    for (int slot = 0; slot < SSkillData::SLOT_COUNT; ++slot) skills->AddStateSkillToPerson(player, slot);
}

void OnlyRunOnEntry(CKVPlayer* player, const SEnterGameExtraInfo* extra)
{
    if (extra) player->SetPlayerOnlyRun(30.0f);
}

// The saved state is taken out of attribute 200 before it is dealt, so that the state the
// character was saved in is really entered (and told) rather than taken as the current one;
// anything but riding enters on foot.
void RestoreRideOnEntry(CKVPlayer* player, const SEnterGameExtraInfo*)
{
    const bool riding = player->GetInt(137) != 3 && player->GetInt(200) == RIDE_STATE_RIDE;
    player->SetInt(200, -1);
    player->DealRideState(riding ? RIDE_STATE_RIDE : RIDE_STATE_FOOT, 1);
}

void ChangeServerOnEntry(CKVPlayer* player, const SEnterGameExtraInfo*)
{
    player->UpdatePlayerDataAfterChangeServer();
}

void PortraitOnEntry(CKVPlayer* player, const SEnterGameExtraInfo*)
{
    player->SetPlayerPortraitID();
}

void FriendListOnEntry(CKVPlayer* player, const SEnterGameExtraInfo*)
{
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->SendUpdateFriendListMsg(player->IDNet(), 0);
}

void GhostOnEntry(CKVPlayer* player, const SEnterGameExtraInfo*)
{
    if (player->IsHaveGhostOnMe()) player->SendMsgGhostOnMe();
}

// The stored experience again, with the level it has reached.
void ExperienceOnEntry(CKVPlayer* player, const SEnterGameExtraInfo*)
{
    player->SetExp(player->GetExp(), 1, 0);
}

// From now on the player's frame logic runs.
void OnlineOnEntry(CKVPlayer* player, const SEnterGameExtraInfo*)
{
    player->SetLogic(1);
}

void RewardTaskTeamOnEntry(CKVPlayer* player, const SEnterGameExtraInfo* extra)
{
    if (!extra) return;
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->PlayerOnlineDealRewardTaskTeam(player);
}

void QuickBarOnEntry(CKVPlayer* player, const SEnterGameExtraInfo* extra)
{
    if (extra) USER_CheckDefaultShortcut(player);
}

void SkillPointOnEntry(CKVPlayer* player, const SEnterGameExtraInfo* extra)
{
    if (extra) USER_CheckSkillPoint(player);
}

void ResumeTradeOnEntry(CKVPlayer* player, const SEnterGameExtraInfo* extra)
{
    if (extra) player->ResumeTradeSaveFile();
}

void HirelingOnEntry(CKVPlayer* player, const SEnterGameExtraInfo* extra)
{
    if (extra) RefreshHousecarlOfPlayer(player);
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
    EntrySteps() = {KillDeadOnEntry,    RecordEquipOnEntry,    CountTalismansOnEntry, EquipUsabilityOnEntry,
                    StateSkillsOnEntry, OnlyRunOnEntry,        RestoreRideOnEntry,    ChangeServerOnEntry,
                    PortraitOnEntry,    FriendListOnEntry,     GhostOnEntry,          ExperienceOnEntry,
                    OnlineOnEntry,      RewardTaskTeamOnEntry, QuickBarOnEntry,       SkillPointOnEntry,
                    ResumeTradeOnEntry, HirelingOnEntry,       WearCallbackOnEntry};
    USER_Steps().pfnAfterEnterRoom = RunPlayerEntrySteps;
}
