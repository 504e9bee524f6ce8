// The compound outcome tables under placed draws: presets, bands, the rows of every table,
// the per-recipe table and which tables draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/items/checks/CompoundRecipeTable.h"
#include "rules/items/checks/KVCheckFunc_CompoundOutcome.h"
#include "testing/rules/rand_seed.h"
#include "testing/temp_dir.h"
#include "win32/crt.h"

namespace
{
enum class EOutcomeTable
{
    A,
    C,
    Kept14269,
    SetGem16084,
    Count,
    Banded11001,
    Groups11877,
    Lists12132,
    Fixed,
};

constexpr DWORD kOutcomeNone = 0xFFFFFFFFu;

struct SOutcome
{
    int ret = 0;
    std::vector<DWORD> results;  // the entries before the first -1
    int resultCount = 1;
    int removeType = 0;
    DWORD kept = kOutcomeNone;
    int createKind = 0;
    int success = 1;
};

SOutcome RunOutcome(EOutcomeTable table, int recipe, DWORD firstMaterial = 0)
{
    DWORD results[COMPOUND_OUTCOME_SLOTS];
    DWORD keep[COMPOUND_OUTCOME_SLOTS];
    for (int i = 0; i < COMPOUND_OUTCOME_SLOTS; ++i) results[i] = keep[i] = kOutcomeNone;
    SOutcome o;
    auto type = COMPOUND_LGC_REMOVE_ALL;
    switch (table)
    {
        case EOutcomeTable::A:
            o.ret = CompoundOutcomeA(recipe, results, o.resultCount, type, keep, o.createKind);
            break;
        case EOutcomeTable::C:
            o.ret = CompoundOutcomeC(recipe, results, o.resultCount, type, keep, o.createKind, o.success);
            break;
        case EOutcomeTable::Kept14269:
            o.ret = CompoundOutcome14269(recipe, results, o.resultCount, type, keep, o.createKind, o.success);
            break;
        case EOutcomeTable::SetGem16084:
            o.ret = CompoundOutcome16084(recipe, results, o.resultCount, type, keep, o.createKind, o.success);
            break;
        case EOutcomeTable::Count:
            o.ret = CompoundOutcomeE(recipe, results, o.resultCount, type, keep, o.createKind, o.success);
            break;
        case EOutcomeTable::Banded11001:
            o.ret = CompoundOutcome11001(recipe, results, o.resultCount, type, keep, o.createKind);
            break;
        case EOutcomeTable::Groups11877:
            o.ret = CompoundOutcome11877(recipe, results, o.resultCount, type, keep, o.createKind);
            break;
        case EOutcomeTable::Lists12132:
            o.ret = CompoundOutcome12132(recipe, results, o.resultCount, type, keep, o.createKind);
            break;
        case EOutcomeTable::Fixed:
            o.ret = CompoundOutcomeFixed(recipe, results, o.resultCount, type, keep, o.createKind, firstMaterial);
            break;
    }
    for (int i = 0; i < COMPOUND_OUTCOME_SLOTS && results[i] != kOutcomeNone; ++i) o.results.push_back(results[i]);
    o.removeType = type;
    o.kept = keep[0];
    EXPECT_EQ(keep[1], kOutcomeNone);
    return o;
}

struct SOutcomeCase
{
    EOutcomeTable table;
    int recipe;
    int r;     // the first draw over 1-100, 0 for none
    int r2;    // the second draw, 0 for none
    int r2lo;  // its range
    int r2hi;
    std::vector<DWORD> results;
    int resultCount;
    int removeType;
    DWORD kept;
    int createKind;
    int success;
};

void PlaceDraws(const SOutcomeCase& c)
{
    if (c.r2 != 0)
    {
        ASSERT_TRUE(kvtest::SeedNextDraws(1, 100, c.r, c.r2lo, c.r2hi, c.r2));
    }
    else if (c.r != 0)
    {
        kvtest::SeedNextRand(kvtest::DrawFor(1, 100, c.r));
    }
}

void CheckOutcomes(const std::vector<SOutcomeCase>& cases)
{
    for (const SOutcomeCase& c : cases)
    {
        PlaceDraws(c);
        const SOutcome o = RunOutcome(c.table, c.recipe);
        const std::string at =
            "recipe " + std::to_string(c.recipe) + " r " + std::to_string(c.r) + " r2 " + std::to_string(c.r2);
        EXPECT_EQ(o.ret, 1) << at;
        EXPECT_EQ(o.results, c.results) << at;
        EXPECT_EQ(o.resultCount, c.resultCount) << at;
        EXPECT_EQ(o.removeType, c.removeType) << at;
        EXPECT_EQ(o.kept, c.kept) << at;
        EXPECT_EQ(o.createKind, c.createKind) << at;
        EXPECT_EQ(o.success, c.success) << at;
    }
}

using OTab = EOutcomeTable;

TEST(CompoundOutcome, HeroStarLaddersBySeriesBandAndKind)
{
    CheckOutcomes({
        {OTab::A, 8739, 21, 0, 0, 0, {274008}, 1, 0, kOutcomeNone, 0, 1},
        {OTab::A, 8739, 20, 15, 1, 100, {274011}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::A, 8739, 20, 16, 1, 100, {274010}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::A, 8739, 1, 46, 1, 100, {274009}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::A, 8838, 21, 0, 0, 0, {214017}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::A, 8888, 20, 40, 1, 100, {154023}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::A, 8751, 1, 20, 1, 100, {274013}, 1, 0, kOutcomeNone, 2, 1},  // its own middle band
        {OTab::A, 8752, 1, 20, 1, 100, {154012}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::A, 8797, 100, 0, 0, 0, {54008}, 1, 0, kOutcomeNone, 0, 1},
        {OTab::A, 8891, 50, 0, 0, 0, {423288}, 1, 0, kOutcomeNone, 0, 1},
        {OTab::A, 8892, 1, 0, 0, 0, {423289}, 1, 0, kOutcomeNone, 0, 1},
        {OTab::A, 9569, 20, 4, 1, 100, {120114}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::A, 9569, 20, 6, 1, 100, {120115}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::A, 9566, 21, 0, 0, 0, {120110}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::A, 9580, 30, 100, 1, 100, {120120}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::A, 9600, 11, 0, 0, 0, {120118}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::A, 9603, 10, 1, 1, 100, {120125}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::A, 9000, 1, 0, 0, 0, {}, 1, 0, kOutcomeNone, 0, 1},
    });
}

TEST(CompoundOutcome, GemLaddersMarkFailuresAndCountTheirResults)
{
    CheckOutcomes({
        {OTab::C, 11750, 50, 0, 0, 0, {431401}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::C, 11759, 51, 0, 0, 0, {430504}, 1, 0, kOutcomeNone, 2, 0},
        {OTab::C, 11772, 20, 0, 0, 0, {431423}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::C, 11780, 51, 0, 0, 0, {430495, 430495}, 1, 0, kOutcomeNone, 2, 0},
        {OTab::C, 11781, 51, 0, 0, 0, {430496, 430496}, 2, 0, kOutcomeNone, 2, 0},
        {OTab::C, 11941, 51, 0, 0, 0, {430495, 430495}, 1, 0, kOutcomeNone, 2, 0},
        {OTab::C, 11876, 21, 0, 0, 0, {431453, 431453}, 2, 0, kOutcomeNone, 2, 0},
        {OTab::C, 12040, 21, 0, 0, 0, {431425, 431425}, 2, 0, kOutcomeNone, 2, 0},
        {OTab::C, 12046, 20, 0, 0, 0, {431531}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::C, 12102, 21, 0, 0, 0, {431646}, 1, 0, kOutcomeNone, 2, 0},
        {OTab::C, 12105, 21, 0, 0, 0, {431645, 431645}, 1, 0, kOutcomeNone, 2, 0},
        {OTab::C, 12131, 20, 0, 0, 0, {431659}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::C, 12094, 11, 0, 0, 0, {431533, 431533, 431539, 431539}, 1, 0, kOutcomeNone, 2, 0},
        {OTab::C, 12098, 10, 0, 0, 0, {431661}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::C, 11812, 31, 0, 0, 0, {443409}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::C, 12071, 1, 0, 0, 0, {431626}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::C, 12083, 20, 0, 0, 0, {423424, 423424}, 2, 0, kOutcomeNone, 2, 1},
        {OTab::C, 12092, 21, 0, 0, 0, {423425}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::C, 14973, 1, 9, 0, 9, {590143}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::C, 14994, 1, 0, 0, 0, {590097}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::C, 16256, 11, 0, 0, 0, {431533, 431539, 431642, 444027}, 1, 0, kOutcomeNone, 2, 0},
        {OTab::C, 16258, 6, 0, 0, 0, {431642, 431642, 431743}, 3, 0, kOutcomeNone, 2, 0},
        {OTab::C, 16385, 5, 0, 0, 0, {431763}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::C, 16286, 11, 0, 0, 0, {431531, 431659, 444041, 431660}, 1, 0, kOutcomeNone, 2, 0},
        {OTab::C, 16280, 1, 0, 0, 0, {444040}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::C, 12093, 1, 0, 0, 0, {}, 1, 0, kOutcomeNone, 2, 1},
    });
}

TEST(CompoundOutcome, KeptChainsAndSetGems)
{
    CheckOutcomes({
        {OTab::Kept14269, 14269, 90, 0, 0, 0, {431663}, 1, 1, kOutcomeNone, 2, 1},
        {OTab::Kept14269, 14269, 91, 0, 0, 0, {}, 1, 1, 431662, 2, 0},
        {OTab::Kept14269, 14326, 20, 0, 0, 0, {431690}, 1, 1, kOutcomeNone, 2, 1},
        {OTab::Kept14269, 14326, 21, 0, 0, 0, {}, 1, 1, 431689, 2, 1},
        {OTab::Kept14269, 14316, 21, 0, 0, 0, {}, 1, 1, 431689, 2, 0},
        {OTab::Kept14269, 14318, 100, 0, 0, 0, {443871}, 1, 1, kOutcomeNone, 2, 1},
        // The twin of 14318 in the second run gives the same top result.
        {OTab::Kept14269, 14328, 100, 0, 0, 0, {443871}, 1, 1, kOutcomeNone, 2, 1},
        {OTab::SetGem16084, 16084, 80, 7, 1, 7, {431737}, 1, 1, kOutcomeNone, 2, 1},
        {OTab::SetGem16084, 16084, 81, 0, 0, 0, {}, 1, 1, 443661, 3, 0},
        {OTab::SetGem16084, 16085, 61, 0, 0, 0, {}, 1, 1, 431707, 3, 0},
        {OTab::SetGem16084, 16086, 41, 0, 0, 0, {}, 1, 1, 431708, 2, 0},
        {OTab::SetGem16084, 16112, 15, 0, 0, 0, {431741}, 1, 1, kOutcomeNone, 2, 1},
        {OTab::SetGem16084, 16113, 81, 0, 0, 0, {}, 1, 1, 443661, 2, 1},
        {OTab::SetGem16084, 16114, 61, 0, 0, 0, {}, 1, 1, 431707, 2, 1},
        {OTab::SetGem16084, 16263, 1, 0, 0, 0, {7199949}, 1, 1, kOutcomeNone, 2, 1},
    });

    DWORD results[COMPOUND_OUTCOME_SLOTS];
    DWORD keep[COMPOUND_OUTCOME_SLOTS];
    int count = 5;
    int kind = 0;
    int success = 1;
    auto type = COMPOUND_LGC_REMOVE_ALL;
    EXPECT_EQ(CompoundOutcome14269(14268, results, count, type, keep, kind, success), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(type, COMPOUND_LGC_KEEP_LISTED);
}

TEST(CompoundOutcome, ListsGroupsCountsAndTheFirstMaterial)
{
    CheckOutcomes({
        {OTab::Banded11001, 11001, 5, 0, 0, 0, {120136}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::Banded11001, 11001, 6, 0, 0, 0, {120135}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::Banded11001, 11001, 46, 0, 0, 0, {120134}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::Banded11001, 11010, 45, 0, 0, 0, {283200}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::Banded11001, 11045, 1, 0, 0, 0, {72138}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::Banded11001, 11048, 100, 0, 0, 0, {120136}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::Banded11001, 11111, 1, 0, 0, 0, {293199}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::Banded11001, 11749, 1, 0, 0, 0, {305352}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::Banded11001, 11002, 1, 0, 0, 0, {}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::Groups11877, 11880, 0, 0, 0, 0, {443454, 443454}, 2, 0, kOutcomeNone, 2, 1},
        {OTab::Groups11877, 11881, 0, 0, 0, 0, {443456}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::Groups11877, 11910, 0, 0, 0, 0, {495001}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::Groups11877, 12013, 0, 0, 0, 0, {495043}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::Groups11877, 12022, 0, 0, 0, 0, {443537}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::Lists12132, 12132, 1, 0, 0, 0, {154666}, 1, 0, kOutcomeNone, 1, 1},
        {OTab::Lists12132, 12141, 1, 0, 0, 0, {154667}, 1, 0, kOutcomeNone, 1, 1},
        {OTab::Lists12132, 12186, 1, 0, 0, 0, {293380}, 1, 0, kOutcomeNone, 1, 1},
        {OTab::Lists12132, 12399, 1, 0, 0, 0, {}, 1, 1, 154666, 1, 1},
        {OTab::Lists12132, 12675, 1, 0, 0, 0, {}, 1, 1, 154667, 1, 1},
        {OTab::Lists12132, 12935, 1, 0, 0, 0, {}, 1, 1, 200656, 1, 1},
        {OTab::Lists12132, 13200, 50, 0, 0, 0, {443602}, 1, 1, kOutcomeNone, 1, 1},
        {OTab::Lists12132, 13200, 85, 0, 0, 0, {443603}, 1, 1, kOutcomeNone, 1, 1},
        {OTab::Lists12132, 13466, 86, 0, 0, 0, {443602, 443603}, 2, 1, kOutcomeNone, 1, 1},
        {OTab::Lists12132, 13467, 1, 0, 0, 0, {}, 1, 0, 154666, 1, 1},
        {OTab::Lists12132, 13743, 1, 0, 0, 0, {}, 1, 0, 154667, 1, 1},
        {OTab::Lists12132, 12150, 1, 0, 0, 0, {}, 1, 0, kOutcomeNone, 1, 1},
        {OTab::Lists12132, 15150, 1, 0, 0, 0, {}, 1, 0, kOutcomeNone, 1, 1},
        {OTab::Count, 15360, 1, 0, 0, 0, {}, 1, 0, kOutcomeNone, 1, 1},
        {OTab::Count, 15300, 1, 5, 3, 5, {443661, 443661, 443661, 443661, 443661}, 5, 0, kOutcomeNone, 1, 1},
    });

    kvtest::SeedNextDraws(1, 100, 1, 54, 62, 62);
    const SOutcome many = RunOutcome(OTab::Count, 15374);
    EXPECT_EQ(many.resultCount, 62);
    EXPECT_EQ(many.results, std::vector<DWORD>(62, 443661));

    const SOutcome fixed = RunOutcome(OTab::Fixed, 14001, 431000);
    EXPECT_EQ(fixed.results, std::vector<DWORD>{});
    EXPECT_EQ(fixed.kept, 431000u);
    EXPECT_EQ(fixed.removeType, 0);
    EXPECT_EQ(fixed.createKind, 1);
}

TEST(CompoundOutcome, OnlyTwoTablesDrawNothing)
{
    kvtest::SeedNextRand(4321);
    const int first = msvc_rand();
    for (OTab table : {OTab::Groups11877, OTab::Fixed})
    {
        kvtest::SeedNextRand(4321);
        RunOutcome(table, table == OTab::Fixed ? 14001 : 11877);
        EXPECT_EQ(msvc_rand(), first);
    }
    // The others draw r even for a recipe that does not use it.
    kvtest::SeedNextRand(4321);
    msvc_rand();
    const int second = msvc_rand();
    for (OTab table : {OTab::A, OTab::C, OTab::Banded11001, OTab::Lists12132})
    {
        kvtest::SeedNextRand(4321);
        RunOutcome(table, table == OTab::A             ? 8891
                          : table == OTab::C           ? 11810
                          : table == OTab::Banded11001 ? 11097
                                                       : 12132);
        EXPECT_EQ(msvc_rand(), second);
    }
}

TEST(CompoundOutcome, RecipeTableFillsWhatTheRulesLeaveOpen)
{
    kvtest::TempDir dir;
    const std::string path = dir.WriteFile("CompoundRecipe.txt",
                                           "recipe\tresult\tkept\n"
                                           "11002\t120137\t-1\n"
                                           "11001\t999999\t-1\n"
                                           "11200\t350010\t-1\n"
                                           "12150\t120700\t-1\n"
                                           "12936\t-1\t214636\n");
    CCompoundRecipeTable& table = CCompoundRecipeTable::Instance();
    EXPECT_EQ(table.Load(path.c_str()), 5);
    CheckOutcomes({
        {OTab::Banded11001, 11002, 1, 0, 0, 0, {120139}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::Banded11001, 11049, 50, 0, 0, 0, {120139}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::Banded11001, 11001, 46, 0, 0, 0, {120134}, 1, 0, kOutcomeNone, 2, 1},  // the stated row wins
        {OTab::Banded11001, 11200, 1, 0, 0, 0, {350010}, 1, 0, kOutcomeNone, 2, 1},
        {OTab::Lists12132, 12150, 1, 0, 0, 0, {120700}, 1, 0, kOutcomeNone, 1, 1},
        {OTab::Lists12132, 12417, 1, 0, 0, 0, {}, 1, 1, 120700, 1, 1},
        {OTab::Lists12132, 13485, 1, 0, 0, 0, {}, 1, 0, 120700, 1, 1},
        {OTab::Lists12132, 12936, 1, 0, 0, 0, {}, 1, 1, 214636, 1, 1},
    });
    EXPECT_EQ(table.Load(dir.File("missing.txt").c_str()), 0);
    EXPECT_EQ(table.GetResult(11002), kOutcomeNone);
    table.Clear();
}
}  // namespace
