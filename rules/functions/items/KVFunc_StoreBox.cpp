#include "rules/functions/items/KVFunc_StoreBox.h"

#include "base/records/StoreBoxRecords.h"
#include "base/tables/ExcelTableMng.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/data/schemas/TaskTables.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/items/KVFunc_ItemUse.h"
#include "rules/items/KVItem.h"
#include "rules/items/StoreBoxMng.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
CExcelTableMng* StoreBoxGoodsTable()
{
    return GetExcelTextTableFromType(ETT_STORE_BOX_GOODS, nullptr);
}
}  // namespace

int GetStoreBoxGoodsMaxLine()
{
    const CExcelTableMng* table = StoreBoxGoodsTable();
    return table ? static_cast<int>(table->GetMaxLn()) : 0;
}

int GetStoreBoxGoods(int line, int& level, int& excelID, int& oddsA, int& oddsB)
{
    CExcelTableMng* table = StoreBoxGoodsTable();
    if (!table || line < 0 || line >= static_cast<int>(table->GetMaxLn())) return 0;
    table->Get(line, 0, level, -1);
    table->Get(line, 1, excelID, -1);
    table->Get(line, 2, oddsA, -1);
    table->Get(line, 3, oddsB, -1);
    return 1;
}

int GetGoodsLvById(int excelID, int& level)
{
    CExcelTableMng* table = StoreBoxGoodsTable();
    if (!table) return -1;
    const int lines = static_cast<int>(table->GetMaxLn());
    for (int line = 0; line < lines; ++line)
    {
        int id = -1;
        table->Get(line, 1, id, -1);
        if (id != excelID) continue;
        table->Get(line, 0, level, -1);
        return level;
    }
    return -1;
}

namespace
{
constexpr WORD kStoreBoxNoPlayer = 5;
constexpr WORD kStoreBoxNoBag = 6;
constexpr WORD kStoreBoxNoItem = 7;
constexpr WORD kStoreBoxWrongRow = 8;
constexpr WORD kStoreBoxWrongKey = 9;

// The extra bags and the functional items that open them.
constexpr int kStoreBoxBagPanels[4] = {16, 17, 18, 32};
constexpr int kStoreBoxBagItems[4] = {440010, 440013, 440015, 440017};

int StoreBoxBagItem(int panel)
{
    for (int i = 0; i < 4; ++i)
        if (kStoreBoxBagPanels[i] == panel) return kStoreBoxBagItems[i];
    return -1;
}

bool StoreBoxCell(CFSDExcelTable& table, int row, int col, DWORD& out)
{
    if (!table.IsLoaded() || row < 0 || row >= static_cast<int>(table.GetMaxLn())) return false;
    DWORD value = 0;
    if (!table.Get(row, col, value, 0)) return false;
    out = value;
    return true;
}
}  // namespace

int GetStoreBoxMaxLine()
{
    return g_StoreBoxExc.IsLoaded() ? static_cast<int>(g_StoreBoxExc.GetMaxLn()) : 0;
}

bool GetStoreBoxIdByLine(DWORD& level, DWORD& boxID, int line)
{
    DWORD box = 0, lv = 0;
    if (!StoreBoxCell(g_StoreBoxExc, line, 0, box) || !StoreBoxCell(g_StoreBoxExc, line, 1, lv)) return false;
    boxID = box;
    level = lv;
    return true;
}

bool GetStoreBoxPropById(DWORD boxID, DWORD& level, DWORD& bind, WORD& row)
{
    level = 0;
    bind = 0;
    row = 0;
    const int rows = GetStoreBoxMaxLine();
    for (int r = 0; r < rows; ++r)
    {
        DWORD id = 0;
        if (!StoreBoxCell(g_StoreBoxExc, r, 0, id) || id != boxID) continue;
        StoreBoxCell(g_StoreBoxExc, r, 1, level);
        StoreBoxCell(g_StoreBoxExc, r, 2, bind);
        row = static_cast<WORD>(r);
        return true;
    }
    return false;
}

bool GetStoreBoxAndKeyByLv(DWORD level, DWORD& boxID, DWORD& keyID)
{
    const int boxRows = GetStoreBoxMaxLine();
    for (int r = 0; r < boxRows; ++r)
    {
        DWORD lv = 0;
        if (StoreBoxCell(g_StoreBoxExc, r, 1, lv) && lv == level)
        {
            StoreBoxCell(g_StoreBoxExc, r, 0, boxID);
            break;
        }
    }
    const int keyRows = g_StoreKeyBoxExc.IsLoaded() ? static_cast<int>(g_StoreKeyBoxExc.GetMaxLn()) : 0;
    for (int r = 0; r < keyRows; ++r)
    {
        StoreBoxCell(g_StoreKeyBoxExc, r, 1, keyID);
        DWORD universal = 0;
        if (StoreBoxCell(g_StoreKeyBoxExc, r, 0, universal) && universal == 1) return true;
    }
    return false;
}

bool GetKeyOrStoreBoxByItemId(DWORD boxID, DWORD& id, DWORD& key, DWORD& uniKey1, DWORD& uniKey2, WORD& row,
                              WORD& uniRow1, WORD& uniRow2)
{
    id = 0;
    key = 0;
    uniKey1 = 0;
    row = 0;
    uniRow1 = 0;
    bool universal = false;
    const int rows = g_StoreKeyBoxExc.IsLoaded() ? static_cast<int>(g_StoreKeyBoxExc.GetMaxLn()) : 0;
    for (int r = 0; r < rows; ++r)
    {
        DWORD flag = 0, keyID = 0, box = 0;
        StoreBoxCell(g_StoreKeyBoxExc, r, 0, flag);
        StoreBoxCell(g_StoreKeyBoxExc, r, 1, keyID);
        const bool haveBox = StoreBoxCell(g_StoreKeyBoxExc, r, 2, box);
        if (haveBox && box == boxID)
        {
            id = box;
            key = keyID;
            row = static_cast<WORD>(r);
        }
        if (flag != 1) continue;
        if (!universal)
        {
            uniKey1 = keyID;
            uniRow1 = static_cast<WORD>(r);
        }
        else
        {
            uniKey2 = keyID;
            uniRow2 = static_cast<WORD>(r);
        }
        universal = true;
    }
    return universal;
}

int GetPromotionGiftSysData(int giftID, int (&values)[14])
{
    if (giftID == 0 || giftID == -1) return 0;
    CFSDExcelTable& table = g_PromotionGiftSysData;
    if (!table.IsLoaded()) return 0;
    const int rows = static_cast<int>(table.GetMaxLn());
    for (int r = 0; r < rows; ++r)
    {
        int id = 0;
        if (!table.Get(r, 0, id, 0) || id != giftID) continue;
        for (int c = 0; c < 14; ++c)
            if (!table.Get(r, c + 1, values[c], -1)) values[c] = -1;
        return 1;
    }
    return 0;
}

bool IsHaveBag(int panel)
{
    return panel == 1 || StoreBoxBagItem(panel) != -1;
}

bool IsHavePack(CKVPlayer* player, int panel)
{
    if (panel < 16 || panel > 32) return true;
    const int item = StoreBoxBagItem(panel);
    if (item == -1) return true;
    return player && player->IfHaveFunctionalItem(item);
}

bool IsHaveItem(CKVPlayer* player, int objectID, int panel, WORD& code)
{
    if (!player) return false;
    const int item = StoreBoxBagItem(panel);
    const bool bag = panel == 1 || (item != -1 && player->IfHaveFunctionalItem(item));
    if (!bag)
    {
        code = kStoreBoxNoBag;
        return false;
    }
    if (!player->IsItemExist(objectID, panel))
    {
        code = kStoreBoxNoItem;
        return false;
    }
    return true;
}

bool IsStoreBoxDataRight(DWORD boxID, DWORD level, DWORD keyID, WORD boxRow, WORD keyRow, WORD, WORD, WORD& code)
{
    code = kStoreBoxWrongKey;
    DWORD rowBox = 0, rowLevel = 0;
    const bool boxRowRead =
        StoreBoxCell(g_StoreBoxExc, boxRow, 0, rowBox) && StoreBoxCell(g_StoreBoxExc, boxRow, 1, rowLevel);
    if (boxRowRead && (rowBox != boxID || rowLevel != level)) code = kStoreBoxWrongRow;
    DWORD rowKey = 0;
    if (!StoreBoxCell(g_StoreKeyBoxExc, keyRow, 1, rowKey)) return false;
    DWORD opens = 0, universal = 0;
    StoreBoxCell(g_StoreKeyBoxExc, keyRow, 2, opens);
    StoreBoxCell(g_StoreKeyBoxExc, keyRow, 0, universal);
    // The key item must be the key of the row it names.
    if (rowKey != keyID || (opens != boxID && universal != 1))
    {
        code = kStoreBoxWrongKey;
        return false;
    }
    return true;
}

bool IsCanOpenStoreBox(CKVPlayer* player, const CTOS_CStoreBox* request, WORD& code)
{
    if (!player || !request)
    {
        code = kStoreBoxNoPlayer;
        return false;
    }
    const DWORD boxID = request->dwValue[0];
    const DWORD keyID = request->dwValue[3];
    if (!IsHaveItem(player, static_cast<int>(request->dwValue[4]), request->wValue[4], code)) return false;
    if (!IsHaveItem(player, static_cast<int>(request->dwValue[1]), request->wValue[3], code)) return false;
    // The items are what the request names: the box item is that box, the key item that key.
    const CKVItem* box = CKVOperatorMng::GetItemByID(static_cast<int>(request->dwValue[1]));
    const CKVItem* key = CKVOperatorMng::GetItemByID(static_cast<int>(request->dwValue[4]));
    if (!box || static_cast<DWORD>(box->GetInt(3)) != boxID)
    {
        code = kStoreBoxWrongRow;
        return false;
    }
    if (!key || static_cast<DWORD>(key->GetInt(3)) != keyID)
    {
        code = kStoreBoxWrongKey;
        return false;
    }
    if (!IsStoreBoxDataRight(boxID, request->dwValue[2], keyID, request->wValue[1], request->wValue[2],
                             request->wValue[3], request->wValue[4], code))
        return false;
    return IsHaveBag(request->wValue[0]);
}

int IsHavePosByGiftData(CKVPerson* person, int item1, int item2, int item3, int item4)
{
    CStoreBoxMng* mng = CStoreBoxMng::GetStoreBoxMng();
    const CKVItem* probe = mng ? mng->GetMaxItem() : nullptr;
    if (!person || !probe) return 0;
    const int items[4] = {item1, item2, item3, item4};
    int count = 0;
    bool special = false;
    for (int id : items)
    {
        if (id == 0 || id == -1) continue;
        ++count;
        CExcelTableMng* table = GetItemTableByItemID(id);
        const int row = table ? table->FindLn(1, id) : -1;
        int kind = 0;
        if (row >= 0) table->Get(row, 21, kind, 0);
        if (kind == 7) special = true;
    }
    const int probeID = probe->GetInt(3);
    if (special && IsCanPutItem(person, probeID, count, 2)) return 1;
    if (IsCanPutItem(person, probeID, count, 1)) return 1;
    CKVPlayer* player = person->GetType() == KV_TYPE_PLAYER ? static_cast<CKVPlayer*>(person) : nullptr;
    for (int i = 0; i < 4 && player; ++i)
        if (player->IfHaveFunctionalItem(kStoreBoxBagItems[i]) &&
            IsCanPutItem(person, probeID, count, kStoreBoxBagPanels[i]))
            return 1;
    return 0;
}
