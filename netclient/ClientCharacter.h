#pragma once
// The character channel: once per frame its send step packs the queued system messages into
// data packets, and its receive step takes the game packs the receive worker put on the chain,
// joins fragments and hands each message to the map or UI message processor.

#include <cstdint>
#include <deque>

#include "win32/sync.h"
#include "win32/types.h"

// One fragmented message being joined.
struct SUnitePackNode
{
    WORD wKey1 = 0;
    WORD wKey2 = 0;
    uint32_t dwCapacity = 0;  // the joined message's full size, header included
    char* pBuffer = nullptr;  // the joined message: a game pack of dwCapacity bytes
    SUnitePackNode* pNext = nullptr;
};

inline constexpr int CLIENT_CHARACTER_STATUS_SKIP = 1;
inline constexpr int CLIENT_CHARACTER_STATUS_RUN = 4;
// At most this many fragmented messages are joined at once.
inline constexpr uint32_t CLIENT_CHARACTER_MAX_UNITING = 5;

class CClientCharacter
{
public:
    CClientCharacter();
    // Frees the packs still on the chain and the messages still being joined.
    virtual ~CClientCharacter();
    CClientCharacter(const CClientCharacter&) = delete;
    CClientCharacter& operator=(const CClientCharacter&) = delete;

    int GetStatus() const { return m_nStatus; }
    void SetStatus(int status) { m_nStatus = status; }
    DWORD GetCharacterID() const { return m_dwCharacterID; }
    void SetCharacterID(DWORD id) { m_dwCharacterID = id; }
    DWORD GetScenarioID() const { return m_dwScenarioID; }
    void SetScenarioID(DWORD id) { m_dwScenarioID = id; }
    uint32_t GetUnitingCount() const { return m_dwUniting; }

    void EnterCriticalSection_Recv() { EnterCriticalSection(&m_csRecv); }
    void LeaveCriticalSection_Recv() { LeaveCriticalSection(&m_csRecv); }
    // Appends a game pack (the chain owns it); under the receive lock.
    void AppendRecvPack(char* pack);
    // The oldest game pack, or null; the caller frees it with DestroyHPack. Under the lock.
    char* TakeRecvPack();

    // Packs every queued system message into data packets and sends them; drops them while
    // the connection is down.
    void SendLogic();
    // Explains every game pack on the chain, in order of arrival.
    void ReceiveLogic();
    // Joins one fragment (never freed here): 1 when taken, 0 when refused or dropped.
    int UnitePack(void* pack, int len);

private:
    int m_nStatus = CLIENT_CHARACTER_STATUS_RUN;
    DWORD m_dwCharacterID = 0xFFFFFFFF;
    DWORD m_dwScenarioID = 0;
    CRITICAL_SECTION m_csRecv;
    std::deque<char*> m_recvChain;
    SUnitePackNode* m_pUniteHead = nullptr;
    uint32_t m_dwUniting = 0;
};
