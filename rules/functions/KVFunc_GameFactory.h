#pragma once
// Scene commands to the host: records packed into a data block and handed over as message
// 1083 {scene ID, command kind, block address (two words, low half first), block length}.

#include "win32/types.h"

// The host message and the command kind of a scene link change.
inline constexpr WORD KV_MSG_SCENE_COMMAND = 1083;
inline constexpr int KV_SCENE_CMD_LINK_STATE = 1;

// Opens or closes link `link` of a scene for its clients. Either ID 0xFFFFFFFF logs the
// warning "ModiSceneLinkState() para error" and sends nothing; nothing is sent without a host.
void ModiSceneLinkState(DWORD dwSceneID, int link, int state);
