#include "objects/playerdata/ClientStallMng.h"

#include "base/tables/ExcelTableMng.h"
#include "rules/data/ExcelTextTableType.h"

CClientStallMng* CClientStallMng::m_pInstance = nullptr;

CClientStallMng::CClientStallMng()
{
    m_pInstance = this;
}

CClientStallMng::~CClientStallMng()
{
    if (m_pInstance == this) m_pInstance = nullptr;
}

CClientStall* CClientStallMng::GetStall(int number)
{
    // Stall numbers come from the server: only those the stall table can name get a record.
    if (number < 0 || number > GetMaxID()) return nullptr;
    if (static_cast<size_t>(number) >= m_Stalls.size()) m_Stalls.resize(static_cast<size_t>(number) + 1);
    return &m_Stalls[static_cast<size_t>(number)];
}

void CClientStallMng::SetStallNum(int count)
{
    if (count >= 0) m_Stalls.resize(static_cast<size_t>(count));
}

int CClientStallMng::GetStallIndexByOwner(int32_t owner) const
{
    if (owner < 0) return -1;
    for (size_t i = m_Stalls.size(); i-- > 0;)
        if (m_Stalls[i].GetOwner() == owner) return static_cast<int>(i);
    return -1;
}

CClientStall* CClientStallMng::GetStallPtrByOwner(int32_t owner)
{
    const int index = GetStallIndexByOwner(owner);
    return index >= 0 ? &m_Stalls[static_cast<size_t>(index)] : nullptr;
}

bool CClientStallMng::ReadIDs()
{
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_STALL_ITEMS, nullptr);
    if (!table || table->GetNumItems() < 2) return false;
    int last = 0;
    int first = 0;
    table->Get(static_cast<int>(table->GetNumItems()) - 1, 1, last, -1);
    table->Get(0, 1, first, -1);
    m_nMaxID = last;
    m_nMinID = first;
    return true;
}

int CClientStallMng::GetMaxID()
{
    if (m_nMaxID == -1 && !ReadIDs()) return 0;
    return m_nMaxID;
}

int CClientStallMng::GetMinID()
{
    if (m_nMinID == -1 && !ReadIDs()) return 0;
    return m_nMinID;
}

DWORD CClientStallMng::GetStallOwner(int number)
{
    CClientStall* stall = m_pInstance ? m_pInstance->GetStall(number) : nullptr;
    return stall ? static_cast<DWORD>(stall->GetOwner()) : 0xFFFFFFFFu;
}
