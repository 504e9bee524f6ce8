#include "rules/functions/KVFunc_StoreBox.h"

#include "base/tables/ExcelTableMng.h"
#include "rules/data/ExcelTextTableType.h"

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
