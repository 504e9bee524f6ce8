#include "rules/data/TableRowLookups.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/math/TruncToInt.h"
#include "base/records/RewardTaskRecords.h"
#include "base/records/SortTaskRecords.h"
#include "rules/data/schemas/CharacterTables.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/data/schemas/TaskTables.h"
#include "rules/records/RuleHelpers.h"
#include "win32/clock.h"
#include "win32/crt.h"

namespace
{
// How each cell of a row record is read: i int (default -1), f float (0), u DWORD (-1).
constexpr std::string_view kRewardTaskCells = "iiiffiiiiiiiiiiiiiiiiifiifiiiiiiiii";
constexpr std::string_view kSortTaskCells = "iiiiiiiiiffffffi";
constexpr std::string_view kSortTaskPrizeCells = "iffffff";
constexpr std::string_view kPrestigeLevelCells = "iiuuuu";
static_assert(kRewardTaskCells.size() * 4 == sizeof(SRewardTaskTableData));
static_assert(kSortTaskCells.size() * 4 == sizeof(SSortTaskTableData));
static_assert(kSortTaskPrizeCells.size() * 4 == sizeof(SSortTaskPrizeTableData));
static_assert(kPrestigeLevelCells.size() * 4 == sizeof(SPrestigeLevelTableData));

// Copies the row keyed `key` in column 0 into the record, cell k from column k.
template <class R>
int CopyRow(CFSDExcelTable& table, int key, std::string_view cells, R& record)
{
    const int row = table.FindLn(0, key);
    if (row < 0) return 0;
    auto* out = reinterpret_cast<unsigned char*>(&record);
    for (size_t k = 0; k < cells.size(); ++k)
    {
        const int col = static_cast<int>(k);
        unsigned char bytes[4];
        if (cells[k] == 'f')
        {
            float v = 0.0f;
            table.GetFloatValue(row, col, v, 0.0f);
            std::memcpy(bytes, &v, 4);
        }
        else if (cells[k] == 'u')
        {
            DWORD v = 0xFFFFFFFFu;
            table.GetDWORDValue(row, col, v, 0xFFFFFFFFu);
            std::memcpy(bytes, &v, 4);
        }
        else
        {
            int v = -1;
            table.GetIntValue(row, col, v, -1);
            std::memcpy(bytes, &v, 4);
        }
        std::memcpy(out + 4 * k, bytes, 4);
    }
    return 1;
}

// Column 1 of the row keyed `id` in column 0 of a flexible table.
const char* TextOfRow(CFlexiExcelTable& table, DWORD id)
{
    if (id == 0xFFFFFFFFu) return nullptr;
    const int row = table.FindLn(0, static_cast<int>(id));
    return row >= 0 ? table.GetString(row, 1) : nullptr;
}
}  // namespace

int GetRewardTaskDataByID(DWORD id, SRewardTaskTableData& data)
{
    if (id == 0xFFFFFFFFu) return 0;
    return CopyRow(g_RewardTaskTable, static_cast<int>(id), kRewardTaskCells, data);
}

int GetSortTaskDataByID(DWORD id, SSortTaskTableData& data)
{
    if (id == 0xFFFFFFFFu) return 0;
    return CopyRow(g_SortTaskTable, static_cast<int>(id), kSortTaskCells, data);
}

int GetSortTaskPrizeDataByID(int id, SSortTaskPrizeTableData& data)
{
    if (id < 0) return 0;
    return CopyRow(g_SortTaskPrizeTable, id, kSortTaskPrizeCells, data);
}

int GetPrestigeLevelDataByLevel(int level, SPrestigeLevelTableData& data)
{
    if (level < 0) return 0;
    return CopyRow(g_PrestigeLevelTable, level, kPrestigeLevelCells, data);
}

int GetEffectByGroupID(int group, int slot, int& effectID, int& value)
{
    if (group == -1 || slot < 0 || slot > 7) return 0;
    const int row = g_EffectGroupTable.FindLn(0, group);
    if (row < 0) return 0;
    g_EffectGroupTable.GetIntValue(row, 1 + 2 * slot, effectID, -1);
    g_EffectGroupTable.GetIntValue(row, 2 + 2 * slot, value, -1);
    return 1;
}

int GetEffectByGroupIDEx(int group, int col, int& effectID, int& value)
{
    msvc_srand(static_cast<unsigned>(plat::Time()));
    if (group == -1 || col < 0 || col > 89) return 0;
    const int row = g_EffectGroupExTable.FindLn(0, group);
    if (row < 0) return 0;
    g_EffectGroupExTable.GetIntValue(row, col, effectID, -1);
    float lower = 0.0f;
    float upper = 0.0f;
    g_EffectGroupExTable.GetFloatValue(row, col + 1, lower, 0.0f);
    g_EffectGroupExTable.GetFloatValue(row, col + 2, upper, 0.0f);
    msvc_rand();
    value = RandomInRange(TruncToInt32(lower), TruncToInt32(upper));
    return 1;
}

const char* GetSummonIndexByExcelID(DWORD excelID)
{
    return TextOfRow(g_SummonIndexTable, excelID);
}

const char* GetHousecarlSymbolSystemByNpcID(DWORD npcID)
{
    return TextOfRow(g_HousecarlSymbolSystem, npcID);
}
