// The compound's material rules: ranges, colour grades and conversions, clear-goods
// decoding, which clear goods fit an item, and the odds rolls under placed draws.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "rules/front/KVCore.h"
#include "rules/items/KVItem.h"
#include "rules/items/checks/KVCheckFunc_CompoundMaterial.h"
#include "testing/rules/rand_seed.h"
#include "testing/rules/type_tables.h"
#include "win32/crt.h"

namespace
{
TEST(CompoundMaterial, RangePredicatesMatchTheirBounds)
{
    struct SCase
    {
        const char* name;
        std::function<int(int)> f;
        int id;
        int expected;
    };
    const auto u = [](int (*f)(DWORD)) { return [f](int id) { return f(static_cast<DWORD>(id)); }; };
    const SCase cases[] = {
        {"hallmark", u(IsHallmarkItem), 423123, 0},
        {"hallmark", u(IsHallmarkItem), 423136, 1},
        {"hallmark", u(IsHallmarkItem), 423223, 1},
        {"ming", u(IsMingStuff), 423110, 1},
        {"ming", u(IsMingStuff), 423111, 0},
        {"jiang", u(IsJiangStuff), 423111, 1},
        {"flag", u(IsSusTycoonFlagItem), 423181, 1},
        {"gem", u(IsCompoundItem443441Or443512), 443512, 1},
        {"gem", u(IsCompoundItem443441Or443512), 443442, 0},
        {"286", IsCompoundItem423286, 423286, 1},
        {"287", IsCompoundItem423287, 423286, 0},
        {"check", IsHaveHeroStarCheck, 423216, 1},
        {"check", IsHaveHeroStarCheck, 423124, 0},
        {"clear", IsHaveClearGoods, 420031, 1},
        {"clear", IsHaveClearGoods, 420100, 1},
        {"clear", IsHaveClearGoods, 420101, 0},
        {"new clear", IsHaveNewClearGoods, 423485, 1},
        {"new clear", IsHaveNewClearGoods, 423480, 0},
        {"scroll clear", IsHaveClearGoodsForScroll, 423426, 1},
        {"scroll clear", IsHaveClearGoodsForScroll, 423436, 0},
        {"hcl", IsHclEquid, 440700, 1},
        {"hcl", IsHclEquid, 442545, 0},
        {"hero", IsHeroStarEquip, 54005, 1},
        {"hero", IsHeroStarEquip, 54014, 0},
        {"hero", IsHeroStarEquip, 283184, 0},
        {"hero", IsHeroStarEquip, 333151, 1},
        {"sb", IsHeroSBStarEquip, 54007, 0},
        {"sb", IsHeroSBStarEquip, 120125, 1},
        {"sb", IsHeroSBStarEquip, 313166, 0},
    };
    for (const SCase& c : cases) EXPECT_EQ(c.f(c.id), c.expected) << c.name << " " << c.id;
}

TEST(CompoundMaterial, SingleFlagRules)
{
    int single = 7;
    EXPECT_EQ(IsSusTycoonCom(423140, single), 1);
    EXPECT_EQ(single, 7);
    EXPECT_EQ(IsSusTycoonCom(423179, single), 1);
    EXPECT_EQ(single, 1);
    single = 7;
    EXPECT_EQ(IsSusTycoonCom(423100, single), 0);
    EXPECT_EQ(single, 0);

    single = 7;
    EXPECT_EQ(CheckCompoundMaterialId(54007, single), 0);
    EXPECT_EQ(single, 7);
    EXPECT_EQ(CheckCompoundMaterialId(274023, single), 1);
    EXPECT_EQ(single, 1);
}

TEST(CompoundMaterial, ColourGradesAndConversions)
{
    struct SColour
    {
        int id;
        int hero;
        int sb;
    };
    for (const SColour& c :
         {SColour{120109, 2, -1}, SColour{214009, -1, -1}, SColour{283133, 0, -1}, SColour{283140, 1, -1},
          SColour{293146, -1, 2}, SColour{305149, -1, 1}, SColour{283188, -1, 0}, SColour{305125, 2, -1}})
    {
        EXPECT_EQ(IsEquidColor(c.id), c.hero) << c.id;
        EXPECT_EQ(IsSBEquidColor(c.id), c.sb) << c.id;
    }

    EXPECT_EQ(GetYellowEquidId(283138, 0), 283134u);
    EXPECT_EQ(GetYellowEquidId(283182, 0), 283181u);
    EXPECT_EQ(GetYellowEquidId(283138, 1), 283137u);
    EXPECT_EQ(GetYellowEquidId(305170, 0), 305169u);

    struct SWhite
    {
        int id;
        int colour;
        int single;
        unsigned long white;
    };
    for (const SWhite& c : {SWhite{283138, 1, 0, 283122}, SWhite{283182, 1, 0, 283178}, SWhite{283181, 0, 0, 283178},
                            SWhite{283141, 2, 0, 0}, SWhite{283138, 1, 1, 283134}, SWhite{283135, 0, 1, 283132},
                            SWhite{283134, 0, 0, 283122}, SWhite{313171, 0, 0, 313167}})
        EXPECT_EQ(ReturnColorsToWhite(c.id, c.colour, c.single), c.white) << c.id << " " << c.colour;

    struct SGrade
    {
        unsigned long id;
        unsigned long grade;
    };
    for (const SGrade& c : {SGrade{54008, 1}, SGrade{120110, 1}, SGrade{54011, 2}, SGrade{214009, 4}, SGrade{154019, 3},
                            SGrade{274020, 2}, SGrade{274021, 0}, SGrade{120111, 0}})
        EXPECT_EQ(IsHeroSBWEquip(c.id), c.grade) << c.id;
}

TEST(CompoundMaterial, ClearGoodsDecodeToPositionAndOdds)
{
    struct SCase
    {
        int (*decode)(int, EqualEffectPos&, EqualEffectOdds&);
        int id;
        int result;
        int pos;
        int odds;
    };
    const SCase cases[] = {
        {PropEffectId, 420038, 1, 1, 1},
        {PropEffectId, 420100, 1, 6, 4},
        {PropEffectId, 420045, 1, 2, 2},
        {PropEffectId, 420030, 0, -5, -5},
        {PropEffectId, 420101, 0, -5, -5},
        {PropEffectNewId, 423483, 1, 8, 2},
        {PropEffectNewId, 423470, 1, 6, 4},
        {PropEffectNewId, 423372, 0, -5, -5},
        {PropEffectIdForScroll, 423433, 1, 2, 0},
        {PropEffectIdForScroll, 423426, 1, 1, 0},
        {PropEffectIdForScroll, 423436, 0, -5, -5},
    };
    for (const SCase& c : cases)
    {
        auto pos = static_cast<EqualEffectPos>(-5);
        auto odds = static_cast<EqualEffectOdds>(-5);
        EXPECT_EQ(c.decode(c.id, pos, odds), c.result) << c.id;
        EXPECT_EQ(pos, c.pos) << c.id;
        EXPECT_EQ(odds, c.odds) << c.id;
    }

    struct SFms
    {
        int id;
        int kind;
        int result;
        int pos;
    };
    for (const SFms& c : {SFms{423472, 2, 1, 7}, SFms{423472, 10, 1, 7}, SFms{423472, 4, 0, -5}, SFms{423472, 5, 5, -5},
                          SFms{423478, 0, 1, 7}, SFms{423481, 0, 0, -5}})
    {
        auto pos = static_cast<EqualEffectPos>(-5);
        auto odds = static_cast<EqualEffectOdds>(-5);
        EXPECT_EQ(PropEffectIdForFMS(c.id, pos, odds, c.kind), c.result) << c.id << " " << c.kind;
        EXPECT_EQ(pos, c.pos);
        EXPECT_EQ(odds, -5);
    }
}

class CompoundEqualIdTest : public testing::Test
{
protected:
    CompoundEqualIdTest() { CORE_Init(); }

    std::unique_ptr<CKVItem> Target(int excelID, int attr7, int groupedPos)
    {
        auto item = std::make_unique<CKVItem>();
        item->SetInt(3, excelID);
        item->SetInt(7, attr7);
        for (int p = 0; p < 8; ++p) item->SetInt(80 + 2 * p, p == groupedPos ? 500 : -1);
        return item;
    }

    kvtest::TypeTablesGuard m_types;
};

TEST_F(CompoundEqualIdTest, ChoosesItsDecodingByTheTarget)
{
    struct SCase
    {
        int clear;
        int excelID;
        int attr7;
        int groupedPos;
        int attr98;
        int expected;
    };
    const SCase cases[] = {
        {423481, 10001, 6, 6, 0, 1},    // new clear, pos 8 asks position 6
        {423481, 10001, 6, 5, 0, 0},    //
        {423327, 10001, 6, 0, 0, 1},    // pos 5 asks position 0
        {423400, 10001, 6, 0, 0, 0},    // no decode
        {420056, 10001, 0, 0, 0, 1},    // pos 5 asks position 0
        {420061, 10001, 0, 5, 0, 1},    // pos 6 asks position 5
        {420061, 10001, 0, 6, 0, 0},    //
        {420040, 10001, 0, 1, 0, 1},    // pos 1 itself
        {423472, 431551, 0, -1, 2, 1},  // enchanting scroll of kind 2
        {423472, 431551, 0, -1, 4, 0},  // wrong kind
        {423472, 431551, 0, -1, 5, 0},  // unknown kind
    };
    for (const SCase& c : cases)
    {
        auto item = Target(c.excelID, c.attr7, c.groupedPos);
        item->SetInt(98, c.attr98);
        auto pos = EQUAL_EFFECT_POS_0;
        auto odds = EQUAL_EFFECT_ODDS_0;
        EXPECT_EQ(EqualId(c.clear, item.get(), pos, odds), c.expected) << c.clear << " " << c.groupedPos;
    }
    auto pos = EQUAL_EFFECT_POS_0;
    auto odds = EQUAL_EFFECT_ODDS_0;
    EXPECT_EQ(IsHaveGroupEffect(nullptr, pos), 0);
    EXPECT_EQ(EqualId(420031, nullptr, pos, odds), 0);
}

TEST(CompoundMaterial, OddsRollsDrawFirstAndFailOutsideTheGrades)
{
    struct SCase
    {
        int (*roll)(EqualEffectOdds);
        int grade;
        int r;
        int expected;
    };
    const SCase cases[] = {
        {GetClearEquidProp, 4, 100, 1},  {GetClearEquidProp, 0, 10, 1},   {GetClearEquidProp, 0, 11, 0},
        {GetClearFMSProp, 3, 45, 1},     {GetClearFMSProp, 3, 46, 0},     {GetClearEquidPropEx, 4, 75, 1},
        {GetClearEquidPropEx, 4, 76, 0}, {GetClearEquidPropEx, 2, 15, 1}, {GetClearEquidProp, 5, 1, 0},
        {GetClearEquidProp, -1, 1, 0},
    };
    for (const SCase& c : cases)
    {
        kvtest::SeedNextRand(kvtest::DrawFor(1, 100, c.r));
        EXPECT_EQ(c.roll(static_cast<EqualEffectOdds>(c.grade)), c.expected) << c.grade << " " << c.r;
    }

    struct SBeta
    {
        int grade;
        int r;
        int expected;
    };
    for (const SBeta& c : {SBeta{1, 25, 1}, SBeta{1, 26, 0}, SBeta{2, 2, 1}, SBeta{2, 3, 0}, SBeta{3, 10, 1},
                           SBeta{4, 88, 1}, SBeta{4, 89, 0}, SBeta{0, 1, 0}, SBeta{5, 1, 0}})
    {
        kvtest::SeedNextRand(kvtest::DrawFor(1, 100, c.r));
        EXPECT_EQ(SBWBeta(c.grade), c.expected) << c.grade << " " << c.r;
    }

    // Every roll consumes its draw, even for an unknown grade.
    kvtest::SeedNextRand(123);
    msvc_rand();
    const int second = msvc_rand();
    for (int (*roll)(EqualEffectOdds) : {GetClearEquidProp, GetClearFMSProp, GetClearEquidPropEx})
    {
        kvtest::SeedNextRand(123);
        roll(static_cast<EqualEffectOdds>(9));
        EXPECT_EQ(msvc_rand(), second);
    }
    kvtest::SeedNextRand(123);
    SBWBeta(5);
    EXPECT_EQ(msvc_rand(), second);
}
}  // namespace
