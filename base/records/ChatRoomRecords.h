#pragma once
// Chat-room records: the create request, the join reply, a room's summary and its full
// description. Each body starts with the format byte; texts are fixed wide texts.

#include <cstdint>

#include "base/records/SendInfoBase.h"

class SJoinChatRoom_R : public CSendInfoBase
{
public:
    SJoinChatRoom_R() { Clear(); }
    void Clear();
    int Serialize(CBXArchive& ar, DWORD dwPara) override;

    int32_t dwRoomID;
    char16_t wszName[20];
    char16_t wszText[128];
};

class SCTOSChatRoomCreateInfo : public CSendInfoBase
{
public:
    SCTOSChatRoomCreateInfo();
    // As the constructor, except wFlag 0.
    void Clear();
    int Serialize(CBXArchive& ar, DWORD dwPara) override;

    int32_t nType;
    int32_t nRoomID;
    WORD wFlag;
    uint8_t byData[16];
    char16_t wszRoomName[10];
    char16_t wszText[128];
};

class SSimpleChatRoomInfo : public CSendInfoBase
{
public:
    SSimpleChatRoomInfo() { Clear(); }
    void Clear();
    int Serialize(CBXArchive& ar, DWORD dwPara) override;

    DWORD dwRoomID;
    int32_t nValue;
    uint8_t byType;
    uint8_t byValue;
    WORD wValue1;
    WORD wValue2;
    char16_t wszRoomName[10];
    char16_t wszName[20];
};

class SFullChatRoomInfo : public SSimpleChatRoomInfo
{
public:
    SFullChatRoomInfo() { ClearOwn(); }
    void Clear();
    // The summary's body, then a second format byte and the own fields; 0 when the summary
    // refuses.
    int Serialize(CBXArchive& ar, DWORD dwPara) override;

    char16_t wszName2[20];
    uint8_t byData[16];
    char16_t wszText[128];

private:
    void ClearOwn();
};
