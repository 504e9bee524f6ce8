#pragma once
// CKVMsgItem: a message item shared with the host (a text for a player or a room, or an
// operation command for the host), taken from the pool of g_MsgItemPool.

#include "brelix/DMList.h"
#include "win32/types.h"

class COptCommand;

enum MSG_SCOPE : int
{
    MSG_SCOPE_PLAYER = 0,  // a text to one player
    MSG_SCOPE_ROOM = 1,    // a text to the players of a room
    MSG_SCOPE_HOST = 4,    // a request or notice to the host
    MSG_SCOPE_SCENE = 5,   // a command of the host to the library's own handlers
    MSG_SCOPE_ROOM_CHANGE = 11,
};

class CKVMsgItem
{
public:
    static constexpr int NAME_SIZE = 64;
    static constexpr int BODY_SIZE = 1024;

    CKVMsgItem() { Clear(); }
    // Copies the record; the pool position stays with each item.
    CKVMsgItem(const CKVMsgItem& other) { *this = other; }
    CKVMsgItem& operator=(const CKVMsgItem& other);

    // Scope 0, both targets -1, name, room and body zero, length 0.
    void Clear();

    // The operation-command header at the start of the body.
    COptCommand* GetOptMsgHeader() { return reinterpret_cast<COptCommand*>(m_szBody); }

    int m_nScope;
    int m_nTarget;
    int m_nSecondTarget;
    char m_szName[NAME_SIZE];
    char m_szRoom[NAME_SIZE];
    int m_nLength;
    char m_szBody[BODY_SIZE];

    // The item's node in the pool's used list while it is handed out, else null.
    POSITION m_posPool = nullptr;
};
