#pragma once
// The post-load steps of a player's entry into the game: one list run in order after the
// room entry of the logon (USER_Steps().pfnAfterEnterRoom). Features that join the entry
// append their step with AddPlayerEntryStep.

struct SEnterGameExtraInfo;
class CKVPlayer;

// `extra` is the entry's extra information, or null.
using PlayerEntryStep = void (*)(CKVPlayer* player, const SEnterGameExtraInfo* extra);

// Appends the step (null is ignored; a step already listed is not listed twice).
void AddPlayerEntryStep(PlayerEntryStep step);
// Runs every listed step in order; nothing for a null player.
void RunPlayerEntrySteps(CKVPlayer* player, const SEnterGameExtraInfo* extra);
// The list back to the standard steps (a dead player is killed, the talisman count, 30
// seconds of running only with extra information, the ride state restored, the portrait
// ID, the ghost message, the trade backups given back, the wear callback with extra information) and the logon's hook
// set to run it.
void InstallPlayerEntrySteps();
