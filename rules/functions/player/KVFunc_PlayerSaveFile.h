#pragma once
// A character's save file read into a free-standing player, and a player written to a named
// save file of the file store, for tools and GM commands (save-file load type 2).
// Kept for the game server that shares the rules library: nothing in the client calls it; only
// its tests reach it.

#include "win32/types.h"

class CKVPlayer;

// A new player (the caller owns it) holding the file's contents; null when the file cannot
// be read or loaded, and then no player is left behind.
CKVPlayer* LoadPlayerSaveFileByFileName(const char* fileName);
// 1 stored; 0 for a null player or a failed store; 0x80004005 when the player cannot be
// serialised (nothing is stored).
int SavePlayerSaveFile(const char* fileName, CKVPlayer* player);
