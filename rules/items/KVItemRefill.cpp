// Turning an item into the item of another Excel ID: its name and every value its item
// table row gives are read again from the new ID's row.
#include <cstdio>

#include "base/math/TruncToInt.h"
#include "base/tables/ExcelTableMng.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/items/KVItem.h"

namespace
{
enum ERefillCell
{
    REFILL_INT,       // empty cells -1
    REFILL_INT_ZERO,  // empty cells 0
    REFILL_FLOAT,
};

struct SRefillColumn
{
    int col;
    int attr;
    ERefillCell cell;
};

// Columns 22 and 31 follow their own rules; column 18 lands in attribute 18 last.
constexpr SRefillColumn kRefillColumns[] = {
    {88, 78, REFILL_INT},      {1, 3, REFILL_INT},        {3, 100, REFILL_INT},      {4, 18, REFILL_INT},
    {5, 14, REFILL_INT},       {6, 10, REFILL_INT},       {7, 13, REFILL_INT},       {8, 12, REFILL_INT},
    {9, 11, REFILL_INT},       {10, 9, REFILL_INT},       {11, 8, REFILL_INT},       {12, 19, REFILL_INT},
    {13, 20, REFILL_INT},      {14, 21, REFILL_FLOAT},    {15, 22, REFILL_FLOAT},    {16, 23, REFILL_INT},
    {17, 24, REFILL_INT},      {18, 26, REFILL_INT},      {18, 73, REFILL_INT},      {42, 41, REFILL_INT},
    {37, 42, REFILL_INT_ZERO}, {46, 48, REFILL_INT_ZERO}, {47, 75, REFILL_INT_ZERO}, {43, 105, REFILL_INT},
    {44, 79, REFILL_INT},      {45, 106, REFILL_INT},     {19, 104, REFILL_INT},     {20, 27, REFILL_INT},
    {22, 76, REFILL_FLOAT},    {23, 30, REFILL_INT},      {24, 31, REFILL_INT},      {25, 32, REFILL_INT},
    {26, 33, REFILL_INT},      {27, 34, REFILL_INT},      {28, 35, REFILL_INT},      {29, 107, REFILL_INT},
    {30, 36, REFILL_FLOAT},    {31, 103, REFILL_FLOAT},   {32, 97, REFILL_INT},      {33, 38, REFILL_INT},
    {34, 69, REFILL_INT},      {35, 70, REFILL_INT},      {48, 49, REFILL_INT},      {49, 51, REFILL_INT},
    {50, 53, REFILL_INT},      {51, 55, REFILL_INT},      {52, 57, REFILL_INT},      {53, 59, REFILL_INT},
    {54, 61, REFILL_INT},      {55, 63, REFILL_INT},      {18, 18, REFILL_INT},
};
}  // namespace

void UpdateJingShiLevelItem(CKVItem* item, DWORD excelID)
{
    if (!item) return;
    char name[30] = {};
    std::snprintf(name, sizeof(name), "%u", static_cast<unsigned>(excelID));
    item->SetAlias(name);

    CExcelTableMng* table = GetItemTableByItemID(static_cast<int>(excelID));
    const int row = table ? table->FindLn(1, static_cast<int>(excelID)) : -1;
    if (row < 0) return;

    for (const SRefillColumn& column : kRefillColumns)
    {
        if (column.cell == REFILL_FLOAT)
        {
            float value = 0.0f;
            table->Get(row, column.col, value, 0.0f);
            if (column.col == 22 && item->GetInt(41) == 0 && value < 0.99f) value = 1.0f;
            if (column.col == 31)
            {
                if (GetItemTableTypeByItemID(item->GetInt(3)) != ITT_MONEY) continue;
                if (value < 0.0f) value = 0.0f;
                value = static_cast<float>(TruncToInt32(value + 0.5f));
            }
            item->SetFloat(column.attr, value);
            continue;
        }
        int value = column.cell == REFILL_INT_ZERO ? 0 : -1;
        table->Get(row, column.col, value, value);
        item->SetInt(column.attr, value);
    }

    for (int k = 0; k < 8; ++k)
    {
        int effectID = -1;
        int param = -1;
        table->Get(row, 56 + 2 * k, effectID, -1);
        table->Get(row, 57 + 2 * k, param, -1);
        if (effectID != -1 && item->FillItemEffect(k, effectID, param, 0)) item->SetSubEffectFlags(k, 1);
    }
}
