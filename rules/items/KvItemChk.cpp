#include "rules/items/KvItemChk.h"

#include <cstring>

#include "base/log/ErrorReport.h"
#include "brelix/BXArchive.h"
#include "rules/front/KVObjList.h"
#include "rules/front/person/KVPerson.h"
#include "rules/items/ChildItems.h"
#include "rules/items/ItemGuidText.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr DWORD kItemChkErr = 0xE0010000u;
constexpr const char* kItemChkSource = "KvItemChk";

CKVItem* ItemChkItem(CKVObject* object)
{
    return object && object->GetType() == KV_TYPE_ITEM ? static_cast<CKVItem*>(object) : nullptr;
}

int ItemChkPieces(const CKVItem& item)
{
    return item.GetInt(97);
}

// A new entry for the item; stackable when its attribute 38 is above 1.
SItemChkInfo ItemChkEntry(const CKVItem& item, int number, int checkNumber)
{
    SItemChkInfo entry;
    entry.nExcelID = item.GetInt(3);
    entry.guid = item.GetItemGUID();
    entry.bStackable = item.GetInt(38) > 1;
    entry.nNum = number;
    entry.nChkNum = checkNumber;
    return entry;
}

struct SItemChkText
{
    explicit SItemChkText(const CKVItem& item) { ItemGuidText(item.GetItemGUID(), text); }
    char text[37];
};
}  // namespace

const int CItemChkMng::PANELS[PANEL_COUNT] = {0,  1,  2,  3,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                              18, 19, 20, 21, 22, 23, 25, 26, 34, 35, 36, 31, 27,
                                              28, 29, 30, 33, 32, 38, 47, 48, 49, 50, 51};

std::list<SItemChkInfo>::iterator CItemChkMng::FindEntry(CKVObject* object)
{
    const CKVItem* item = static_cast<const CKVItem*>(object);
    const int excelID = item->GetInt(3);
    for (auto it = m_ItemList.begin(); it != m_ItemList.end(); ++it)
    {
        if (it->nExcelID != excelID) continue;
        if (it->bStackable || std::memcmp(&it->guid, &item->GetItemGUID(), sizeof(GUID)) == 0) return it;
    }
    return m_ItemList.end();
}

int CItemChkMng::AddOneItem_p(CKVObject* object)
{
    CKVItem* item = ItemChkItem(object);
    if (!item) return 0;
    auto it = FindEntry(item);
    if (it != m_ItemList.end())
    {
        if (it->bStackable)
        {
            it->nNum += ItemChkPieces(*item);
            return 1;
        }
        OutputError(kItemChkErr, kItemChkSource, __LINE__,
                    "[[%d]]CItemChkMng::AddOneItem出现错误，道具重复 ExcelID<%d>GUID<%s>", m_nCheckType,
                    item->GetInt(3), SItemChkText(*item).text);
        return 0;
    }
    m_ItemList.push_back(ItemChkEntry(*item, ItemChkPieces(*item), 0));
    return 1;
}

int CItemChkMng::AddOneItem_Chk_p(CKVObject* object)
{
    CKVItem* item = ItemChkItem(object);
    if (!item) return 0;
    const int pieces = ItemChkPieces(*item);
    auto it = FindEntry(item);
    if (it != m_ItemList.end())
    {
        if (it->bStackable)
        {
            it->nChkNum += pieces;
            return 1;
        }
        if (it->nChkNum == 0 && pieces == 1)
        {
            it->nChkNum = 1;
            return 1;
        }
        OutputError(kItemChkErr, kItemChkSource, __LINE__,
                    "[[%d]]CItemChkMng::AddOneItem_Chk出现错误，道具重复 ExcelID<%d>GUID<%s>", m_nCheckType,
                    item->GetInt(3), SItemChkText(*item).text);
        return 0;
    }
    m_ItemList.push_back(ItemChkEntry(*item, 0, pieces));
    return 1;
}

int CItemChkMng::DelOneItem_p(CKVObject* object)
{
    CKVItem* item = ItemChkItem(object);
    if (!item) return 0;
    auto it = FindEntry(item);
    if (it == m_ItemList.end())
    {
        OutputError(kItemChkErr, kItemChkSource, __LINE__,
                    "[[%d]]CItemChkMng::DelOneItem出现错误，道具没有找到。 ExcelID<%d>GUID<%s>", m_nCheckType,
                    item->GetInt(3), SItemChkText(*item).text);
        return 0;
    }
    const int pieces = ItemChkPieces(*item);
    if (it->bStackable && it->nNum > pieces)
    {
        it->nNum -= pieces;
        return 1;
    }
    if (it->bStackable && it->nNum < pieces)
        OutputError(kItemChkErr, kItemChkSource, __LINE__,
                    "[[%d]]CItemChkMng::DelOneItem出现错误，道具数量不够 ExcelID<%d>GUID<%s> <%d><%d>", m_nCheckType,
                    item->GetInt(3), SItemChkText(*item).text, it->nNum, pieces);
    m_ItemList.erase(it);
    return 1;
}

int CItemChkMng::StepWithChildren(CKVObject* object, int (CItemChkMng::*step)(CKVObject*))
{
    CKVItem* item = ItemChkItem(object);
    if (!item) return 0;
    (this->*step)(item);
    for (CKVItem* child : ChildItems(*item)) (this->*step)(child);
    return 1;
}

int CItemChkMng::AddOneItem(CKVObject* object)
{
    return StepWithChildren(object, &CItemChkMng::AddOneItem_p);
}

int CItemChkMng::AddOneItem_Chk(CKVObject* object)
{
    return StepWithChildren(object, &CItemChkMng::AddOneItem_Chk_p);
}

int CItemChkMng::DelOneItem(CKVObject* object)
{
    return StepWithChildren(object, &CItemChkMng::DelOneItem_p);
}

void CItemChkMng::ForEachPanelObject(int (CItemChkMng::*step)(CKVObject*))
{
    if (!m_pOwner || !gpKVObjList) return;
    for (int panel : PANELS)
    {
        CConstAutoPanel handle = m_pOwner->GetItemPanel(panel);
        const CKVChildren* list = handle.get();
        if (!list) continue;
        for (POSITION pos = list->GetHeadPosChild(); pos;)
        {
            const int id = list->GetNextChild(pos);
            if (id < 0 || id >= 0xFFF00) continue;
            if (CKVObject* object = gpKVObjList->GetByID(id)) (this->*step)(object);
        }
    }
}

int CItemChkMng::AddAllItem()
{
    if (!m_bOpen) return 1;
    m_ItemList.clear();
    ForEachPanelObject(&CItemChkMng::AddOneItem);
    return 1;
}

int CItemChkMng::CheckItem()
{
    if (!m_bOpen) return 1;
    for (SItemChkInfo& entry : m_ItemList) entry.nChkNum = 0;
    ForEachPanelObject(&CItemChkMng::AddOneItem_Chk);
    for (SItemChkInfo& entry : m_ItemList)
    {
        if (entry.nChkNum == entry.nNum) continue;
        char text[37];
        ItemGuidText(entry.guid, text);
        // The check number goes in the "Num" place and the number in the "ChkNum" place.
        OutputError(kItemChkErr, kItemChkSource, __LINE__,
                    "[[%d]]CItemChkMng::CheckItem道具检测系统发现道具不一致！！！ExcelID<%d>GUID<%s> Num<%d>ChkNum<%d>",
                    m_nCheckType, entry.nExcelID, text, entry.nChkNum, entry.nNum);
        entry.nNum = entry.nChkNum;
    }
    return 1;
}

void CItemChkMng::ItemChk_BuyItemFromNpc(ENUM_ITEM_CHK_TYPE type, CKVObject* item)
{
    if (!m_bOpen || !item) return;
    m_nCheckType = type;
    AddOneItem(item);
    CheckItem();
}

void CItemChkMng::ItemChk_SellItemToNpc(ENUM_ITEM_CHK_TYPE type, CKVObject* item)
{
    if (!m_bOpen || !item) return;
    m_nCheckType = type;
    DelOneItem(item);
    CheckItem();
}

void CItemChkMng::ItemChk_2PlayerTrade(ENUM_ITEM_CHK_TYPE type, const DWORD* given, int givenCount,
                                       const DWORD* received, int receivedCount)
{
    if (!m_bOpen || !given || !received) return;
    m_nCheckType = type;
    for (int i = 0; i < givenCount; ++i)
        if (CKVItem* item = CKVOperatorMng::GetItemByID(static_cast<int>(given[i]))) DelOneItem(item);
    for (int i = 0; i < receivedCount; ++i)
        if (CKVItem* item = CKVOperatorMng::GetItemByID(static_cast<int>(received[i]))) AddOneItem(item);
    CheckItem();
}

int CItemChkMng::Serialize(CBXArchive& ar, ENUM_LOAD_FILE_TYPE type)
{
    (void)type;
    if (ar.IsStoring())
    {
        ar << static_cast<uint32_t>(VERSION) << static_cast<uint8_t>(m_bOpen ? 1 : 0);
        if (!m_bOpen) return 1;
        ar << static_cast<uint32_t>(m_ItemList.size());
        for (const SItemChkInfo& entry : m_ItemList)
        {
            ar << static_cast<uint32_t>(entry.nExcelID);
            ar.Write(&entry.guid, sizeof(GUID));
            ar << static_cast<uint8_t>(entry.bStackable ? 1 : 0) << static_cast<uint32_t>(entry.nNum);
        }
        return 1;
    }
    try
    {
        uint32_t version = 0;
        uint8_t open = 0;
        ar >> version >> open;
        m_bOpen = open != 0;
        if (!m_bOpen) return 1;
        uint32_t count = 0;
        ar >> count;
        m_ItemList.clear();
        if (count > MAX_ENTRIES) return -1;
        for (uint32_t i = 0; i < count; ++i)
        {
            SItemChkInfo entry;
            uint32_t excelID = 0;
            uint8_t stackable = 0;
            uint32_t number = 0;
            ar >> excelID;
            ar.Read(&entry.guid, sizeof(GUID));
            ar >> stackable >> number;
            entry.nExcelID = static_cast<int32_t>(excelID);
            entry.bStackable = stackable != 0;
            entry.nNum = static_cast<int32_t>(number);
            m_ItemList.push_back(entry);
        }
    }
    catch (const CBXArchiveException&)
    {
        m_ItemList.clear();
        return -1;
    }
    return 1;
}
