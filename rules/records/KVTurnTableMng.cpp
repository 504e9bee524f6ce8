#include "rules/records/KVTurnTableMng.h"

#include <cstring>

CKVTurnTableMng* CKVTurnTableMng::m_pTurnTableMng = nullptr;

namespace
{
// The library's turn-table manager.
CKVTurnTableMng g_KVTurnTableMng;
}  // namespace

CKVTurnTableMng::CKVTurnTableMng()
{
    m_pTurnTableMng = this;
}

CKVTurnTableMng::~CKVTurnTableMng()
{
    if (m_pTurnTableMng == this) m_pTurnTableMng = nullptr;
}

int CKVTurnTableMng::TurnTable_CopyPrizeIds(DWORD (&ids)[PRIZE_ID_WORDS]) const
{
    if (!m_bLoaded) return 0;
    std::memset(ids, 0, sizeof(ids));
    for (int c = 0; c < SHOWN_CLASSES; ++c)
    {
        const std::vector<SLetItemInfo>& list = m_PrizeLists[c];
        for (size_t i = 0; i < SHOWN_PER_CLASS && i < list.size(); ++i) ids[c * SHOWN_PER_CLASS + i] = list[i].dwItemID;
    }
    return 1;
}

std::vector<SLetItemInfo>* CKVTurnTableMng::GetPrizeList(int prizeClass)
{
    return prizeClass >= 0 && prizeClass < PRIZE_CLASSES ? &m_PrizeLists[prizeClass] : nullptr;
}

int CKVTurnTableMng::GetTotalWeight(int prizeClass) const
{
    return prizeClass >= 0 && prizeClass < PRIZE_CLASSES ? m_nTotalWeight[prizeClass] : 0;
}

CKVTurnTableMng* GetKVTurnTableMng()
{
    return CKVTurnTableMng::m_pTurnTableMng;
}
