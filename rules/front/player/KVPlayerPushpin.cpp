// Map pushpins of a player: markers with a short text, kept in index order.
#include <algorithm>

#include "rules/front/ICmdCentral.h"
#include "rules/front/PackBody.h"
#include "rules/front/player/KVPlayer.h"

namespace
{
constexpr WORD kMsgPushpin = 13753;
constexpr uint32_t kPushpinMaxText = 30;
constexpr int kPushpinMaxUsed = 100;
constexpr uint32_t kPushpinMaxListBytes = 4096;
constexpr uint32_t kPushpinAllMaps = 1023;
constexpr uint32_t kPushpinHeadBytes = 8;

enum : WORD
{
    PUSHPIN_ADDED = 0,
    PUSHPIN_CHANGED = 1,
    PUSHPIN_REMOVED = 2,
    PUSHPIN_LIST = 3,
};

enum : WORD
{
    PUSHPIN_OK = 0,
    PUSHPIN_FULL = 1,
    PUSHPIN_TEXT_TOO_LONG = 2,
    PUSHPIN_NONE = 3,
    PUSHPIN_LIST_TOO_LARGE = 4,
    PUSHPIN_UNREADABLE = 10,
};

uint32_t PushpinIndex(uint32_t head)
{
    return (head >> 5) & 0x7F;
}

uint32_t PushpinMap(uint32_t head)
{
    return (head >> 21) & 0x3FF;
}

uint32_t WithPushpinIndex(uint32_t head, uint32_t index)
{
    return (head & ~(0x7Fu << 5)) | ((index & 0x7F) << 5);
}

void SendPushpinNotice(const CKVPlayer* player, WORD kind, WORD result, WORD index, const CPackBody& body = {})
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kMsgPushpin, kind, result, index, body.data(),
                                       body.size());
}

// The record's text when all of its 10 + 2n bytes lie within `size`.
bool ReadPushpinText(const SPushpinData& data, uint32_t size, std::u16string& text)
{
    if (size < kPushpinHeadBytes) return false;
    const uint32_t length = data.GetTextLength();
    if (size < SPushpinData::GetLogicSize(length)) return false;
    text.assign(data.szName, data.szName + length);
    return true;
}
}  // namespace

int CKVPlayer::AddPushpin(const SPushpinData& data, uint32_t size)
{
    WORD result = PUSHPIN_OK;
    std::u16string text;
    if (size < kPushpinHeadBytes)
        result = PUSHPIN_UNREADABLE;
    else
    {
        int used = 0;
        uint32_t listBytes = SPushpinPack::kHeadSize + SPushpinData::GetLogicSize(data.GetTextLength());
        for (const SPushpinEntry& entry : m_Pushpins)
        {
            if (!entry.bUsed) continue;
            ++used;
            listBytes += SPushpinData::GetLogicSize(static_cast<uint32_t>(entry.strText.size()));
        }
        if (data.GetTextLength() >= kPushpinMaxText)
            result = PUSHPIN_TEXT_TOO_LONG;
        else if (used >= kPushpinMaxUsed)
            result = PUSHPIN_FULL;
        else if (listBytes > kPushpinMaxListBytes)
            result = PUSHPIN_LIST_TOO_LARGE;
        else if (!ReadPushpinText(data, size, text))
            result = PUSHPIN_UNREADABLE;
    }
    if (result != PUSHPIN_OK)
    {
        SendPushpinNotice(this, PUSHPIN_ADDED, result, 0xFFFF);
        return result;
    }
    uint32_t index = 0;
    auto it = m_Pushpins.begin();
    for (; it != m_Pushpins.end(); ++it, ++index)
        if (!it->bUsed || PushpinIndex(it->dwHead) > index) break;
    SPushpinEntry entry{1, text, WithPushpinIndex(data.dwData, index), data.wX | static_cast<uint32_t>(data.wY) << 16};
    if (it != m_Pushpins.end() && !it->bUsed)
        *it = entry;
    else
        m_Pushpins.insert(it, entry);
    SendPushpinNotice(this, PUSHPIN_ADDED, PUSHPIN_OK, static_cast<WORD>(index));
    return PUSHPIN_OK;
}

int CKVPlayer::ModiPushpin(const SPushpinData& data, uint32_t size)
{
    std::u16string text;
    if (!ReadPushpinText(data, size, text))
    {
        SendPushpinNotice(this, PUSHPIN_CHANGED, PUSHPIN_NONE, 0xFFFF);
        return PUSHPIN_NONE;
    }
    const uint32_t index = PushpinIndex(data.dwData);
    WORD result = PUSHPIN_NONE;
    if (text.size() >= kPushpinMaxText)
        result = PUSHPIN_TEXT_TOO_LONG;
    else
        for (SPushpinEntry& entry : m_Pushpins)
        {
            if (!entry.bUsed || PushpinIndex(entry.dwHead) != index) continue;
            entry.strText = text;
            entry.dwHead = data.dwData;
            entry.dwPosition = data.wX | static_cast<uint32_t>(data.wY) << 16;
            result = PUSHPIN_OK;
            break;
        }
    SendPushpinNotice(this, PUSHPIN_CHANGED, result, static_cast<WORD>(index));
    return result;
}

int CKVPlayer::DelPushpin(unsigned index)
{
    WORD result = PUSHPIN_NONE;
    for (SPushpinEntry& entry : m_Pushpins)
    {
        if (!entry.bUsed || PushpinIndex(entry.dwHead) != index) continue;
        entry.bUsed = 0;
        result = PUSHPIN_OK;
        break;
    }
    SendPushpinNotice(this, PUSHPIN_REMOVED, result, static_cast<WORD>(index));
    return result;
}

int CKVPlayer::GetPushpin(unsigned mapID) const
{
    std::vector<const SPushpinEntry*> found;
    for (const SPushpinEntry& entry : m_Pushpins)
        if (entry.bUsed && (mapID >= kPushpinAllMaps || PushpinMap(entry.dwHead) == mapID)) found.push_back(&entry);
    if (found.size() > static_cast<size_t>(kPushpinMaxUsed)) return 0;
    CPackBody body;
    body.u32(static_cast<uint32_t>(found.size()));
    for (const SPushpinEntry* entry : found)
    {
        // The head states the length of the text that follows.
        const uint32_t length = static_cast<uint32_t>(entry->strText.size()) & 0x1FF;
        body.u32((entry->dwHead & ~(0x1FFu << 12)) | length << 12).u32(entry->dwPosition);
        body.text(entry->strText.substr(0, length)).u8(0).u8(0);
    }
    SendPushpinNotice(this, PUSHPIN_LIST, PUSHPIN_OK, static_cast<WORD>(m_Pushpins.size()), body);
    return static_cast<int>(found.size());
}
