// Received chat lines.

#include <algorithm>
#include <cstring>

#include "base/log/ErrorReport.h"
#include "base/packs/PackHeader.h"
#include "brelix/BXArchive.h"
#include "brelix/BXArchiveException.h"
#include "brelix/BXMemoryFile.h"
#include "objects/playerdata/PlayerData.h"
#include "system/sound/PlaySoundInUI.h"

namespace
{
constexpr DWORD kChatInfoCode = 0x60010000;
constexpr int kChatDumpBytes = 48;
}  // namespace

void CPlayerData::ErroChatMsg(const void* body, int length)
{
    // Each byte plus 1, so that a zero byte does not end the text early.
    char text[kChatDumpBytes + 1] = {};
    const int n = body && length > 0 ? std::min(length, kChatDumpBytes) : 0;
    const auto* bytes = static_cast<const uint8_t*>(body);
    for (int i = 0; i < n; ++i) text[i] = static_cast<char>(bytes[i] + 1);
    text[n] = 0;
    OutputInformation(kChatInfoCode, "PlayerData_NetMsg", __LINE__, "错误的聊天消息包前48字节：\n'%s' ", text);
}

long CPlayerData::ReceiveChatMsg(const void* pack, int length)
{
    if (!pack || length < static_cast<int>(HPACK_HEADER_SIZE)) return E_FAIL;
    HPACK_CLIENT_HEADER header;
    std::memcpy(&header, pack, sizeof(header));
    const auto* body = static_cast<const uint8_t*>(pack) + HPACK_HEADER_SIZE;
    const int received = length - static_cast<int>(HPACK_HEADER_SIZE);
    // The body must lie within the header's total and within the bytes that came.
    if (header.wPackSize < HPACK_HEADER_SIZE || header.wPackSize > length)
    {
        OutputInformation(kChatInfoCode, "PlayerData_NetMsg", __LINE__, "聊天消息包尺寸超长,BadRead：'%d' ",
                          static_cast<int>(header.wPackSize));
        ErroChatMsg(body, received);
        return E_FAIL;
    }
    const int bodyLength = header.wPackSize - static_cast<int>(HPACK_HEADER_SIZE);
    bool failed = false;
    CBXMemoryFile file;
    if (bodyLength == 0 || file.CreateOnExternBuffer(body, static_cast<DWORD>(bodyLength)) != S_OK)
    {
        failed = true;
    }
    else
    {
        try
        {
            CBXArchive ar(&file, CBXArchive::load);
            m_ChatInfo.Serialize(ar);
        }
        catch (const CBXArchiveException&)
        {
            failed = true;
        }
    }
    if (failed)
    {
        OutputInformation(kChatInfoCode, "PlayerData_NetMsg", __LINE__, "聊天消息包尺寸超长：'%d' ",
                          static_cast<int>(header.wPackSize));
        ErroChatMsg(body, bodyLength);
        return E_FAIL;
    }
    m_ChatInfo.wReserve = header.wPara[3];
    if (m_ChatInfo.wChannel == 6) PlaySoundInUI(596, 1, SORREL_PLAYMODE_ONCE);
    RefreshPanel(69, 0, 0);
    return S_OK;
}
