#pragma once
// CKVTurnTableMng: the lottery wheel's prize lists. Here: the lists, the filled flag, the
// single instance and the copy of the prize IDs that the table message carries; drawing and
// paying belong to the turn-table rules.

#include <vector>

#include "win32/types.h"

// One prize: the item's table ID and its weight.
struct SLetItemInfo
{
    SLetItemInfo(DWORD itemID, int weight) : dwItemID(itemID), nWeight(weight) {}
    DWORD dwItemID;
    int nWeight;
};

class CKVTurnTableMng
{
public:
    static constexpr int PRIZE_CLASSES = 5;
    // Prizes of classes 0, 1 and 2 shown in the table message, five each.
    static constexpr int SHOWN_CLASSES = 3;
    static constexpr int SHOWN_PER_CLASS = 5;
    static constexpr int PRIZE_ID_WORDS = SHOWN_CLASSES * SHOWN_PER_CLASS;

    // Empty lists; registers itself as the single instance (the destructor clears it).
    CKVTurnTableMng();
    ~CKVTurnTableMng();
    CKVTurnTableMng(const CKVTurnTableMng&) = delete;
    CKVTurnTableMng& operator=(const CKVTurnTableMng&) = delete;

    // 0 when the manager is not filled (the output untouched); else clears the 15 words,
    // copies the IDs of the first five prizes of classes 0, 1 and 2 into words 0-4, 5-9 and
    // 10-14 (a shorter list leaves its remaining words 0) and returns 1.
    int TurnTable_CopyPrizeIds(DWORD (&ids)[PRIZE_ID_WORDS]) const;

    int IsLoaded() const { return m_bLoaded; }
    void SetLoaded(int loaded) { m_bLoaded = loaded; }
    // The list of a class 0-4; null outside.
    std::vector<SLetItemInfo>* GetPrizeList(int prizeClass);
    int GetTotalWeight(int prizeClass) const;
    DWORD GetLastPrize() const { return m_dwLastPrize; }

    static CKVTurnTableMng* m_pTurnTableMng;

private:
    int m_bLoaded = 0;
    std::vector<SLetItemInfo> m_PrizeLists[PRIZE_CLASSES];
    int m_nTotalWeight[PRIZE_CLASSES] = {};
    DWORD m_dwLastPrize = 0;
};

// The single turn-table manager; never creates one.
CKVTurnTableMng* GetKVTurnTableMng();
