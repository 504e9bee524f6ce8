#include "objects/playerdata/ItemExcelData.h"

#include <cfloat>

#include "rules/data/ExcelTextTableData.h"
#include "rules/data/items/ItemIdentifiers.h"

namespace
{
// The text table of an item table type; -1 for none.
int PDItemTableOf(DWORD excelID)
{
    if (excelID == 0xFFFFFFFFu) return -1;
    switch (GetItemTableTypeByItemID(static_cast<int>(excelID)))
    {
        case 1:
        case 7:
        case 8:
        case 9:
            return ETT_ITEM;
        case 2:
        case 10:
        case 111:
        case 112:
        case 113:
        case 114:
        case 115:
        case 116:
            return ETT_EQUIP;
        case 3:
            return ETT_MEDIC;
        case 4:
            return ETT_STUFF;
        case 5:
            return ETT_GEM;
        case 11:
            return ETT_GHOST;
        default:
            return -1;
    }
}
}  // namespace

int GetItemExcelDataInt(DWORD excelID, int column)
{
    const int table = PDItemTableOf(excelID);
    if (table < 0) return -1;
    int found = 0;
    const int v = GetExcelTextTableDataInt(static_cast<ENUM_EXCELTEXTTABLETYPE>(table), excelID, column, &found);
    return found ? v : -1;
}

float GetItemExcelDataFloat(DWORD excelID, int column)
{
    const int table = PDItemTableOf(excelID);
    if (table < 0) return FLT_MAX;
    int found = 0;
    const float v = GetExcelTextTableDataFloat(static_cast<ENUM_EXCELTEXTTABLETYPE>(table), excelID, column, &found);
    return found ? v : FLT_MAX;
}

bool HasItemExcelRow(DWORD excelID)
{
    const int table = PDItemTableOf(excelID);
    if (table < 0) return false;
    int found = 0;
    GetExcelTextTableDataInt(static_cast<ENUM_EXCELTEXTTABLETYPE>(table), excelID, 0, &found);
    return found != 0;
}

void GetCubageBySizeClass(int sizeClass, int& height, int& width)
{
    static const int kCubage[8][2] = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 2}, {2, 3}, {2, 4}};
    if (sizeClass == -1)
    {
        height = width = 0;
        return;
    }
    const int c = (sizeClass >= 1 && sizeClass <= 7) ? sizeClass : 0;
    height = kCubage[c][0];
    width = kCubage[c][1];
}

int IsGhostItem(DWORD excelID)
{
    return GetUIItemTypeByID(static_cast<int>(excelID)) == 7 ? 1 : 0;
}

void GetGhostItemData(DWORD excelID, int& v1, int& v2, int& v3, int& v4)
{
    int found = 0;
    const int a = GetExcelTextTableDataInt(ETT_GHOST_POT, excelID, 1, &found);
    if (!found) return;
    v1 = a;
    v2 = GetExcelTextTableDataInt(ETT_GHOST_POT, excelID, 2, nullptr);
    v3 = GetExcelTextTableDataInt(ETT_GHOST_POT, excelID, 3, nullptr);
    v4 = GetExcelTextTableDataInt(ETT_GHOST_POT, excelID, 4, nullptr);
}
