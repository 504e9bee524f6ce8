#pragma once
// Equipment suits: CSuitMng keeps, for one person, a record of every suit whose parts it
// wears (SSuitInfo, loaded from the "SuitItemInfo" table) and lays or takes back the part
// effects as the worn parts change.

#include <cstdint>
#include <vector>

#include "win32/types.h"

class CKVItem;
class CKVPerson;

// Excel IDs 410000 to 419999; suit counting passes over these items.
inline bool IsSuitSkippedItem(DWORD excelID)
{
    return excelID >= 410000u && excelID < 420000u;
}

struct SSuitPart
{
    DWORD dwExcelID = 0xFFFFFFFFu;
    DWORD dwSubEffectID = 0xFFFFFFFFu;
    int32_t nValue = 0;
};

struct SSuitInfo
{
    static constexpr int MAX_PARTS = 8;

    int32_t nSuitID = 0;
    DWORD dwKeyItem = 0xFFFFFFFFu;
    int32_t nMinSonLevel = 0;
    int32_t nWholeSetOnly = 0;
    std::vector<SSuitPart> Parts;  // a part's position is its bit in the masks
    int32_t bKeyPresent = 0;
    DWORD dwAppliedMask = 0;  // parts whose effects lie on the owner
    DWORD dwCurrentMask = 0;  // parts counted in this update
    int32_t bLoaded = 0;
    CKVPerson* pOwner = nullptr;

    // The row of nSuitID: 1, or 0 without a table or row.
    int Load();
    // Counts one worn item: its part's bit when its son level reaches the minimum, and the
    // key item.
    void AddItem(CKVItem* item);
    // The position of the part of that Excel ID; -1 when none.
    int FindPart(DWORD excelID) const;
    // Takes off the effects of parts no longer counted, then lays those newly counted: 1
    // when anything changed.
    int ApplyChanges();
    // Suit ID 0, key -1, everything else 0, no parts.
    void Clear();
};

class CSuitMng
{
public:
    explicit CSuitMng(CKVPerson* owner = nullptr) : m_pOwner(owner) {}

    // Counts the suit parts the owner wears and brings every suit's effects in line: 1
    // when any suit changed its effects; 0 without an owner.
    int ApplyItemSetEffects();
    // The record of the suit, loaded and appended when new; null without an owner or row.
    SSuitInfo* FindOrLoadSuit(int suitID);
    // ApplyChanges on every record, dropping those left without effects: 1 when any changed.
    int UpdateAllSuits();
    void Clear() { m_Suits.clear(); }

    const std::vector<SSuitInfo>& GetSuits() const { return m_Suits; }
    CKVPerson* GetOwner() const { return m_pOwner; }

private:
    // Counts the item for its suit (attribute 24) when it has one.
    void CountSuitItem(CKVItem* item);

    std::vector<SSuitInfo> m_Suits;
    CKVPerson* m_pOwner;
};
