// The weighted trait pick of a finished mine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "rules/data/schemas/TaskTables.h"
#include "rules/front/hirelings/MineTraitPick.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/table_load.h"
#include "testing/rules/rand_seed.h"

namespace
{
using kvtest::ScopedTableLoad;
using kvtest::TableRow;

// A trait row: key, then pairs {value 100 + k, weight}.
std::string TraitRow(int key, const int (&weights)[8])
{
    std::map<int, std::string> cells{{0, std::to_string(key)}};
    for (int k = 0; k < 8; ++k)
    {
        cells[2 * k + 1] = std::to_string(100 + k);
        cells[2 * k + 2] = std::to_string(weights[k]);
    }
    return TableRow(17, cells);
}

// Seeds the generator so that the next two draws make the point of a total of 100.
void SeedPoint(int point)
{
    // point = trunc(100 x R / 2^30) with R = high << 15: high = ceil(point x 2^15 / 100).
    const int high = (point * 32768 + 99) / 100;
    kvtest::SeedNextRand(high);
}
}  // namespace

TEST(MineTraitPick, FillsRunningThresholdsAndDrawsByPoint)
{
    ScopedTableLoad traits(g_MineTraitTable, TraitRow(7, {10, 0, 30, 0, 0, 0, 0, 60}));
    SMineTraitPick pick;
    ASSERT_EQ(LoadMineTraitPick(pick, 7), 7);
    EXPECT_EQ(pick.nTotal, 100);
    const int thresholds[8] = {10, 10, 40, 40, 40, 40, 40, 100};
    for (int k = 0; k < 8; ++k)
    {
        EXPECT_EQ(pick.Pair[k].nThreshold, thresholds[k]) << k;
        EXPECT_EQ(pick.Pair[k].nValue, 100 + k) << k;
    }

    const struct
    {
        int point;
        int value;
    } cases[] = {{0, 100}, {9, 100}, {10, 102}, {39, 102}, {40, 107}, {99, 107}};
    for (const auto& c : cases)
    {
        SeedPoint(c.point);
        EXPECT_EQ(DrawMineTrait(pick), c.value) << c.point;
    }
}

TEST(MineTraitPick, TakesTwoDrawsTheFirstShifted)
{
    ScopedTableLoad traits(g_MineTraitTable, TraitRow(7, {10, 0, 30, 0, 0, 0, 0, 60}));
    SMineTraitPick pick;
    ASSERT_EQ(LoadMineTraitPick(pick, 7), 7);
    // High draw 3276 alone gives a point of 9; the low draw pushes R over 10 x 2^30 / 100.
    kvtest::SeedNextRand(3276);
    const int high = msvc_rand();
    const int low = msvc_rand();
    const int after = msvc_rand();
    const int point = static_cast<int>(100.0 * ((high << 15) | low) / 1073741824.0);
    kvtest::SeedNextRand(3276);
    EXPECT_EQ(DrawMineTrait(pick), point < 10 ? 100 : 102);
    EXPECT_EQ(msvc_rand(), after);  // exactly two draws were taken
}

TEST(MineTraitPick, UnfilledAndEmptyRowsGiveMinusOne)
{
    ScopedTableLoad traits(g_MineTraitTable, TraitRow(7, {0, 0, 0, 0, 0, 0, 0, 0}));
    kvtest::ErrorLogCapture capture;

    SMineTraitPick missing;
    EXPECT_LT(LoadMineTraitPick(missing, 8), 0);
    EXPECT_EQ(missing.nKey, -1);
    EXPECT_EQ(DrawMineTrait(missing), -1);
    EXPECT_TRUE(capture.Texts().empty());

    SMineTraitPick empty;
    ASSERT_EQ(LoadMineTraitPick(empty, 7), 7);
    EXPECT_EQ(DrawMineTrait(empty), -1);
    const auto texts = capture.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_THAT(texts[0], testing::HasSubstr("试图取得矿点(7)特征表的情况下，发现总的概率基数(0)不大于0"));
    EXPECT_THAT(texts[1], testing::HasSubstr("随即投掷点(0)大于矿点概然基数(0)"));
}
