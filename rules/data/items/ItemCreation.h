#pragma once
// Making rules items from their item-table rows: drop packs resolved to an item, the row
// copied into the item's attributes, then the special set-ups of scrolls, wings, soul pots,
// star souls, general souls and soldier-soul sets.

#include <memory>

class CExcelTableMng;
class CKVItem;

enum ENUM_CREATE_ITEM_TYPE : int
{
    CREATE_ITEM_PLAIN = 0,       // GM commands, shops, most rules
    CREATE_ITEM_AD_BY_ODDS = 1,  // monster drops, NPC trade: advanced effects by odds
    CREATE_ITEM_AD_ALL = 2,      // compound, upgrade and store-box results: all of them
    CREATE_ITEM_FROM_SAVE = 3,   // re-created while a save is read: a placeholder on failure
};

// While one lives on the thread, items re-created from a save (CREATE_ITEM_FROM_SAVE) take
// the table fill of the first item made from their ID instead of reading its row again. Only
// for rows whose fill is plain (no log line, no special set-up); tables must not change while
// it lives (one character record read). Nested scopes share the outermost one.
class CItemCreationCacheScope
{
public:
    explicit CItemCreationCacheScope(bool on = true);
    ~CItemCreationCacheScope();
    CItemCreationCacheScope(const CItemCreationCacheScope&) = delete;
    CItemCreationCacheScope& operator=(const CItemCreationCacheScope&) = delete;

    struct SState;

private:
    std::unique_ptr<SState> m_pState;
};

// A new item of the Excel ID (a drop pack is opened first), or null after a logged error.
// For CREATE_ITEM_FROM_SAVE a failure gives the placeholder item (formula parameter
// ItemInvalidExcelID) holding the lost ID in attribute 100. `reg` lists the item.
CKVItem* CreateItemFromTable(int excelID, ENUM_CREATE_ITEM_TYPE createType, int randomWear, int effectSwitch, int reg);
// The row copy. Logs and fills nothing for a null item or table or a negative row.
void FillItemFromRow(CKVItem* item, CExcelTableMng* table, int row, ENUM_CREATE_ITEM_TYPE createType, int randomWear,
                     int effectSwitch);
// Soul pot attributes 67, 68, 38 and 71 from the "Ghost_Pot" row of the ID.
void CreateGhostPot(CKVItem* item, int excelID);
// Scroll experience, level, socket steps and effect from its "ScrollConsolidate" row.
int DealScrollItem(CKVItem* item);
// Wing effect ID and position from its "ChibangEffect" row (column 1 the Excel ID).
int ChibangEffectItem(CKVItem* item);
