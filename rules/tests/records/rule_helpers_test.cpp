#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "base/math/TruncToInt.h"
#include "base/time/GameClock.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/records/RuleHelpers.h"
#include "testing/rules/rand_seed.h"
#include "win32/clock.h"

namespace
{
TEST(TruncToInt32, TruncatesOrGivesIntMin)
{
    struct Case
    {
        double in;
        int32_t out;
    };
    for (const Case& c :
         {Case{2.9, 2}, Case{-2.9, -2}, Case{0.0, 0}, Case{2147483647.9, INT32_MAX}, Case{-2147483648.9, INT32_MIN},
          Case{2147483648.0, INT32_MIN}, Case{-2147483649.0, INT32_MIN}, Case{1e300, INT32_MIN},
          Case{std::nan(""), INT32_MIN}, Case{INFINITY, INT32_MIN}, Case{-INFINITY, INT32_MIN}})
        EXPECT_EQ(TruncToInt32(c.in), c.out) << c.in;
}

TEST(TruncToInt64, TruncatesOrGivesInt64Min)
{
    struct Case
    {
        double in;
        int64_t out;
    };
    for (const Case& c :
         {Case{2.9, 2}, Case{-2.9, -2}, Case{4294967296.5, 4294967296}, Case{-9223372036854775808.0, INT64_MIN},
          Case{9223372036854774784.0, 9223372036854774784}, Case{9223372036854775808.0, INT64_MIN},
          Case{-1e300, INT64_MIN}, Case{std::nan(""), INT64_MIN}, Case{INFINITY, INT64_MIN}})
        EXPECT_EQ(TruncToInt64(c.in), c.out) << c.in;
}

TEST(RuleHelpers, RandomInRange)
{
    struct Case
    {
        int lo, hi, r, out;
    };
    for (const Case& c :
         {Case{0, 9, 32767, 0}, Case{0, 9, 32766, 9}, Case{0, 9, 0, 0}, Case{0, 9, 3277, 1}, Case{1, 5, 16383, 3},
          Case{5, 1, 16383, 3}, Case{5, 1, 32767, 1}, Case{3, 3, 32766, 3}, Case{3, 3, 32767, 3}, Case{-5, 5, 32766, 5},
          Case{INT_MIN, INT_MAX, 32767, INT_MIN}, Case{INT_MIN, INT_MAX, 32766, 2147352571}})
    {
        kvtest::SeedNextRand(c.r);
        EXPECT_EQ(RandomInRange(c.lo, c.hi), c.out) << c.lo << ".." << c.hi << " r=" << c.r;
    }
}

TEST(RuleHelpers, RandomFloatInRangeKeepsTheBoundsOrder)
{
    struct Case
    {
        float lo, hi;
        int r;
        float out;
    };
    for (const Case& c : {Case{2, 1, 0, 2.0f}, Case{2, 1, 32767, 1.0f}, Case{1, 2, 32767, 2.0f}, Case{0, 10, 0, 0.0f}})
    {
        kvtest::SeedNextRand(c.r);
        EXPECT_FLOAT_EQ(RandomFloatInRange(c.lo, c.hi), c.out);
    }
    for (int r : {1, 16383, 32766})
    {
        kvtest::SeedNextRand(r);
        const float v = RandomFloatInRange(2, 1);
        EXPECT_GE(v, 1.0f);
        EXPECT_LE(v, 2.0f);
    }
}

TEST(RuleHelpers, DiceProbability)
{
    EXPECT_EQ(KV_RAND_SCALE, 3.05185094e-5f);
    // No draw at the ends: the seeded value is still the next one.
    for (float p : {0.0f, -1.0f, 1.0f, 2.0f})
    {
        kvtest::SeedNextRand(1234);
        EXPECT_EQ(DiceProbability(p), p >= 1.0f ? 1 : 0);
        EXPECT_EQ(msvc_rand(), 1234);
    }
    struct Case
    {
        int r, out;
    };
    for (const Case& c : {Case{0, 1}, Case{16383, 1}, Case{16384, 0}, Case{32767, 0}})
    {
        kvtest::SeedNextRand(c.r);
        EXPECT_EQ(DiceProbability(0.5f), c.out) << c.r;
    }
}

TEST(RuleHelpers, RoundingGoesAwayFromZero)
{
    struct Case
    {
        double x;
        int out;
    };
    for (const Case& c : {Case{2.5, 3}, Case{-2.5, -3}, Case{-0.4, 0}, Case{-0.5, -1}, Case{0.49, 0},
                          Case{1e10, INT32_MIN}, Case{std::nan(""), INT32_MIN}})
    {
        EXPECT_EQ(RoundToInt(c.x), c.out) << c.x;
        EXPECT_EQ(RoundFloatToInt(static_cast<float>(c.x)), c.out) << c.x;
    }
}

TEST(RuleHelpers, KindAndIDTests)
{
    CKVPlayer player;
    CKVPerson person;
    CKVObject skill;
    skill.SetType(109);
    EXPECT_EQ(IsPlayerObject(nullptr), 0);
    EXPECT_EQ(IsPlayerObject(&player), 1);
    EXPECT_EQ(IsPlayerObject(&person), 0);
    EXPECT_EQ(IsNewSkillObject(nullptr), 0);
    EXPECT_EQ(IsNewSkillObject(&skill), 1);
    EXPECT_EQ(IsNewSkillObject(&player), 0);

    struct Case
    {
        int id, out;
    };
    for (const Case& c : {Case{0, 1}, Case{1048319, 1}, Case{1048320, 0}, Case{-1, 0}, Case{-2, 0}, Case{INT_MAX, 0}})
        EXPECT_EQ(IsValidObjectID(c.id), c.out) << c.id;
}

TEST(RuleHelpers, ItemCellSize)
{
    struct Case
    {
        int code, w, h;
    };
    for (const Case& c : {Case{-1, 0, 0}, Case{0, 1, 1}, Case{1, 1, 2}, Case{2, 1, 3}, Case{3, 1, 4}, Case{4, 2, 1},
                          Case{5, 2, 2}, Case{6, 2, 3}, Case{7, 2, 4}, Case{8, 1, 1}, Case{99, 1, 1}, Case{-2, 1, 1}})
        EXPECT_EQ(GetItemCellSize(c.code), std::make_pair(c.w, c.h)) << c.code;
}

TEST(RuleHelpers, PanelSizes)
{
    struct Case
    {
        int panel, w, h;
    };
    for (const Case& c :
         {Case{0, 1, 1},   Case{1, 10, 6}, Case{3, 17, 1}, Case{4, 22, 1}, Case{9, 12, 12},  Case{11, 6, 6},
          Case{13, 9, 1},  Case{14, 8, 8}, Case{24, 2, 4}, Case{26, 3, 1}, Case{33, 12, 12}, Case{34, 18, 2},
          Case{37, 23, 2}, Case{39, 5, 2}, Case{40, 3, 3}, Case{46, 3, 3}, Case{47, 4, 6},   Case{48, 1, 2},
          Case{50, 1, 2},  Case{51, 2, 1}, Case{52, 0, 0}, Case{-1, 0, 0}})
    {
        EXPECT_EQ(GetUIPanelWidth(c.panel), c.w) << c.panel;
        EXPECT_EQ(GetUIPanelHeight(c.panel), c.h) << c.panel;
    }
}

TEST(RuleHelpers, LogicFrequencyPeriodClampsTheClass)
{
    const float expected[] = {0.5f, 1, 3, 10, 30, 60, 300, 1800, 3600};
    for (int c = 0; c < 9; ++c) EXPECT_EQ(GetLogicFrequencyPeriod(c), expected[c]);
    EXPECT_EQ(GetLogicFrequencyPeriod(-3), 0.5f);
    EXPECT_EQ(GetLogicFrequencyPeriod(12), 3600.0f);
}

SMineCycleRow RuleHelpersRow(std::initializer_list<std::pair<int, int>> phases)
{
    SMineCycleRow row;
    int i = 0;
    for (auto [lo, hi] : phases)
    {
        row.nMin[i] = lo;
        row.nMax[i] = hi;
        ++i;
    }
    return row;
}

TEST(MineCycle, RandomInRangeOf)
{
    CKVPerson person;
    person.SetMineCycleRow(RuleHelpersRow({{30, 30}, {10, 15}, {0, 0}, {7, 8}}));
    kvtest::SeedNextRand(32767);
    EXPECT_EQ(person.RandomInRangeOf(0), 0);
    kvtest::SeedNextRand(32767);
    EXPECT_EQ(person.RandomInRangeOf(1), 10 + 32767 % 5);
    kvtest::SeedNextRand(5);
    EXPECT_EQ(person.RandomInRangeOf(1), 10);
    EXPECT_EQ(person.RandomInRangeOf(3), 7);
    EXPECT_EQ(person.RandomInRangeOf(4), 0);
    EXPECT_EQ(person.RandomInRangeOf(-1), 0);
}

TEST(MineCycle, RollTimedItemValues)
{
    constexpr int64_t now = 1'600'000'000;
    plat::TestClock clock;
    clock.SetTime(now);
    struct Case
    {
        SMineCycleRow row;
        int phase;
        int64_t stamp;
        int64_t result;
        int phaseAfter;
    };
    const Case cases[] = {
        // Every draw 40: three draws reach stamp + 120; the last one counts twice.
        {RuleHelpersRow({{40, 41}, {40, 41}, {40, 41}, {40, 41}}), 0, now - 100, now - 100 + 160, 3},
        // A stamp not in the past draws nothing and gives the stored time.
        {RuleHelpersRow({{40, 41}, {40, 41}, {40, 41}, {40, 41}}), 2, now, now, 2},
        {RuleHelpersRow({{40, 41}, {40, 41}, {40, 41}, {40, 41}}), 2, now + 30, now + 30, 2},
        // Draws of 0 do not end the walk while another phase adds time.
        {RuleHelpersRow({{0, 0}, {0, 0}, {0, 0}, {50, 51}}), 0, now - 100, now + 50, 3},
        // Nothing ever adds time: one full cycle, then stop.
        {RuleHelpersRow({{30, 30}, {30, 30}, {30, 30}, {30, 30}}), 1, now - 100, now - 100, 1},
    };
    for (const Case& c : cases)
    {
        CKVPerson person;
        person.SetMineCycleRow(c.row);
        int phase = c.phase;
        int64_t stamp = c.stamp;
        EXPECT_EQ(person.RollTimedItemValues(phase, stamp), c.result) << c.stamp - now;
        EXPECT_EQ(phase, c.phaseAfter);
        EXPECT_EQ(stamp, now);
    }
}
}  // namespace

TEST(RuleHelpers, ClockAppTimeComesFromTheGameClockOrIsZero)
{
    ASSERT_EQ(CGameClock::GetClock(), nullptr);
    EXPECT_EQ(GetClockAppTime(), 0.0f);
    plat::TestClock clock;
    {
        CGameClock gameClock;
        gameClock.StartAppClock(1);
        clock.Advance(1500);
        gameClock.Run();
        EXPECT_FLOAT_EQ(GetClockAppTime(), gameClock.GetAppTime());
        EXPECT_GT(GetClockAppTime(), 1.4f);
    }
    EXPECT_EQ(GetClockAppTime(), 0.0f);
}
