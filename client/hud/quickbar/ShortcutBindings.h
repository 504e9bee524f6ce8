#pragma once
// The game functions bound to shortcut function ids (two ids each: first and second key).
// Only the functions whose dialogs exist are bound here; the others join with their dialogs.

// Binds on the mouse input's shortcut manager; nothing without a mouse input.
void BindShortcutFunctions();

// Escape: lets go of what the mouse holds, else closes the open dialogs, else clears the
// selected unit, else toggles the system menu.
void ShortcutEscape();
// Lets go of what the mouse holds: a shortcut is dropped, as a click on the ground drops it,
// and an item goes back to the cell it was taken from. 1 when the mouse held something it let
// go of.
int LetGoOfMouseItem();
// Orders the housecarl to attack the selected unit (a housecarl-kind unit, types 1100 to
// 1149, or a player), else -1.
void ShortcutHousecarlAttack();
// Message 18142, at most once in three whole seconds of wall-clock time.
void ShortcutOnlineQuery();
// Flips the player data's auto-use switch, unless the local player is in scene 170.
void ShortcutAutoUse();
// The bag: its player-data panels closed (shown) or opened (hidden), then shown or hidden.
void ShortcutToggleBag();
// The skill window: panel 4 closed or opened, then shown or hidden.
void ShortcutToggleSkill();
// With the shell: the attribute window, the equipment window (with player data), the task
// list and the request dialog shown or hidden.
void ShortcutToggleAttribute();
void ShortcutToggleEquip();
void ShortcutToggleTaskList();
void ShortcutToggleTeamAsk();
// With player data and the shell: the star plate.
void ShortcutToggleStarPlate();
// The faction list toggled, then the corps window shown.
void ShortcutToggleCorps();
// The friends, housecarl, scan, soldier-intensify and effect-inheritance dialogs and the
// forge and rune groups shown or hidden.
void ShortcutToggleFriends();
void ShortcutToggleHousecarl();
void ShortcutToggleScan();
void ShortcutToggleSoldierIntensify();
void ShortcutToggleSoldEffectInherit();
void ShortcutToggleForgeGroup();
void ShortcutToggleRuneGroup();
// The recharge activity shown or hidden; slot 48 follows.
void ShortcutToggleRecharge();
// The chat window's keys: the chat list shown or hidden, the input shown or hidden (Enter),
// the input lock flipped, the chat list emptied; nothing without the chat window.
void ShortcutChatToggleList();
void ShortcutChatSwitchInput();
void ShortcutChatInputLock();
void ShortcutChatClearList();
// The corps keys and the quick bar's corps entry: the corps list shown or hidden, then the
// corps window asked to show.
// Forgets when 18142 was last sent.
void ResetShortcutOnlineQuery();
