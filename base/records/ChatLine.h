#pragma once
// Chat lines: the line a client sends, the line the server delivers and the attachments
// (items, links) pasted into them. The lines are plain records whose bytes are what their
// own Serialize writes (no format byte, texts counted in bytes, only the used attachments
// and texts travel); an attachment is a packed 4102-byte image.
//
// A line with its 20 attachment slots is about 82 KB: reuse it or keep it off small stacks.

#include <cstddef>
#include <cstdint>

#include "win32/types.h"

class CBXArchive;

inline constexpr uint32_t CHAT_PACK_DATA_SIZE = 4096;               // bytes of one attachment
inline constexpr uint32_t CHAT_MAX_PACK_NUM = 20;                   // attachments of one line
inline constexpr uint32_t CHAT_TEXT_UNITS = 240;                    // text, with its terminator
inline constexpr uint32_t CHAT_NAME_UNITS = 20;                     // names, with their terminators
inline constexpr uint32_t CHAT_MAX_TEXT_LEN = CHAT_TEXT_UNITS * 2;  // 480 bytes
inline constexpr uint32_t CHAT_MAX_NAME_LEN = CHAT_NAME_UNITS * 2;  // 40 bytes

#pragma pack(push, 1)
// One attachment of a chat line.
struct SChatAccessoryPack
{
    WORD wLen;     // data bytes, 0 empty
    DWORD dwType;  // attachment kind, 0xFFFFFFFF none
    uint8_t byData[CHAT_PACK_DATA_SIZE];

    SChatAccessoryPack() : wLen(0), dwType(0xFFFFFFFFu) {}
    void Clear()
    {
        wLen = 0;
        dwType = 0xFFFFFFFFu;
    }
    int GetWholePackLen() const { return wLen + 6; }
    // 1 after copying 1 to 4096 bytes; 0 (nothing changed) for any other length.
    int FillPackData(const void* pData, int nLen);
};
#pragma pack(pop)

static_assert(sizeof(SChatAccessoryPack) == 4102);
static_assert(offsetof(SChatAccessoryPack, dwType) == 2);
static_assert(offsetof(SChatAccessoryPack, byData) == 6);

// A chat line from the client.
struct SChatCtoSInfo
{
    WORD wChannel;
    WORD wTextLen;  // text bytes with the terminator, at most 480
    WORD wNameLen;  // chat name bytes with the terminator, at most 40
    DWORD dwParam;
    DWORD dwTarget;  // travels with channel 6 only
    char16_t wszChatName[CHAT_NAME_UNITS];
    char16_t wszChatText[CHAT_TEXT_UNITS];
    DWORD dwValue1;
    int32_t nValue2;
    uint8_t byValue3;
    WORD wGateNameLen;  // gate name bytes, at most 40
    char16_t wszGateName[CHAT_NAME_UNITS];
    WORD wValue4;
    WORD wValue5;
    WORD wPackNum;  // at most 20
    SChatAccessoryPack Packs[CHAT_MAX_PACK_NUM];

    SChatCtoSInfo() { Clear(); }
    void Clear();

    // A name cut to 19 units; null gives an empty name of length 0, otherwise the length
    // is units * 2 + 2.
    void SetChatName(const char16_t* pName);
    // A text cut to 239 units; null gives an empty text of length 0.
    void SetChatText(const char16_t* pText);
    // A name cut to 19 units; null or empty gives length 0.
    void SetGateName(const char16_t* pName);

    // 1 after appending an attachment; 0 when 20 are present or the length is not 1 to 4096.
    int AddAccessoryPack(DWORD dwType, const void* pData, int nLen);
    // 1 after replacing attachment `nIndex`; 0 for an index outside the attachments or a
    // refused length.
    int ChangeAccessoryPack(int nIndex, DWORD dwType, const void* pData, int nLen);

    // 1, or 0 at the first broken limit. The reader clears the record first; a refused
    // length or count is left at 0.
    int Serialize(CBXArchive& ar);
};

// A chat line from the server.
struct SChatStoCInfo
{
    WORD wChannel;
    WORD wReserve;   // not sent
    WORD wResult;    // nonzero: refused, nothing else travels
    WORD wTextLen;   // at most 480
    WORD wNameLen;   // at most 40
    WORD wName2Len;  // at most 40
    DWORD dwChannel5Param;
    DWORD dwSenderID1;
    DWORD dwSenderID2;
    char16_t wszName[CHAT_NAME_UNITS];
    DWORD dwName2ID;
    char16_t wszName2[CHAT_NAME_UNITS];
    char16_t wszText[CHAT_TEXT_UNITS];
    DWORD dwChannel11Param;
    int64_t llChannel6Param;
    DWORD dwValue1;
    int32_t nValue2;
    uint8_t byValue3;
    WORD wGateNameLen;
    char16_t wszGateName[CHAT_NAME_UNITS];
    WORD wValue4;
    WORD wValue5;
    WORD wPackNum;  // at most 20
    SChatAccessoryPack Packs[CHAT_MAX_PACK_NUM];

    SChatStoCInfo() { Clear(); }
    void Clear();

    int AddAccessoryPack(DWORD dwType, const void* pData, int nLen);
    int ChangeAccessoryPack(int nIndex, DWORD dwType, const void* pData, int nLen);

    // As SChatCtoSInfo::Serialize.
    int Serialize(CBXArchive& ar);
};

// A server's chat line forwarded to another server, with one more value.
struct SChatStoCInfoToOtherServer : SChatStoCInfo
{
    DWORD dwExtra = 0;  // does not travel in the line's Serialize
};
