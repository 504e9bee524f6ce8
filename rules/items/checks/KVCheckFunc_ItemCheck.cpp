#include "rules/items/checks/KVCheckFunc_ItemCheck.h"

#include <cstdint>
#include <initializer_list>

#include "base/tables/ExcelTableMng.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/rooms/CityBattleMng.h"

namespace
{
constexpr int kLevelCol = 5;
constexpr int kProfessionCol = 10;
constexpr int kAttr173Col = 12;
constexpr int kFlagCol = 21;
constexpr int kDepotCol = 46;
constexpr int kReviveUIType = 6;
constexpr int64_t kNoMaxLevel = 10000;

// The row of an item in a table; -1 for none.
int RowOf(CExcelTableMng* table, int itemID)
{
    return table ? table->FindLn(1, itemID) : -1;
}

int Cell(CExcelTableMng& table, int row, int col)
{
    int value = -1;
    table.Get(row, col, value, -1);
    return value;
}

bool AnyOf(int profession, std::initializer_list<int> allowed)
{
    for (int p : allowed)
        if (p == profession) return true;
    return false;
}

int Refuse(int& errorCode, int code)
{
    errorCode = code;
    return 0;
}
}  // namespace

int EX_IsItemProLegal(int requirement, int profession, int& errorCode)
{
    bool allowed = false;
    switch (requirement)
    {
        case 0:
            errorCode = 1;
            allowed = true;
            break;
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
            errorCode = -8;
            allowed = profession == requirement - 1;
            break;
        case 7:
            errorCode = -9;
            allowed = AnyOf(profession, {1, 3});
            break;
        case 8:
            errorCode = -10;
            allowed = AnyOf(profession, {0, 1});
            break;
        case 9:
            errorCode = -11;
            allowed = AnyOf(profession, {4, 5});
            break;
        case 10:
            errorCode = -14;
            allowed = AnyOf(profession, {1, 4});
            break;
        case 11:
            errorCode = -15;
            allowed = AnyOf(profession, {0, 5});
            break;
        case 12:
            errorCode = -16;
            allowed = AnyOf(profession, {0, 1, 2, 4, 5});
            break;
        default:
            errorCode = -17;
            break;
    }
    return allowed ? 1 : 0;
}

int EX_IsCanDropItem(int itemID)
{
    CExcelTableMng* table = GetItemTableByItemID(itemID);
    const int row = RowOf(table, itemID);
    if (row < 0) return 0;
    return (Cell(*table, row, kFlagCol) & 2) ? 0 : 1;
}

int EX_IsCanStoreInDepot(DWORD itemID)
{
    const auto id = static_cast<int>(itemID);
    if (id < 0) return 0;
    CExcelTableMng* table = GetItemTableByItemID(id);
    const int row = RowOf(table, id);
    if (row < 0) return 0;
    return Cell(*table, row, kDepotCol) != 0 ? 1 : 0;
}

int EX_IsCanUseItem(int itemID, int dead, int level, int attr173, int profession, int& errorCode, CKVPerson* person)
{
    errorCode = 1;
    const bool revive = GetUIItemTypeByID(itemID) == kReviveUIType;
    if (revive && dead != 1) return Refuse(errorCode, -1002);
    if (!revive && dead == 1) return Refuse(errorCode, -1001);
    CExcelTableMng* table = GetItemTableByItemID(itemID);
    if (!table) return Refuse(errorCode, -1003);
    const int row = RowOf(table, itemID);
    if (row < 0) return Refuse(errorCode, -1004);
    if (level < Cell(*table, row, kLevelCol)) return Refuse(errorCode, -1005);
    const int need173 = Cell(*table, row, kAttr173Col);
    if (need173 != -1 && need173 != attr173) return Refuse(errorCode, -1006);
    if (!EX_IsItemProLegal(Cell(*table, row, kProfessionCol), profession, errorCode)) return 0;
    if (revive && person)
        if (CCityBattleMng* battle = CCityBattleMng::GetCityBattleMng())
            if (!battle->IsCanUseReliveItem(person)) return Refuse(errorCode, -1007);
    return 1;
}

int EX_IsCanEquip(int itemID, const int* request, int count, int& errorCode)
{
    if (!request || count < KV_EQUIP_REQUEST_SHORT) return Refuse(errorCode, -1);
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_EQUIP, nullptr);
    if (!table) return 0;
    const int row = RowOf(table, itemID);
    if (row < 0) return Refuse(errorCode, -2);

    // Each bound narrows [minimum, maximum): a positive one raises the minimum, a negative
    // one lowers the maximum to its magnitude.
    int lastGem = 0;
    if (count == KV_EQUIP_REQUEST_SHORT) lastGem = 16;
    if (count == KV_EQUIP_REQUEST_LONG) lastGem = 19;
    int64_t minimum = 0;
    int64_t maximum = kNoMaxLevel;
    const auto narrow = [&](int64_t bound)
    {
        if (bound > minimum) minimum = bound;
        if (bound < 0 && -bound < maximum) maximum = -bound;
    };
    narrow(request[9]);
    for (int i = 14; i <= lastGem; ++i) narrow(request[i]);
    if (request[0] < minimum || request[0] >= maximum) return Refuse(errorCode, -3);

    for (int i = 0; i < 4; ++i)
        if (request[10 + i] > request[1 + i]) return Refuse(errorCode, -4 - i);
    if (!EX_IsItemProLegal(Cell(*table, row, kProfessionCol), request[5], errorCode)) return 0;
    const int need173 = Cell(*table, row, kAttr173Col);
    if (need173 != -1 && need173 != request[7]) return Refuse(errorCode, -12);
    if (request[8] == 0) return Refuse(errorCode, -13);
    errorCode = 1;
    return 1;
}

int EX_IsCanBeset(int, int, int, int)
{
    return -1;
}
