#pragma once
// CKVItem: an item (type 101) with the item's 110 attributes, its check and gem switches,
// hireling record, experience and level; the item rules extend it.

#include <memory>

#include "rules/front/ItemHirelInfo.h"
#include "rules/front/KVObject.h"

struct SWhiteAndYellowAttr;

class CKVItem : public CKVObject
{
public:
    static constexpr int ATTR_COUNT = 110;
    // Filled by CORE_Init.
    static BYTE m_AttrTypeTable[ATTR_COUNT];

    CKVItem();
    ~CKVItem() override;

    bool IsHaveChecked() const { return m_bHaveChecked; }
    void SetHaveChecked(bool checked) { m_bHaveChecked = checked; }
    DWORD GetHirelingCRID() const { return m_dwHirelingCRID; }
    void SetHirelingCRID(DWORD crid) { m_dwHirelingCRID = crid; }
    int IsCanDeductGem() const { return m_bDeductGem; }
    void SetDeductGem(int flag) { m_bDeductGem = flag; }

    // The hireling record; null for an item that has none.
    SKVItemHirelInfo* GetItemHirelInfo() const { return m_pItemHirelInfo.get(); }
    // Copies the record in, creating the item's own when it has none; null is ignored.
    void SetItemHirelInfo(const SKVItemHirelInfo* info);
    // The record's successful and total compound counts; 0 without a record.
    int GetComposeSuccedNumb() const { return m_pItemHirelInfo ? m_pItemHirelInfo->compoundCount : 0; }
    int GetComposeTotalNumb() const { return m_pItemHirelInfo ? m_pItemHirelInfo->compoundTimes : 0; }

    DWORD GetCurrentExp() const { return m_dwCurrentExp; }
    void SetCurrentExp(DWORD exp) { m_dwCurrentExp = exp; }
    int GetCurrentLevel() const { return m_nCurrentLevel; }
    void SetCurrentLevel(int level) { m_nCurrentLevel = level; }
    void SetOldLevel(int level) { m_nOldLevel = level; }
    SWhiteAndYellowAttr* GetWYAttrInfo() const { return m_pWYAttr; }

private:
    bool m_bHaveChecked = false;
    DWORD m_dwHirelingCRID = 0xFFFFFFFFu;
    int m_bDeductGem = 0;
    std::unique_ptr<SKVItemHirelInfo> m_pItemHirelInfo;
    DWORD m_dwCurrentExp = 0;
    int m_nCurrentLevel = 0;
    int m_nOldLevel = 0;
    SWhiteAndYellowAttr* m_pWYAttr = nullptr;
};
