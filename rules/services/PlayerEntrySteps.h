#pragma once
// The post-load steps of a player's entry into the game: one list run in order after the
// room entry of the logon (USER_Steps().pfnAfterEnterRoom). A feature that joins the entry
// after the standard steps appends its step with AddPlayerEntryStep.

struct SEnterGameExtraInfo;
class CKVPlayer;

// `extra` is the entry's extra information, or null.
using PlayerEntryStep = void (*)(CKVPlayer* player, const SEnterGameExtraInfo* extra);

// Appends the step (null is ignored; a step already listed is not listed twice).
void AddPlayerEntryStep(PlayerEntryStep step);
// Runs every listed step in order; nothing for a null player.
void RunPlayerEntrySteps(CKVPlayer* player, const SEnterGameExtraInfo* extra);
// The list back to the standard steps, in this order: a dead player (float 4 below 1.01) is
// killed; what is worn is recorded without marks; the talisman count; the equipment and rune
// usability (applying); the 24 state skills; 30 seconds of running only with extra
// information; the saved ride state entered (attribute 200 cleared first; on foot for
// profession 3); the data brought from another server; the portrait ID; the friend lists;
// the ghost message; the experience re-applied with its level; the frame logic opened. With
// extra information also: the team reward tasks, the default quick-bar entry, the skill point
// check, the trade backups given back, the hireling refresh and the wear callback. Sets the
// logon's hook to run the list. A missing operator or skill manager skips its step.
void InstallPlayerEntrySteps();
