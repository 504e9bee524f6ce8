#pragma once
// The reward-task table row and the server's update of a running reward task: plain records
// of 32-bit cells, copied as memory images.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// The 35 cells of one reward-task table row, in column order; cells 3, 4, 22 and 25 are floats.
struct SRewardTaskTableData
{
    static constexpr int CELL_COUNT = 35;

    int32_t nTaskID;
    int32_t nValue1;
    int32_t nLevelUp;  // non-zero: the level-scaled values apply
    float fMonsterGrowth;
    float fTimeGrowth;
    int32_t nValue5;
    int32_t nValue6;
    int32_t nValue7;
    int32_t nTimeLimit;  // negative: none
    int32_t nValue9;
    int32_t nMonster[12];  // four monsters: ID, a value, count
    float fExpGrowth;
    int32_t nExpPrize;
    int32_t nPrestigePrize;
    float fMoneyGrowth;
    int32_t nMoneyPrize;
    int32_t nItemPrize[4];
    int32_t nQuitDeductPrestige;
    int32_t nValue32;
    int32_t nValue33;
    int32_t nItemDemand;

    SRewardTaskTableData() { Clear(); }
    void Clear()
    {
        nTaskID = -1;
        nValue1 = 0;
        nLevelUp = 0;
        fMonsterGrowth = fTimeGrowth = -1.0f;
        nValue5 = nValue6 = -1;
        nValue7 = 0;
        nTimeLimit = -1;
        nValue9 = -1;
        for (int k = 0; k < 4; ++k)
        {
            nMonster[3 * k] = -1;
            nMonster[3 * k + 1] = 0;
            nMonster[3 * k + 2] = 0;
        }
        fExpGrowth = -1.0f;
        nExpPrize = nPrestigePrize = -1;
        fMoneyGrowth = -1.0f;
        nMoneyPrize = -1;
        for (int k = 0; k < 4; ++k) nItemPrize[k] = -1;
        nQuitDeductPrestige = nValue32 = nValue33 = nItemDemand = -1;
    }
};

// The server's update of a running reward task, 14 cells.
struct SSTOCRewardTaskUpdate
{
    int32_t nTaskID;
    int32_t nCell1;
    int32_t nCell2;
    int32_t nCell3;
    int32_t nCell4to9[6];
    int32_t nCell10;
    uint32_t dwBeginTime;  // (year << 16) | (month << 8) | day
    uint32_t dwEndTime;
    int32_t nCell13;

    SSTOCRewardTaskUpdate() { Reset(); }
    void Reset()
    {
        nTaskID = -1;
        nCell1 = nCell2 = 0;
        nCell3 = -1;
        for (int i = 0; i < 6; ++i) nCell4to9[i] = 0;
        nCell10 = -1;
        dwBeginTime = dwEndTime = 0;
        nCell13 = 0;
    }
};
#pragma pack(pop)

static_assert(sizeof(SRewardTaskTableData) == 140);
static_assert(offsetof(SRewardTaskTableData, nMonster) == 40 && offsetof(SRewardTaskTableData, fExpGrowth) == 88 &&
              offsetof(SRewardTaskTableData, nItemPrize) == 108 && offsetof(SRewardTaskTableData, nItemDemand) == 136);
static_assert(sizeof(SSTOCRewardTaskUpdate) == 56);
static_assert(offsetof(SSTOCRewardTaskUpdate, dwBeginTime) == 44);
