#include "objects/playerdata/PlayerData.h"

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
