#include "rules/services/UserChaInfo.h"

#include <cstdio>
#include <cstring>

#include "brelix/BXSafeStr.h"

CUserChaInfo::CUserChaInfo()
{
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    Clear();
}

void CUserChaInfo::Clear()
{
    const int32_t onlineTime = m_nOnlineTime;
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    m_nOnlineTime = onlineTime;
    m_nID = m_nIDObj = m_nIDNet = -1;
    m_dwIDGlobal = m_dwIDUser = 0xFFFFFFFFu;
    m_nListIndex = -1;
    m_nSlot = -1;
    m_nSlotNet = -1;
}

void CUserChaInfo::SetSaveFileName(const char* name)
{
    BX_SafeStrCpy(m_szSaveFileName, FILE_NAME_SIZE, name);
}

void CUserChaInfo::SetSaveFriendListFileName(const char* name)
{
    BX_SafeStrCpy(m_szSaveFriendListFileName, FILE_NAME_SIZE, name);
}

void CUserChaInfo::SetName(const char16_t* name)
{
    BX_SafeStrCpyW(m_wszName, NAME_LENGTH + 1, name);
}

void CUserChaInfo::SetAlias(const char* alias)
{
    BX_SafeStrCpy(m_szAlias, sizeof(m_szAlias), alias);
}

void CUserChaInfo::SetAlias(int alias)
{
    std::snprintf(m_szAlias, sizeof(m_szAlias), "%d", alias);
}

void CUserChaInfo::SetIndex(const char* index)
{
    BX_SafeStrCpy(m_szIndex, sizeof(m_szIndex), index);
}

void CUserChaInfo::SetPassword(const char* password)
{
    BX_SafeStrCpy(m_szPassword, sizeof(m_szPassword), password);
}

void CUserChaInfo::SetStartRoom(const char* room)
{
    BX_SafeStrCpy(m_szStartRoom, sizeof(m_szStartRoom), room);
}

void CUserChaInfo::SetSockName(const char* name)
{
    BX_SafeStrCpy(m_szSockName, sizeof(m_szSockName), name);
}

void CUserChaInfo::SetInitString(const char* text)
{
    BX_SafeStrCpy(m_szInitString, sizeof(m_szInitString), text);
}

void CUserChaInfo::SetSaveString(const char* text)
{
    BX_SafeStrCpy(m_szSaveString, sizeof(m_szSaveString), text);
}

void CUserChaInfo::SetSaveTime(const char* text)
{
    BX_SafeStrCpy(m_szSaveTime, sizeof(m_szSaveTime), text);
}

void CUserChaInfo::GetInitString(char* buffer, int size) const
{
    if (buffer && size > 0) BX_SafeStrCpy(buffer, static_cast<uint32_t>(size), m_szInitString);
}

void CUserChaInfo::GetSaveString(char* buffer, int size) const
{
    if (buffer && size > 0) BX_SafeStrCpy(buffer, static_cast<uint32_t>(size), m_szSaveString);
}

void CUserChaInfo::GetSaveTime(char* buffer, int size) const
{
    if (buffer && size > 0) BX_SafeStrCpy(buffer, static_cast<uint32_t>(size), m_szSaveTime);
}

void CUserChaInfo::SetVersion(const SFileVersion& version)
{
    std::memcpy(m_Version, &version, sizeof(m_Version));
}

SFileVersion CUserChaInfo::GetVersion() const
{
    SFileVersion version;
    std::memcpy(&version, m_Version, sizeof(version));
    return version;
}
