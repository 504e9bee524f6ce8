#include "rules/services/UserChaInfo.h"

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
