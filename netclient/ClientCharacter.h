#pragma once
// The character channel: the chain of received game packs that the main thread dispatches.

#include <deque>

#include "win32/sync.h"
#include "win32/types.h"

class CClientCharacter
{
public:
    CClientCharacter();
    // Frees the packs still on the chain.
    ~CClientCharacter();
    CClientCharacter(const CClientCharacter&) = delete;
    CClientCharacter& operator=(const CClientCharacter&) = delete;

    void EnterCriticalSection_Recv() { EnterCriticalSection(&m_csRecv); }
    void LeaveCriticalSection_Recv() { LeaveCriticalSection(&m_csRecv); }
    // Appends a game pack (the chain owns it); under the receive lock.
    void AppendRecvPack(char* pack);
    // The oldest game pack, or null; the caller frees it with DestroyHPack. Under the lock.
    char* TakeRecvPack();

    // The character id; word 0 of every data packet carries its low 16 bits.
    DWORD m_dwCharacterID = 0xFFFFFFFF;

private:
    CRITICAL_SECTION m_csRecv;
    std::deque<char*> m_recvChain;
};
