#pragma once
// Scene commands to the host: records packed into a data block and handed over as message
// 1083 {scene ID, command kind, block address (two words, low half first), block length}.

#include <cstdint>

#include "win32/types.h"

// The host message and the command kind of a scene link change.
inline constexpr WORD KV_MSG_SCENE_COMMAND = 1083;
inline constexpr int KV_SCENE_CMD_LINK_STATE = 1;

// The record of a scene link change, saved as a message record: a version byte 0, the
// three fields as 32-bit words, then the u16 total length (15).
struct CModiSceneLinkState
{
    static constexpr int kSavedSize = 15;

    DWORD m_dwSceneID = 0xFFFFFFFFu;
    int32_t m_nLink = -1;
    int32_t m_nState = 0;

    // The saved length, or -1 when it does not fit strictly inside `size` bytes.
    int SaveToBuffer(void* buffer, unsigned int size) const;
};

// Opens or closes link `link` of a scene for its clients. Either ID 0xFFFFFFFF logs the
// warning "ModiSceneLinkState() para error" and sends nothing; nothing is sent without a host.
void ModiSceneLinkState(DWORD dwSceneID, int link, int state);
