#pragma once
// The relay of text pairs between the client and the game server: pairs that arrive are kept
// newest first for whoever shows them; pairs sent go out as system message 18205.
// Kept as part of the system library's interface: nothing in the program calls it; only its
// tests reach it.

#include <cstdint>

#include "win32/carray.h"
#include "win32/types.h"

enum ENUM_CHAR_TO_PLAYER_TYPE : int32_t
{
};

struct CHAR_DATA
{
    static constexpr uint32_t kFirstUnits = 1024;
    static constexpr uint32_t kSecondUnits = 520;

    ENUM_CHAR_TO_PLAYER_TYPE eType{};
    char16_t szFirst[kFirstUnits]{};
    char16_t szSecond[kSecondUnits]{};
};

class CCharData
{
public:
    static constexpr WORD kSendMessage = 18205;
    static constexpr uint32_t kCopyLimit = 520;
    // Both texts together, in UTF-16 units.
    static constexpr uint32_t kMaxSendUnits = 250;

    CCharData();
    // The pairs still listed are not freed: call Release first.
    ~CCharData() = default;
    CCharData(const CCharData&) = delete;
    CCharData& operator=(const CCharData&) = delete;

    // Empties the list without freeing the pairs.
    void Create() { m_MsgList.SetSize(0); }
    // Frees every pair and empties the list.
    void Release();
    // Nothing for an empty second text; else the pair goes first and the update flag is set.
    void AddItem(ENUM_CHAR_TO_PLAYER_TYPE kind, const char16_t* first, const char16_t* second);
    // Kind byte, the two lengths (bytes), the texts without terminators; nothing is sent
    // when the texts hold more than 250 units together.
    void SendCharToServer(ENUM_CHAR_TO_PLAYER_TYPE kind, const char16_t* first, const char16_t* second);

    CPtrArray* GetMsgList() { return &m_MsgList; }
    int IsNeedUpdate() const { return m_bNeedUpdate; }
    void UpdateSeccess() { m_bNeedUpdate = 0; }
    const uint8_t* GetSendBuffer() const { return m_SendBuffer; }

    // The last relay constructed.
    static CCharData* m_pCharData;

private:
    int32_t m_bNeedUpdate = 0;
    CPtrArray m_MsgList;
    uint8_t m_SendBuffer[512]{};
};
