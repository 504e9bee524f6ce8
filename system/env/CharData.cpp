#include "system/env/CharData.h"

#include <cstring>
#include <new>

#include "base/packs/PackHeader.h"
#include "brelix/BXSafeStr.h"
#include "brelix/KVWideStr.h"
#include "system/core/SysMessage.h"

CCharData* CCharData::m_pCharData = nullptr;

CCharData::CCharData()
{
    m_pCharData = this;
}

void CCharData::Release()
{
    for (INT_PTR i = 0; i < m_MsgList.GetSize(); ++i) delete static_cast<CHAR_DATA*>(m_MsgList[i]);
    m_MsgList.SetSize(0);
}

void CCharData::AddItem(ENUM_CHAR_TO_PLAYER_TYPE kind, const char16_t* first, const char16_t* second)
{
    if (!second || !second[0]) return;
    auto* item = new (std::nothrow) CHAR_DATA();
    if (!item) return;
    item->eType = kind;
    BX_SafeStrCpyW(item->szFirst, kCopyLimit, first);
    BX_SafeStrCpyW(item->szSecond, kCopyLimit, second);
    m_MsgList.InsertAt(0, item);
    m_bNeedUpdate = 1;
}

void CCharData::SendCharToServer(ENUM_CHAR_TO_PLAYER_TYPE kind, const char16_t* first, const char16_t* second)
{
    std::memset(m_SendBuffer, 0, sizeof(m_SendBuffer));
    const uint32_t firstUnits = KV_wcsnlen(first, kMaxSendUnits + 1);
    const uint32_t secondUnits = KV_wcsnlen(second, kMaxSendUnits + 1);
    if (firstUnits + secondUnits > kMaxSendUnits) return;
    // A pair whose message would not fit a pack is not sent either (it would be dropped unseen).
    if (3 + 2 * (firstUnits + secondUnits) > HPACK_MAX_BODY) return;
    m_SendBuffer[0] = static_cast<uint8_t>(kind);
    m_SendBuffer[1] = static_cast<uint8_t>(firstUnits);
    m_SendBuffer[2] = static_cast<uint8_t>(secondUnits);
    uint8_t* out = m_SendBuffer + 3;
    for (uint32_t i = 0; i < firstUnits; ++i, out += 2)
    {
        out[0] = static_cast<uint8_t>(first[i] & 0xFF);
        out[1] = static_cast<uint8_t>(first[i] >> 8);
    }
    for (uint32_t i = 0; i < secondUnits; ++i, out += 2)
    {
        out[0] = static_cast<uint8_t>(second[i] & 0xFF);
        out[1] = static_cast<uint8_t>(second[i] >> 8);
    }
    SYS_Message(kSendMessage, 0, 0, 0, m_SendBuffer, static_cast<WORD>(3 + 2 * (firstUnits + secondUnits)));
}
