#include "base/records/ChatLine.h"

#include <cstring>

#include "base/records/RecordIO.h"

namespace
{
// Copies at most `maxUnits` units of `src` (up to its first 0) into the text field at `dst`
// and zeroes the rest of its `dstUnits` units. The fields of a packed line may sit at odd
// addresses: they are reached through their bytes only.
uint32_t CopyUnits(void* dst, uint32_t dstUnits, const char16_t* src, uint32_t maxUnits)
{
    uint32_t n = 0;
    if (src)
    {
        while (n < maxUnits && src[n] != 0) ++n;
        std::memcpy(dst, src, n * sizeof(char16_t));
    }
    std::memset(static_cast<uint8_t*>(dst) + n * sizeof(char16_t), 0, (dstUnits - n) * sizeof(char16_t));
    return n;
}

template <class TLine>
void ClearPacks(TLine& line)
{
    line.wPackNum = 0;
    for (SChatAccessoryPack& pack : line.Packs) pack.Clear();
}

template <class TLine>
int AddPack(TLine& line, DWORD dwType, const void* pData, int nLen)
{
    if (line.wPackNum >= CHAT_MAX_PACK_NUM) return 0;
    SChatAccessoryPack& pack = line.Packs[line.wPackNum];
    if (!pack.FillPackData(pData, nLen)) return 0;
    pack.dwType = dwType;
    ++line.wPackNum;
    return 1;
}

template <class TLine>
int ChangePack(TLine& line, int nIndex, DWORD dwType, const void* pData, int nLen)
{
    if (nIndex < 0 || nIndex >= line.wPackNum || nIndex >= static_cast<int>(CHAT_MAX_PACK_NUM)) return 0;
    SChatAccessoryPack& pack = line.Packs[nIndex];
    if (!pack.FillPackData(pData, nLen)) return 0;
    pack.dwType = dwType;
    return 1;
}

// A u16 length or count within `max`; a loaded one over it is refused and left at 0.
bool SerializeBounded(CBXArchive& ar, WORD& field, uint32_t max)
{
    if (ar.IsStoring())
    {
        ar << field;
        return field <= max;
    }
    WORD value = 0;
    ar >> value;
    if (value > max)
    {
        field = 0;
        return false;
    }
    field = value;
    return true;
}

// Text bytes of a field of `units` units; loaded into a cleared field, whose last unit is
// then set to 0.
void SerializeText(CBXArchive& ar, void* text, uint32_t units, WORD bytes)
{
    if (bytes == 0) return;
    SerializeRaw(ar, text, bytes);
    if (ar.IsLoading()) std::memset(static_cast<uint8_t*>(text) + (units - 1) * sizeof(char16_t), 0, sizeof(char16_t));
}

// The count and the used attachments.
template <class TLine>
int SerializePacks(CBXArchive& ar, TLine& line)
{
    WORD count = line.wPackNum;
    const bool countOk = SerializeBounded(ar, count, CHAT_MAX_PACK_NUM);
    line.wPackNum = count;
    if (!countOk) return 0;
    for (WORD i = 0; i < count; ++i)
    {
        SChatAccessoryPack& pack = line.Packs[i];
        WORD len = pack.wLen;
        if (!SerializeBounded(ar, len, CHAT_PACK_DATA_SIZE))
        {
            if (ar.IsLoading()) line.wPackNum = i;  // the attachments before it stay
            return 0;
        }
        pack.wLen = len;
        SerializeRaw(ar, &pack.dwType, 4);
        if (len > 0) SerializeRaw(ar, pack.byData, len);
    }
    return 1;
}

// The values and the gate name at the end of both lines. A gate name length over 40 carries
// no name bytes and is read as 0.
template <class TLine>
void SerializeTail(CBXArchive& ar, TLine& line)
{
    SerializeRaw(ar, &line.dwValue1, 4);
    SerializeRaw(ar, &line.nValue2, 4);
    SerializeRaw(ar, &line.byValue3, 1);
    WORD len = line.wGateNameLen;
    SerializeRaw(ar, &len, 2);
    if (len > CHAT_MAX_NAME_LEN)
    {
        if (ar.IsLoading()) len = 0;
    }
    else
    {
        SerializeText(ar, line.wszGateName, CHAT_NAME_UNITS, len);
    }
    line.wGateNameLen = len;
    SerializeRaw(ar, &line.wValue4, 2);
    SerializeRaw(ar, &line.wValue5, 2);
}
}  // namespace

int SChatAccessoryPack::FillPackData(const void* pData, int nLen)
{
    if (!pData || nLen <= 0 || nLen > static_cast<int>(CHAT_PACK_DATA_SIZE)) return 0;
    std::memcpy(byData, pData, static_cast<size_t>(nLen));
    wLen = static_cast<WORD>(nLen);
    return 1;
}

void SChatCtoSInfo::Clear()
{
    wChannel = 0xFFFF;
    wTextLen = 0;
    wNameLen = 0;
    dwParam = 0xFFFFFFFFu;
    dwTarget = 0xFFFFFFFFu;
    std::memset(wszChatName, 0, sizeof(wszChatName));
    std::memset(wszChatText, 0, sizeof(wszChatText));
    dwValue1 = 0;
    nValue2 = -1;
    byValue3 = 0;
    wGateNameLen = 0;
    std::memset(wszGateName, 0, sizeof(wszGateName));
    wValue4 = 0;
    wValue5 = 0;
    ClearPacks(*this);
}

void SChatCtoSInfo::SetChatName(const char16_t* pName)
{
    const uint32_t n = CopyUnits(wszChatName, CHAT_NAME_UNITS, pName, CHAT_NAME_UNITS - 1);
    wNameLen = pName ? static_cast<WORD>(n * 2 + 2) : 0;
}

void SChatCtoSInfo::SetChatText(const char16_t* pText)
{
    const uint32_t n = CopyUnits(wszChatText, CHAT_TEXT_UNITS, pText, CHAT_TEXT_UNITS - 1);
    wTextLen = pText ? static_cast<WORD>(n * 2 + 2) : 0;
}

void SChatCtoSInfo::SetGateName(const char16_t* pName)
{
    const uint32_t n = CopyUnits(wszGateName, CHAT_NAME_UNITS, pName, CHAT_NAME_UNITS - 1);
    wGateNameLen = n > 0 ? static_cast<WORD>(n * 2 + 2) : 0;
}

int SChatCtoSInfo::AddAccessoryPack(DWORD type, const void* pData, int nLen)
{
    return AddPack(*this, type, pData, nLen);
}

int SChatCtoSInfo::ChangeAccessoryPack(int nIndex, DWORD type, const void* pData, int nLen)
{
    return ChangePack(*this, nIndex, type, pData, nLen);
}

int SChatCtoSInfo::Serialize(CBXArchive& ar)
{
    if (ar.IsLoading()) Clear();
    SerializeRaw(ar, &wChannel, 2);
    WORD textLen = wTextLen;
    WORD nameLen = wNameLen;
    SerializeRaw(ar, &textLen, 2);
    SerializeRaw(ar, &nameLen, 2);
    SerializeRaw(ar, &dwParam, 4);
    if (wChannel == 6) SerializeRaw(ar, &dwTarget, 4);
    if (textLen > CHAT_MAX_TEXT_LEN || nameLen > CHAT_MAX_NAME_LEN) return 0;
    wTextLen = textLen;
    wNameLen = nameLen;
    SerializeText(ar, wszChatName, CHAT_NAME_UNITS, nameLen);
    SerializeText(ar, wszChatText, CHAT_TEXT_UNITS, textLen);
    if (!SerializePacks(ar, *this)) return 0;
    SerializeTail(ar, *this);
    return 1;
}

void SChatStoCInfo::Clear()
{
    wChannel = 0xFFFF;
    wReserve = 0xFFFF;
    wResult = 0;
    wTextLen = 0;
    wNameLen = 0;
    wName2Len = 0;
    dwChannel5Param = 0xFFFFFFFFu;
    dwSenderID1 = 0xFFFFFFFFu;
    dwSenderID2 = 0xFFFFFFFFu;
    std::memset(wszName, 0, sizeof(wszName));
    dwName2ID = 0xFFFFFFFFu;
    std::memset(wszName2, 0, sizeof(wszName2));
    std::memset(wszText, 0, sizeof(wszText));
    dwChannel11Param = 0xFFFFFFFFu;
    llChannel6Param = 0;
    dwValue1 = 0;
    nValue2 = -1;
    byValue3 = 0;
    wGateNameLen = 0;
    std::memset(wszGateName, 0, sizeof(wszGateName));
    wValue4 = 0;
    wValue5 = 0;
    ClearPacks(*this);
}

int SChatStoCInfo::AddAccessoryPack(DWORD type, const void* pData, int nLen)
{
    return AddPack(*this, type, pData, nLen);
}

int SChatStoCInfo::ChangeAccessoryPack(int nIndex, DWORD type, const void* pData, int nLen)
{
    return ChangePack(*this, nIndex, type, pData, nLen);
}

int SChatStoCInfo::Serialize(CBXArchive& ar)
{
    if (ar.IsLoading()) Clear();
    SerializeRaw(ar, &wChannel, 2);
    SerializeRaw(ar, &wResult, 2);
    if (wResult != 0) return 1;

    WORD textLen = wTextLen;
    if (wChannel == 11)
    {
        SerializeRaw(ar, &dwChannel11Param, 4);
        if (!SerializeBounded(ar, textLen, CHAT_MAX_TEXT_LEN)) return 0;
        wTextLen = textLen;
        SerializeText(ar, wszText, CHAT_TEXT_UNITS, textLen);
    }
    else
    {
        WORD nameLen = wNameLen;
        WORD name2Len = wName2Len;
        SerializeRaw(ar, &textLen, 2);
        SerializeRaw(ar, &nameLen, 2);
        SerializeRaw(ar, &name2Len, 2);
        if (textLen > CHAT_MAX_TEXT_LEN || nameLen > CHAT_MAX_NAME_LEN || name2Len > CHAT_MAX_NAME_LEN) return 0;
        wTextLen = textLen;
        wNameLen = nameLen;
        wName2Len = name2Len;
        if (wChannel == 5) SerializeRaw(ar, &dwChannel5Param, 4);
        if (wChannel == 6) SerializeRaw(ar, &llChannel6Param, 8);
        if (nameLen != 0)
        {
            SerializeRaw(ar, &dwSenderID1, 4);
            SerializeRaw(ar, &dwSenderID2, 4);
            SerializeText(ar, wszName, CHAT_NAME_UNITS, nameLen);
        }
        if (name2Len != 0)
        {
            SerializeRaw(ar, &dwName2ID, 4);
            SerializeText(ar, wszName2, CHAT_NAME_UNITS, name2Len);
        }
        SerializeText(ar, wszText, CHAT_TEXT_UNITS, textLen);
        if (!SerializePacks(ar, *this)) return 0;
    }
    SerializeTail(ar, *this);
    return 1;
}
