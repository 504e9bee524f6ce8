#pragma once
// CKVChatCtrl: the chat control of a game server, reached through m_pKVChatCtrl. Here: its
// registration and the system broadcast entry with its request record; the channels, rooms,
// announcements and logs come with the chat rules.

#include <cstddef>
#include <cstdint>

#include "win32/types.h"

#pragma pack(push, 1)
// The request of a system broadcast.
struct SBroadcastMessage
{
    static constexpr int TEXT_LEN = 128;

    uint8_t byType = 0;     // 3 and 5 every player of the server, 4 the players of one scene
    uint16_t wSceneID = 0;  // the scene of type 4
    uint16_t wValue3 = 0;
    uint16_t wValue5 = 0;
    uint16_t wDisplay = 0;  // the third word of the client's chat message
    char16_t szText[TEXT_LEN] = {};
};
#pragma pack(pop)
static_assert(sizeof(SBroadcastMessage) == 265);
static_assert(offsetof(SBroadcastMessage, wSceneID) == 1 && offsetof(SBroadcastMessage, wDisplay) == 7 &&
              offsetof(SBroadcastMessage, szText) == 9);

class CKVChatCtrl
{
public:
    // Registers itself as m_pKVChatCtrl when none is registered.
    CKVChatCtrl();
    // Clears m_pKVChatCtrl.
    virtual ~CKVChatCtrl();
    CKVChatCtrl(const CKVChatCtrl&) = delete;
    CKVChatCtrl& operator=(const CKVChatCtrl&) = delete;

    // A system broadcast of the text to the players the record names; `allPlayers` and
    // `passThrough` go with it. Delivered by the chat rules; nothing here.
    virtual void ChatSystemMsg(SBroadcastMessage* message, const char16_t* text, int allPlayers, DWORD passThrough);

    static CKVChatCtrl* m_pKVChatCtrl;
};
