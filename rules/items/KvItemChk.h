#pragma once
// CItemChkMng: a person's ledger of the items it owns, updated around NPC trade and player
// trade and compared with the item panels; every difference is logged and the ledger then
// takes the panels' state. Off until a saved ledger (or a copy of an open one) turns it on.
// Kept for the game server that shares the rules library: nothing in the client calls it; only
// its tests and a fuzz target reach it.

#include <cstdint>
#include <list>

#include "rules/front/save/LoadFileType.h"
#include "win32/types.h"

class CBXArchive;
class CKVObject;
class CKVPerson;

// The operation under way, printed at the head of every ledger message.
enum ENUM_ITEM_CHK_TYPE : int
{
    ITEM_CHK_TYPE_NONE = -1,
    ITEM_CHK_TYPE_BUY_FROM_NPC = 0,
    ITEM_CHK_TYPE_SELL_TO_NPC = 1,
    ITEM_CHK_TYPE_PLAYER_TRADE = 2,
};

struct SItemChkInfo
{
    int32_t nExcelID = -1;
    GUID guid{};
    bool bStackable = false;  // stands for every item of its Excel ID
    int32_t nNum = 0;         // pieces the ledger holds
    int32_t nChkNum = 0;      // pieces the last check found; not saved
};

class CItemChkMng
{
public:
    static constexpr DWORD VERSION = 1001;
    static constexpr uint32_t MAX_ENTRIES = 10000;
    static constexpr int PANEL_COUNT = 37;
    // The panels compared, in order.
    static const int PANELS[PANEL_COUNT];

    explicit CItemChkMng(CKVPerson* owner = nullptr) : m_pOwner(owner) {}

    int IsOpenItemChk() const { return m_bOpen ? 1 : 0; }
    int InitItemChk() { return 1; }
    void ClearItemChkList() { m_ItemList.clear(); }
    // When open: the ledger rebuilt from the panels. 1.
    int AddAllItem();
    // When open: every entry takes what the panels hold, differences logged. 1.
    int CheckItem();
    void ItemChk_BuyItemFromNpc(ENUM_ITEM_CHK_TYPE type, CKVObject* item);
    void ItemChk_SellItemToNpc(ENUM_ITEM_CHK_TYPE type, CKVObject* item);
    // The item IDs given away and received in a trade.
    void ItemChk_2PlayerTrade(ENUM_ITEM_CHK_TYPE type, const DWORD* given, int givenCount, const DWORD* received,
                              int receivedCount);
    // {1001, open flag, and when open the count and 25-byte entries}. Reading: 1, or -1 for
    // more than 10000 entries or a truncated ledger, the list then emptied.
    int Serialize(CBXArchive& ar, ENUM_LOAD_FILE_TYPE type);

    const std::list<SItemChkInfo>& GetItemList() const { return m_ItemList; }
    int GetCheckType() const { return m_nCheckType; }

protected:
    // The step on the item, then on each item among its children: 1, or 0 for a null or
    // non-item object.
    int AddOneItem(CKVObject* object);
    int AddOneItem_Chk(CKVObject* object);
    int DelOneItem(CKVObject* object);

private:
    int AddOneItem_p(CKVObject* object);
    int AddOneItem_Chk_p(CKVObject* object);
    int DelOneItem_p(CKVObject* object);
    std::list<SItemChkInfo>::iterator FindEntry(CKVObject* object);
    // The step on the item and on each item among its children: 1, or 0 for a non-item.
    int StepWithChildren(CKVObject* object, int (CItemChkMng::*step)(CKVObject*));
    // AddOneItem or AddOneItem_Chk over every live object of the owner's 37 panels.
    void ForEachPanelObject(int (CItemChkMng::*step)(CKVObject*));

    std::list<SItemChkInfo> m_ItemList;
    bool m_bOpen = false;
    int m_nCheckType = ITEM_CHK_TYPE_NONE;
    CKVPerson* m_pOwner;
};
