#pragma once
// The game functions bound to shortcut function ids (two ids each: first and second key).
// Only the functions whose dialogs exist are bound here; the others join with their dialogs.

// Binds on the mouse input's shortcut manager; nothing without a mouse input.
void BindShortcutFunctions();

// Escape: closes the open dialogs, else clears the selected unit, else toggles the system
// menu.
void ShortcutEscape();
// Orders the housecarl to attack the selected unit (a housecarl-kind unit, types 1100 to
// 1149, or a player), else -1.
void ShortcutHousecarlAttack();
// Message 18142, at most once in three whole seconds of wall-clock time.
void ShortcutOnlineQuery();
// Forgets when 18142 was last sent.
void ResetShortcutOnlineQuery();
