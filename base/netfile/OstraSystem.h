#pragma once
// Opening and closing the packed-file store of a game server.
// Kept as part of the base library's interface: nothing in the program calls it; only its tests
// reach it.

// Opens the store with the settings "<program folder>..\data\gameserver.ini" ("gameserver.ini"
// when the program's path cannot be read); the store's result (0 when open).
int InitOstraSystem();
// Closes the store; 1.
int CloseOstraSystem();
