#include "base/records/ChatRoomRecords.h"

#include <cstring>

#include "base/records/RecordIO.h"
#include "base/records/WideText.h"

namespace
{
template <size_t N>
void ChatRoomRecordsSerializeText(CBXArchive& ar, char16_t (&text)[N])
{
    if (ar.IsStoring())
        SaveFixedWideText(ar, text);
    else
        LoadFixedWideText(ar, text);
}

template <class T>
void SerializeValue(CBXArchive& ar, T& value)
{
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}
}  // namespace

void SJoinChatRoom_R::Clear()
{
    dwRoomID = -1;
    std::memset(wszName, 0, sizeof(wszName));
    std::memset(wszText, 0, sizeof(wszText));
}

int SJoinChatRoom_R::Serialize(CBXArchive& ar, DWORD)
{
    SerializeFormatByte(ar);
    SerializeValue(ar, dwRoomID);
    ChatRoomRecordsSerializeText(ar, wszName);
    ChatRoomRecordsSerializeText(ar, wszText);
    return 1;
}

SCTOSChatRoomCreateInfo::SCTOSChatRoomCreateInfo()
{
    Clear();
    wFlag = 1;
}

void SCTOSChatRoomCreateInfo::Clear()
{
    nType = 2;
    nRoomID = -1;
    wFlag = 0;
    std::memset(byData, 0, sizeof(byData));
    std::memset(wszRoomName, 0, sizeof(wszRoomName));
    std::memset(wszText, 0, sizeof(wszText));
}

int SCTOSChatRoomCreateInfo::Serialize(CBXArchive& ar, DWORD)
{
    SerializeFormatByte(ar);
    SerializeValue(ar, nType);
    SerializeValue(ar, nRoomID);
    SerializeValue(ar, wFlag);
    SerializeRaw(ar, byData, sizeof(byData));
    ChatRoomRecordsSerializeText(ar, wszRoomName);
    ChatRoomRecordsSerializeText(ar, wszText);
    return 1;
}

void SSimpleChatRoomInfo::Clear()
{
    dwRoomID = 0xFFFFFFFFu;
    nValue = -1;
    byType = 2;
    byValue = 0;
    wValue1 = 1;
    wValue2 = 0;
    std::memset(wszRoomName, 0, sizeof(wszRoomName));
    std::memset(wszName, 0, sizeof(wszName));
}

int SSimpleChatRoomInfo::Serialize(CBXArchive& ar, DWORD)
{
    SerializeFormatByte(ar);
    SerializeValue(ar, dwRoomID);
    SerializeValue(ar, nValue);
    SerializeValue(ar, byType);
    SerializeValue(ar, byValue);
    SerializeValue(ar, wValue1);
    SerializeValue(ar, wValue2);
    ChatRoomRecordsSerializeText(ar, wszRoomName);
    ChatRoomRecordsSerializeText(ar, wszName);
    return 1;
}

void SFullChatRoomInfo::ClearOwn()
{
    std::memset(wszName2, 0, sizeof(wszName2));
    std::memset(byData, 0, sizeof(byData));
    std::memset(wszText, 0, sizeof(wszText));
}

void SFullChatRoomInfo::Clear()
{
    SSimpleChatRoomInfo::Clear();
    ClearOwn();
}

int SFullChatRoomInfo::Serialize(CBXArchive& ar, DWORD dwPara)
{
    if (!SSimpleChatRoomInfo::Serialize(ar, dwPara)) return 0;
    SerializeFormatByte(ar);
    SerializeRaw(ar, byData, sizeof(byData));
    ChatRoomRecordsSerializeText(ar, wszName2);
    ChatRoomRecordsSerializeText(ar, wszText);
    return 1;
}
