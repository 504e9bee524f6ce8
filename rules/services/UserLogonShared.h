#pragma once
// Helpers shared by the logon sources.

#include <string>

#include "win32/types.h"

class CKVPlayer;
class CUserChaInfo;
struct SEnterGameExtraInfo;
struct SGoToSceneInAnotherGameServerInfo;

inline constexpr const char* kUserSource = "KVUser";

// The listed player object of the record; null when absent or not a player.
CKVPlayer* USER_FindPlayer(const CUserChaInfo* record);
// The name as 8-bit text for log lines.
std::string USER_NameText(const char16_t* name);
// A message to the host (scope 4, no text); nothing without a command central.
void USER_SendHost(WORD id, int* words, int count, int target);

// The character records of the logon, kept apart from the object model's headers.
// Copies (null for null; out of memory: null).
SGoToSceneInAnotherGameServerInfo* USER_CopyChange(const SGoToSceneInAnotherGameServerInfo* change);
SEnterGameExtraInfo* USER_CopyExtra(const SEnterGameExtraInfo* extra);
// A copy of the extra information, or all zeros for null.
SEnterGameExtraInfo* USER_CopyExtraOrZeros(const SEnterGameExtraInfo* extra);
// The scene ID of a server-change record (a 16-bit 0xFFFF reads 0xFFFFFFFF); -1 for null.
int USER_ChangeSceneID(const SGoToSceneInAnotherGameServerInfo* change);
