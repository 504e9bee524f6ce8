#pragma once
// Sort tasks and prestige levels: the rows of the sort-task, sort-task prize and
// prestige-level tables as the table lookups copy them out, and the server's update of a
// player's running sort task. Packed memory images of 32-bit cells.

#include <cstddef>
#include <cstdint>

#include "base/records/RewardTaskRecords.h"

#pragma pack(push, 1)

struct SSTOCSortTaskUpdate
{
    int32_t nTaskID = -1;
    int32_t nValue1 = 0;
    int32_t nValue2 = 0;
    int32_t nValue3 = 0;
    int32_t nValue4 = -1;
    uint32_t dwBeginDate = 0;  // PackTaskDate
    uint32_t dwEndDate = 0;

    void Reset() { *this = SSTOCSortTaskUpdate(); }
    void SetBeginTime(uint16_t year, uint8_t month, uint8_t day) { dwBeginDate = PackTaskDate(year, month, day); }
    void SetBeginTime(uint32_t date) { dwBeginDate = date; }
    void SetEndTime(uint16_t year, uint8_t month, uint8_t day) { dwEndDate = PackTaskDate(year, month, day); }
    void SetEndTime(uint32_t date) { dwEndDate = date; }
    uint32_t GetEndTime() const { return dwEndDate; }
};

struct SSortTaskTableData
{
    static constexpr int CELL_COUNT = 16;
    int32_t nCell[CELL_COUNT] = {-1, -1, -1, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0};

    void Clear() { *this = SSortTaskTableData(); }
};

struct SSortTaskPrizeTableData
{
    static constexpr int CELL_COUNT = 7;
    int32_t nCell[CELL_COUNT] = {};

    void Clear() { *this = SSortTaskPrizeTableData(); }
};

struct SPrestigeLevelTableData
{
    static constexpr int CELL_COUNT = 6;
    int32_t nCell[CELL_COUNT] = {0, 0, -1, -1, -1, -1};

    void Clear() { *this = SPrestigeLevelTableData(); }
};

#pragma pack(pop)

static_assert(sizeof(SSTOCSortTaskUpdate) == 28);
static_assert(offsetof(SSTOCSortTaskUpdate, dwBeginDate) == 20 && offsetof(SSTOCSortTaskUpdate, dwEndDate) == 24);
static_assert(sizeof(SSortTaskTableData) == 64);
static_assert(sizeof(SSortTaskPrizeTableData) == 28);
static_assert(sizeof(SPrestigeLevelTableData) == 24);
