#include "objects/playerdata/PlayerData.h"

#include <cstring>

#include "base/packs/PackHeader.h"

CPlayerData* CPlayerData::s_pPlayerData = nullptr;

CPlayerData::CPlayerData()
{
    s_pPlayerData = this;
}

CPlayerData::~CPlayerData()
{
    if (s_pPlayerData == this) s_pPlayerData = nullptr;
}

void CPlayerData::SetRollMessage(int code, const char16_t* text, int, int, const char16_t*, int)
{
    ++m_nRollMessages;
    m_nLastRollCode = code;
    m_pLastRollText = text;
}

int CPlayerData::OnMsgFormServer(int msg, int p1, int p2, int p3, const void* data, int length, const void* pack)
{
    return m_pMsgCallBack ? m_pMsgCallBack(msg, p1, p2, p3, data, length, pack) : 1;
}

int CPlayerData::OnMsgFormServer(const void* pack, int length)
{
    if (!pack || length < static_cast<int>(HPACK_HEADER_SIZE)) return 1;
    HPACK_CLIENT_HEADER header;
    std::memcpy(&header, pack, sizeof(header));
    return OnMsgFormServer(header.wPara[0], header.wPara[1], header.wPara[2], header.wPara[3],
                           static_cast<const char*>(pack) + HPACK_HEADER_SIZE,
                           length - static_cast<int>(HPACK_HEADER_SIZE), pack);
}
