#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "base/records/RewardTaskRecords.h"
#include "base/records/SortTaskRecords.h"
#include "testing/bytes.h"

namespace
{
kvtest::Bytes Ints(std::initializer_list<int32_t> values)
{
    kvtest::Bytes b;
    for (int32_t v : values) b.i32(v);
    return b;
}
}  // namespace

TEST(RewardTaskRecords, RowDefaultsAndCellOrder)
{
    SRewardTaskTableData row;
    kvtest::Bytes want;
    want.i32(-1).i32(0).i32(0).f32(-1.0f).f32(-1.0f).i32(-1).i32(-1).i32(0).i32(-1).i32(-1);
    for (int m = 0; m < 4; ++m) want.i32(-1).i32(0).i32(0);
    want.f32(-1.0f).i32(-1).i32(-1).f32(-1.0f).i32(-1);
    for (int k = 27; k <= 34; ++k) want.i32(-1);
    EXPECT_EQ(kvtest::HexOf(row), kvtest::Hex(want.vec()));

    // Cell k holds k (the float cells k + 0.5) when set through the named fields.
    row.nTaskID = 0;
    row.nValue1 = 1;
    row.nLevelUp = 2;
    row.fMonsterNumGrowth = 3.5f;
    row.fNeedTimeGrowth = 4.5f;
    row.nValue5 = 5;
    row.nValue6 = 6;
    row.nValue7 = 7;
    row.nNeedTime = 8;
    row.nValue9 = 9;
    for (int m = 0; m < 4; ++m)
    {
        row.Monster[m].nID = 10 + 3 * m;
        row.Monster[m].nValue = 11 + 3 * m;
        row.Monster[m].nNum = 12 + 3 * m;
    }
    row.fExpPrizeGrowth = 22.5f;
    row.nExpPrize = 23;
    row.nPrestigePrize = 24;
    row.fMoneyPrizeGrowth = 25.5f;
    row.nMoneyPrize = 26;
    for (int k = 0; k < 4; ++k) row.nItemPrize[k] = 27 + k;
    row.nQuitDeductPrestige = 31;
    row.nValue32 = 32;
    row.nValue33 = 33;
    row.nItemDemand = 34;
    kvtest::Bytes cells;
    for (int k = 0; k < 35; ++k)
    {
        if (k == 3 || k == 4 || k == 22 || k == 25)
            cells.f32(static_cast<float>(k) + 0.5f);
        else
            cells.i32(k);
    }
    EXPECT_EQ(kvtest::HexOf(row), kvtest::Hex(cells.vec()));

    SRewardTaskTableData copy;
    copy = row;
    EXPECT_EQ(std::memcmp(&copy, &row, sizeof(row)), 0);
    copy.Clear();
    EXPECT_EQ(kvtest::HexOf(copy), kvtest::Hex(want.vec()));
}

TEST(RewardTaskRecords, PrizePredicates)
{
    SRewardTaskTableData row;
    EXPECT_FALSE(row.IsHaveExpPrize());
    EXPECT_FALSE(row.IsHaveMoneyPrize());
    EXPECT_FALSE(row.IsHaveItemPrize0());
    EXPECT_FALSE(row.IsHaveItemPrize3());
    EXPECT_EQ(row.GetItemDemand(), 0xFFFFFFFFu);
    EXPECT_EQ(row.GetLevel(9), 0);

    row.nExpPrize = 0;
    row.nMoneyPrize = 1;
    row.nItemPrize[0] = 0;
    row.nItemPrize[1] = -2;
    row.nItemPrize[2] = 5;
    row.nLevelUp = 3;
    EXPECT_FALSE(row.IsHaveExpPrize());
    EXPECT_TRUE(row.IsHaveMoneyPrize());
    EXPECT_TRUE(row.IsHaveItemPrize0());
    EXPECT_TRUE(row.IsHaveItemPrize1());
    EXPECT_TRUE(row.IsHaveItemPrize2());
    EXPECT_FALSE(row.IsHaveItemPrize3());
    EXPECT_EQ(row.GetLevel(9), 9);

    struct
    {
        int32_t cell;
        int get;
        bool is;
    } cases[] = {{-5, 0, false}, {0, 0, false}, {-1, 0, false}, {1, 1, true}, {70, 70, true}};
    for (const auto& c : cases)
    {
        row.nPrestigePrize = c.cell;
        row.nQuitDeductPrestige = c.cell;
        EXPECT_EQ(row.GetPrestigePrize(), c.get) << c.cell;
        EXPECT_EQ(row.IsPrestigePrize(), c.is) << c.cell;
        EXPECT_EQ(row.GetQuitDeductPrestige(), c.get) << c.cell;
        EXPECT_EQ(row.IsQuitDeductPrestige(), c.is) << c.cell;
    }
}

TEST(RewardTaskRecords, LevelScaledValues)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct
    {
        int32_t levelUp;
        float growth;
        int32_t base;
        int level;
        int want;      // monster count
        int wantKept;  // time, experience and money, which keep a negative base
    } cases[] = {
        {1, 0.1f, 10, 5, 15, 15},
        {1, 0.1f, 10, 0, 10, 10},
        {0, 0.1f, 10, 5, 10, 10},  // not scaled
        {1, 0.5f, 1, 1, 2, 2},     // 1.5 goes up
        {1, 0.4999f, 1, 1, 2, 2},  // just under halfway goes up too
        {1, 0.4997f, 1, 1, 1, 1},
        {1, 0.7f, 12345, 1, 20986, 20986},  // 20986.49985 in double (float would give 20987)
        {1, 0.1f, 12345, 3, 16049, 16049},  // 16048.50006 in double (float would give 16048)
        {1, 0.1f, 0, 7, 0, 0},
        {1, 0.1f, -10, 5, -14, -10},  // -15 + 0.5001 cut toward zero
        {1, -1.0f, 10, 3, -19, -19},
        {1, nan, 10, 1, INT32_MIN, INT32_MIN},  // no int form
        {1, 1e30f, 10, 1, INT32_MIN, INT32_MIN},
    };
    for (const auto& c : cases)
    {
        SRewardTaskTableData row;
        row.nLevelUp = c.levelUp;
        row.fMonsterNumGrowth = row.fNeedTimeGrowth = row.fExpPrizeGrowth = row.fMoneyPrizeGrowth = c.growth;
        for (auto& m : row.Monster) m.nNum = c.base;
        row.nNeedTime = row.nExpPrize = row.nMoneyPrize = c.base;
        SCOPED_TRACE(::testing::Message() << c.growth << " " << c.base << " level " << c.level);
        EXPECT_EQ(row.GetLevelUpMonster0Num(c.level), c.want);
        EXPECT_EQ(row.GetLevelUpMonster1Num(c.level), c.want);
        EXPECT_EQ(row.GetLevelUpMonster2Num(c.level), c.want);
        EXPECT_EQ(row.GetLevelUpMonster3Num(c.level), c.want);
        EXPECT_EQ(row.GetLevelUpNeedTime(c.level), c.wantKept);
        EXPECT_EQ(row.GetLevelUpExpPrize(c.level), c.wantKept);
        EXPECT_EQ(row.GetLevelUpMoneyPrize(c.level), c.wantKept);
    }

    // Each value scales by its own growth cell and its own base.
    SRewardTaskTableData row;
    row.nLevelUp = 1;
    row.fMonsterNumGrowth = 0.5f;
    row.fNeedTimeGrowth = 1.0f;
    row.fExpPrizeGrowth = 2.0f;
    row.fMoneyPrizeGrowth = 3.0f;
    row.Monster[0].nNum = 2;
    row.Monster[1].nNum = 4;
    row.Monster[2].nNum = 6;
    row.Monster[3].nNum = 8;
    row.nNeedTime = 100;
    row.nExpPrize = 10;
    row.nMoneyPrize = 1;
    EXPECT_EQ(row.GetLevelUpMonster0Num(2), 4);
    EXPECT_EQ(row.GetLevelUpMonster1Num(2), 8);
    EXPECT_EQ(row.GetLevelUpMonster2Num(2), 12);
    EXPECT_EQ(row.GetLevelUpMonster3Num(2), 16);
    EXPECT_EQ(row.GetLevelUpNeedTime(2), 300);
    EXPECT_EQ(row.GetLevelUpExpPrize(2), 50);
    EXPECT_EQ(row.GetLevelUpMoneyPrize(2), 7);
}

TEST(RewardTaskRecords, UpdateDefaultsAndDates)
{
    SSTOCRewardTaskUpdate update;
    const kvtest::Bytes defaults = Ints({-1, 0, 0, -1, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0});
    EXPECT_EQ(kvtest::HexOf(update), kvtest::Hex(defaults.vec()));

    update.nTaskID = 77;
    update.SetBeginTime(2008, 8, 8);
    update.SetEndTime(0x07D90C1Fu);
    EXPECT_EQ(update.GetBeginTime(), 0x07D80808u);
    EXPECT_EQ(update.GetEndTime(), 0x07D90C1Fu);
    EXPECT_EQ(kvtest::HexOf(update),
              kvtest::Hex(Ints({77, 0, 0, -1, 0, 0, 0, 0, 0, 0, -1, 0x07D80808, 0x07D90C1F, 0}).vec()));
    update.SetEndTime(65535, 255, 255);
    EXPECT_EQ(update.GetEndTime(), 0xFFFFFFFFu);
    update.SetBeginTime(0x07D80101u);
    EXPECT_EQ(update.GetBeginTime(), 0x07D80101u);

    SSTOCRewardTaskUpdate copy;
    copy = update;
    EXPECT_EQ(kvtest::HexOf(copy), kvtest::HexOf(update));
    update.Reset();
    EXPECT_EQ(kvtest::HexOf(update), kvtest::Hex(defaults.vec()));
}

TEST(SortTaskRecords, DefaultsDatesAndClear)
{
    SSTOCSortTaskUpdate update;
    const kvtest::Bytes defaults = Ints({-1, 0, 0, 0, -1, 0, 0});
    EXPECT_EQ(kvtest::HexOf(update), kvtest::Hex(defaults.vec()));
    update.nValue2 = 4;
    update.SetBeginTime(2008, 8, 8);
    update.SetEndTime(2009, 1, 31);
    EXPECT_EQ(update.GetEndTime(), 0x07D9011Fu);
    EXPECT_EQ(kvtest::HexOf(update), kvtest::Hex(Ints({-1, 0, 4, 0, -1, 0x07D80808, 0x07D9011F}).vec()));
    update.SetBeginTime(5u);
    update.SetEndTime(6u);
    EXPECT_EQ(kvtest::HexOf(update), kvtest::Hex(Ints({-1, 0, 4, 0, -1, 5, 6}).vec()));
    update.Reset();
    EXPECT_EQ(kvtest::HexOf(update), kvtest::Hex(defaults.vec()));

    SSortTaskTableData sort;
    const kvtest::Bytes sortDefaults = Ints({-1, -1, -1, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(kvtest::HexOf(sort), kvtest::Hex(sortDefaults.vec()));
    sort.nCell[15] = 9;
    SSortTaskTableData sortCopy;
    sortCopy = sort;
    EXPECT_EQ(sortCopy.nCell[15], 9);
    sortCopy.Clear();
    EXPECT_EQ(kvtest::HexOf(sortCopy), kvtest::Hex(sortDefaults.vec()));

    SSortTaskPrizeTableData prize;
    EXPECT_EQ(kvtest::HexOf(prize), kvtest::Hex(Ints({0, 0, 0, 0, 0, 0, 0}).vec()));
    prize.nCell[6] = -3;
    prize.Clear();
    EXPECT_EQ(kvtest::HexOf(prize), kvtest::Hex(Ints({0, 0, 0, 0, 0, 0, 0}).vec()));

    SPrestigeLevelTableData prestige;
    const kvtest::Bytes prestigeDefaults = Ints({0, 0, -1, -1, -1, -1});
    EXPECT_EQ(kvtest::HexOf(prestige), kvtest::Hex(prestigeDefaults.vec()));
    prestige.nCell[0] = 12;
    prestige.Clear();
    EXPECT_EQ(kvtest::HexOf(prestige), kvtest::Hex(prestigeDefaults.vec()));
}
