#include "client/common/TableLookups.h"

#include "base/tables/ExcelTableMng.h"
#include "rules/data/ExcelTextTableData.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/items/checks/KVCheckFunc_Relation.h"

namespace
{
struct SLookupCache
{
    int key = -1;
    int result = -1;
};

SLookupCache g_RewardTaskCache;
SLookupCache g_SortTaskCache;

CExcelTableMng* LoadedTable(ENUM_EXCELTEXTTABLETYPE type)
{
    CExcelTableMng* table = GetExcelTextTableFromType(type, nullptr);
    return table && table->IsLoaded() ? table : nullptr;
}

// The cell of the id's row (found on column 0); -1 when the row is missing.
int TableCellById(CExcelTableMng& table, int id, int col)
{
    const int row = table.FindLn(0, id);
    int value = -1;
    if (row >= 0) table.Get(row, col, value, -1);
    return value;
}

int CachedTableCell(SLookupCache& cache, ENUM_EXCELTEXTTABLETYPE type, int id, int col)
{
    if (id == cache.key) return cache.result;
    CExcelTableMng* table = LoadedTable(type);
    if (!table) return -1;
    cache.key = id;
    cache.result = TableCellById(*table, id, col);
    return cache.result;
}
}  // namespace

int GetExcelTable10Value(int id)
{
    CExcelTableMng* table = LoadedTable(ETT_NPC);
    return table ? TableCellById(*table, id, 2) : -1;
}

int GetExcelTable10Column94(DWORD id)
{
    return GetExcelTextTableDataInt(ETT_NPC, id, 94, nullptr);
}

int CalcPrestigeLevel(int prestige)
{
    return EX_GetPrestigeLevel(prestige);
}

int GetRewardTaskField5(int taskId)
{
    return CachedTableCell(g_RewardTaskCache, ETT_REWARD_TASK, taskId, 5);
}

int GetExcelTable28Value(int taskId)
{
    return CachedTableCell(g_SortTaskCache, ETT_SORT_TASK, taskId, 2);
}

int GetTaskTypeByID(int taskId)
{
    if (CExcelTableMng* reward = LoadedTable(ETT_REWARD_TASK))
    {
        const int row = reward->FindLn(0, taskId);
        if (row >= 0)
        {
            int type = -1;
            reward->Get(row, 1, type, -1);
            return type;
        }
    }
    if (CExcelTableMng* sort = LoadedTable(ETT_SORT_TASK))
        if (sort->FindLn(0, taskId) >= 0) return 15;
    return 0;
}

DWORD GetTable18ColumnByKind(int kind, DWORD id)
{
    switch (kind)
    {
        case 0:
        case 2:
        case 5:
            return GetExcelTextTableDataDWORD(ETT_EXPRESSION_ICON, id, 4, nullptr);
        case 1:
        case 3:
        case 4:
            return GetExcelTextTableDataDWORD(ETT_EXPRESSION_ICON, id, 3, nullptr);
        default:
            return 0xFFFFFFFFu;
    }
}

uint32_t* GetOnlineTimeNoticeCell()
{
    static uint32_t s_onlineTime = 0;
    return &s_onlineTime;
}

void ResetTableLookupCaches()
{
    g_RewardTaskCache = {};
    g_SortTaskCache = {};
}
