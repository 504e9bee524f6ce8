#pragma once
// CPersonStack: a guard that makes a player the current player (ThisPlayer) for its
// lifetime. The players stand on one process-wide stack.

#include "win32/types.h"

class CKVPlayer;

class CPersonStack
{
public:
    explicit CPersonStack(CKVPlayer* player);
    // The player listed under that object ID (CKVOperatorMng::GetPlayerByCRID).
    explicit CPersonStack(DWORD crid);
    ~CPersonStack();
    CPersonStack(const CPersonStack&) = delete;
    CPersonStack& operator=(const CPersonStack&) = delete;

    // Pushes the player unless this guard already pushed one or the player is null (both
    // logged).
    void PushPlayer(CKVPlayer* player);
    // Pops what this guard pushed.
    void PopPlayer();

    // The top of the stack, null when empty.
    static CKVPlayer* CurrentPlayer();

private:
    bool m_bPushed = false;
};
