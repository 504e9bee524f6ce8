#include "rules/services/KVAttribute.h"

#include <algorithm>

#include "brelix/BXSaveInt.h"

int CKVAttributeInt::Load(char** ppCursor, int nRemaining)
{
    return LoadInt(ppCursor, nRemaining, m_nValue);
}

int CKVAttributeInt::Load(const char** ppCursor, int nRemaining)
{
    return LoadInt(ppCursor, nRemaining, m_nValue);
}

int CKVAttributeInt::Save(char** ppCursor, int nRemaining) const
{
    return SaveInt(ppCursor, nRemaining, m_nValue);
}

int CKVAttributeInt::GetSaveSize() const
{
    return GetSaveSizeInt(m_nValue);
}

SMissionItem* CKVAttributeMission::Find(DWORD dwItemType)
{
    auto it = std::find_if(m_ItemList.begin(), m_ItemList.end(),
                           [dwItemType](const SMissionItem& item) { return item.dwItemType == dwItemType; });
    return it == m_ItemList.end() ? nullptr : &*it;
}

const SMissionItem* CKVAttributeMission::Find(DWORD dwItemType) const
{
    return const_cast<CKVAttributeMission*>(this)->Find(dwItemType);
}

int CKVAttributeMission::AddItemType(DWORD dwItemType, int nNumber)
{
    if (SMissionItem* item = Find(dwItemType))
    {
        item->nNumber = nNumber;
        return 1;
    }
    if (m_ItemList.size() >= kMaxItemTypes) return 0;
    m_ItemList.push_back({dwItemType, nNumber});
    return 1;
}

int CKVAttributeMission::ModifyItemType(DWORD dwItemType, int nNumber)
{
    SMissionItem* item = Find(dwItemType);
    if (!item) return 0;
    item->nNumber = nNumber;
    return 1;
}

int CKVAttributeMission::IsHaveItemType(DWORD dwItemType) const
{
    const SMissionItem* item = Find(dwItemType);
    return item && item->nNumber > 0 ? 1 : 0;
}

int CKVAttributeMission::GetItemNumber(DWORD dwItemType) const
{
    const SMissionItem* item = Find(dwItemType);
    return item ? item->nNumber : 0;
}

int CKVAttributeMission::DelItemType(DWORD dwItemType)
{
    SMissionItem* item = Find(dwItemType);
    if (!item) return 0;
    m_ItemList.erase(m_ItemList.begin() + (item - m_ItemList.data()));
    return 1;
}

void CKVAttributeMission::Clear()
{
    m_nID = -1;
    m_nValue = 0;
    m_dwInfoID = 0xFFFFFFFFu;
    m_bComplete = 0;
    m_dwBeginTime = 0;
    m_dwEndTime = 0;
    m_byUserDelType = 0;
    m_byMissionType = 0;
    m_ItemList.clear();
}

int IsCanUserDelMissionID(DWORD dwMissionID)
{
    return dwMissionID >= 2001 && dwMissionID <= 5000 ? 1 : 0;
}
