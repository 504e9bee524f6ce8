#include "base/records/RewardTaskRecords.h"

#include <bit>

#include "base/math/TruncToInt.h"

namespace
{
// Added before the cut toward zero: a value halfway (or just under) goes up.
constexpr float kRoundUp = 0.5001f;
static_assert(std::bit_cast<uint32_t>(kRoundUp) == 0x3F00068E);

// (level x growth + 1) x base + 0.5001, in double as the original's extended precision.
int ScaleByLevel(int level, float growth, int32_t base)
{
    const double value = (static_cast<double>(level) * growth + 1.0) * base + kRoundUp;
    return TruncToInt32(value);
}
}  // namespace

int SRewardTaskTableData::GetLevelUpMonsterNum(int monster, int level) const
{
    const int32_t base = Monster[monster].nNum;
    return nLevelUp != 0 ? ScaleByLevel(level, fMonsterNumGrowth, base) : base;
}

int SRewardTaskTableData::GetLevelUpNeedTime(int level) const
{
    return (nNeedTime >= 0 && nLevelUp != 0) ? ScaleByLevel(level, fNeedTimeGrowth, nNeedTime) : nNeedTime;
}

int SRewardTaskTableData::GetLevelUpExpPrize(int level) const
{
    return (nExpPrize >= 0 && nLevelUp != 0) ? ScaleByLevel(level, fExpPrizeGrowth, nExpPrize) : nExpPrize;
}

int SRewardTaskTableData::GetLevelUpMoneyPrize(int level) const
{
    return (nMoneyPrize >= 0 && nLevelUp != 0) ? ScaleByLevel(level, fMoneyPrizeGrowth, nMoneyPrize) : nMoneyPrize;
}
