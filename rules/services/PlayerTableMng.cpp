#include "rules/services/PlayerTableMng.h"

CPlayerTableMng* CPlayerTableMng::m_pPlayerTableMng = nullptr;
CPlayerTableMng g_PlayerTableMng;

namespace
{
template <class Vector, class Match>
uint32_t FindPlayerInfo(const Vector& infos, Match match)
{
    for (size_t i = 0; i < infos.size(); ++i)
        if (match(infos[i])) return static_cast<uint32_t>(i);
    return CPlayerTableMng::NOT_FOUND;
}
}  // namespace

CPlayerTableMng::CPlayerTableMng()
{
    if (!m_pPlayerTableMng) m_pPlayerTableMng = this;
}

CPlayerTableMng::~CPlayerTableMng()
{
    m_pPlayerTableMng = nullptr;
}

CPlayerTableMng::CPlayerTableMng(const CPlayerTableMng& other) : m_Infos(other.m_Infos)
{
    if (!m_pPlayerTableMng) m_pPlayerTableMng = this;
}

CPlayerTableMng& CPlayerTableMng::operator=(const CPlayerTableMng& other)
{
    if (this != &other) m_Infos = other.m_Infos;
    return *this;
}

int CPlayerTableMng::UpdatePlayerInfo(int32_t characterID, int32_t globleID, int32_t onlineType, int32_t online)
{
    if (!online) return RemovePlayerInfoByCharacterID(characterID);
    if (GetInfoIndexByCharacterID(characterID) == NOT_FOUND) m_Infos.push_back({characterID, globleID, onlineType});
    return 1;
}

int CPlayerTableMng::RemovePlayerInfoByCharacterID(int32_t characterID)
{
    const uint32_t index = GetInfoIndexByCharacterID(characterID);
    if (index == NOT_FOUND) return 0;
    m_Infos.erase(m_Infos.begin() + index);
    return 1;
}

uint32_t CPlayerTableMng::GetInfoIndexByCharacterID(int32_t characterID) const
{
    return FindPlayerInfo(m_Infos, [characterID](const SPlayerOnlineInfo& i) { return i.nCharacterID == characterID; });
}

uint32_t CPlayerTableMng::GetInfoIndexByGlobleID(int32_t globleID) const
{
    return FindPlayerInfo(m_Infos, [globleID](const SPlayerOnlineInfo& i) { return i.nGlobleID == globleID; });
}

int32_t CPlayerTableMng::GetOnlineTypeByCharacterID(int32_t characterID) const
{
    const uint32_t index = GetInfoIndexByCharacterID(characterID);
    return index == NOT_FOUND ? -1 : m_Infos[index].nOnlineType;
}

int32_t CPlayerTableMng::GetOnlineTypeByGlobleID(int32_t globleID) const
{
    const uint32_t index = GetInfoIndexByGlobleID(globleID);
    return index == NOT_FOUND ? -1 : m_Infos[index].nOnlineType;
}
