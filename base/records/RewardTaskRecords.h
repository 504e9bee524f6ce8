#pragma once
// Reward tasks (bounty tasks taken for a time): one row of the reward-task table as the
// table lookup copies it out, with the values a task gets at a given task level, and the
// server's update of a player's running reward task. Packed memory images of 32-bit cells.

#include <cstddef>
#include <cstdint>

// Packs a date cell: (year << 16) | (month << 8) | day.
constexpr uint32_t PackTaskDate(uint16_t year, uint8_t month, uint8_t day)
{
    return (static_cast<uint32_t>(year) << 16) | (static_cast<uint32_t>(month) << 8) | day;
}

#pragma pack(push, 1)

struct SRewardTaskMonster
{
    int32_t nID = -1;
    int32_t nValue = 0;
    int32_t nNum = 0;  // count at level 0
};

struct SRewardTaskTableData
{
    static constexpr int MONSTER_COUNT = 4;
    static constexpr int ITEM_PRIZE_COUNT = 4;

    int32_t nTaskID = -1;
    int32_t nValue1 = 0;
    int32_t nLevelUp = 0;             // non-zero: the level-scaled values apply
    float fMonsterNumGrowth = -1.0f;  // per level
    float fNeedTimeGrowth = -1.0f;    // per level
    int32_t nValue5 = -1;
    int32_t nValue6 = -1;
    int32_t nValue7 = 0;
    int32_t nNeedTime = -1;  // negative: no time limit
    int32_t nValue9 = -1;
    SRewardTaskMonster Monster[MONSTER_COUNT] = {};
    float fExpPrizeGrowth = -1.0f;    // per level
    int32_t nExpPrize = -1;           // 0 or less: none
    int32_t nPrestigePrize = -1;      // 0 or less: none
    float fMoneyPrizeGrowth = -1.0f;  // per level
    int32_t nMoneyPrize = -1;         // 0 or less: none
    int32_t nItemPrize[ITEM_PRIZE_COUNT] = {-1, -1, -1, -1};
    int32_t nQuitDeductPrestige = -1;  // taken when the task is given up; 0 or less: none
    int32_t nValue32 = -1;
    int32_t nValue33 = -1;
    int32_t nItemDemand = -1;  // the item the task asks for

    void Clear() { *this = SRewardTaskTableData(); }

    bool IsHaveExpPrize() const { return nExpPrize > 0; }
    bool IsHaveMoneyPrize() const { return nMoneyPrize > 0; }
    bool IsHaveItemPrize0() const { return nItemPrize[0] != -1; }
    bool IsHaveItemPrize1() const { return nItemPrize[1] != -1; }
    bool IsHaveItemPrize2() const { return nItemPrize[2] != -1; }
    bool IsHaveItemPrize3() const { return nItemPrize[3] != -1; }
    // The level, or 0 when the task does not scale.
    int GetLevel(int level) const { return nLevelUp != 0 ? level : 0; }
    int GetQuitDeductPrestige() const { return nQuitDeductPrestige > 0 ? nQuitDeductPrestige : 0; }
    bool IsQuitDeductPrestige() const { return nQuitDeductPrestige > 0; }
    int GetPrestigePrize() const { return nPrestigePrize > 0 ? nPrestigePrize : 0; }
    bool IsPrestigePrize() const { return nPrestigePrize > 0; }
    uint32_t GetItemDemand() const { return static_cast<uint32_t>(nItemDemand); }

    // Values at task level `level`: (level x growth + 1) x base, rounded half up.
    int GetLevelUpMonster0Num(int level) const { return GetLevelUpMonsterNum(0, level); }
    int GetLevelUpMonster1Num(int level) const { return GetLevelUpMonsterNum(1, level); }
    int GetLevelUpMonster2Num(int level) const { return GetLevelUpMonsterNum(2, level); }
    int GetLevelUpMonster3Num(int level) const { return GetLevelUpMonsterNum(3, level); }
    // The next three keep a negative base as it is.
    int GetLevelUpNeedTime(int level) const;
    int GetLevelUpExpPrize(int level) const;
    int GetLevelUpMoneyPrize(int level) const;

private:
    int GetLevelUpMonsterNum(int monster, int level) const;
};

// A player's running reward task, sent by the server.
struct SSTOCRewardTaskUpdate
{
    int32_t nTaskID = -1;
    int32_t nValue1 = 0;
    int32_t nValue2 = 0;
    int32_t nValue3 = -1;
    int32_t nValue4 = 0;
    int32_t nValue5 = 0;
    int32_t nValue6 = 0;
    int32_t nValue7 = 0;
    int32_t nValue8 = 0;
    int32_t nValue9 = 0;
    int32_t nValue10 = -1;
    uint32_t dwBeginDate = 0;  // PackTaskDate
    uint32_t dwEndDate = 0;
    int32_t nValue13 = 0;

    void Reset() { *this = SSTOCRewardTaskUpdate(); }
    void SetBeginTime(uint16_t year, uint8_t month, uint8_t day) { dwBeginDate = PackTaskDate(year, month, day); }
    void SetBeginTime(uint32_t date) { dwBeginDate = date; }
    uint32_t GetBeginTime() const { return dwBeginDate; }
    void SetEndTime(uint16_t year, uint8_t month, uint8_t day) { dwEndDate = PackTaskDate(year, month, day); }
    void SetEndTime(uint32_t date) { dwEndDate = date; }
    uint32_t GetEndTime() const { return dwEndDate; }
};

#pragma pack(pop)

static_assert(sizeof(SRewardTaskMonster) == 12);
static_assert(sizeof(SRewardTaskTableData) == 140);
static_assert(offsetof(SRewardTaskTableData, fMonsterNumGrowth) == 12 &&
              offsetof(SRewardTaskTableData, fNeedTimeGrowth) == 16 &&
              offsetof(SRewardTaskTableData, nNeedTime) == 32 && offsetof(SRewardTaskTableData, Monster) == 40 &&
              offsetof(SRewardTaskTableData, fExpPrizeGrowth) == 88 &&
              offsetof(SRewardTaskTableData, nExpPrize) == 92 &&
              offsetof(SRewardTaskTableData, fMoneyPrizeGrowth) == 100 &&
              offsetof(SRewardTaskTableData, nMoneyPrize) == 104 && offsetof(SRewardTaskTableData, nItemPrize) == 108 &&
              offsetof(SRewardTaskTableData, nQuitDeductPrestige) == 124 &&
              offsetof(SRewardTaskTableData, nItemDemand) == 136);
static_assert(sizeof(SSTOCRewardTaskUpdate) == 56);
static_assert(offsetof(SSTOCRewardTaskUpdate, dwBeginDate) == 44 && offsetof(SSTOCRewardTaskUpdate, dwEndDate) == 48);
