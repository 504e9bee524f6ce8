// Item values: NPC prices and repair costs over a small item table, effect values by kind
// with rounding and hero stars, the score curves, stack piece counts, client wear and son
// levels. Every expected value is worked by hand.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "formula_para_guard.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/functions/KVFunc_ScoreArithmetic.h"
#include "rules/items/checks/KVCheckFunc_ItemValue.h"
#include "testing/base/table_load.h"

namespace
{
constexpr int kItemValueCols = 93;

// An item row: ID, price, stack size and the property slots (identifier, value) by slot.
std::string ItemRow(int id, const std::string& price, int stack, const std::map<int, std::pair<int, int>>& slots = {})
{
    std::map<int, std::string> cells = {{1, std::to_string(id)}, {31, price}, {32, std::to_string(stack)}};
    for (const auto& [slot, pv] : slots)
    {
        cells[72 + 2 * slot] = std::to_string(pv.first);
        if (pv.second != 0) cells[73 + 2 * slot] = std::to_string(pv.second);  // 0: left empty
    }
    return kvtest::TableRow(kItemValueCols, cells);
}

class ItemMoneyTest : public testing::Test
{
protected:
    ItemMoneyTest()
    {
        gFormulaParaSet.CalcItemPrice_C1 = 0.1f;
        gFormulaParaSet.CalcItemPrice_NPCSell = 1.0f;
        gFormulaParaSet.CalcItemPrice_NPCBuy = 0.5f;
        gFormulaParaSet.CalcItemPrice_Mend = 0.5f;
    }

    kvtest::FormulaParaGuard m_guard;
    kvtest::ScopedTableLoad<CItemAttribTable> m_items{
        g_ItemTable, ItemRow(440001, "100", 1) + ItemRow(440002, "100", 10) + ItemRow(440003, "10", 2) +
                         ItemRow(440004, "100", 1, {{0, {40, 10}}, {1, {41, 0}}, {2, {-1, 5}}}) +
                         ItemRow(440005, "1", 1, {{0, {40, 10}}}) + ItemRow(440006, "-5", 0) +
                         ItemRow(440007, "3e38", 1) + ItemRow(460001, "10", 20) + ItemRow(460002, "0", 20)};
};

TEST_F(ItemMoneyTest, PricesRepairsAndBareValues)
{
    const struct
    {
        const char* name;
        DWORD id;
        DWORD flags;
        int count, wear, wearMax, fullStackWear;
        float rate;
        int type;
        int money;
    } cases[] = {
        // v = 100, buy = 100.5, unit = 50, sell = 50.
        {"npc sells", 440001, 0, 1, 0, 0, -1, 1.0f, 0, 100},
        {"npc buys", 440001, 0, 1, 0, 0, -1, 1.0f, 1, 50},
        {"bare value", 440001, 0, 1, 0, 0, -1, 1.0f, 3, 100},
        {"rate scales the sale only", 440001, 0, 1, 0, 0, -1, 2.0f, 0, 200},
        {"rate 0 reads 0.001", 440001, 0, 1, 0, 0, -1, 0.0f, 0, 50},
        {"count below 1 reads 1", 440001, 0, -4, 0, 0, -1, 1.0f, 1, 50},
        // Repair: (1 - 250 / 1000) x 0.5 x 100 x 2 + 0.5 = 75.5.
        {"repair", 440001, 0, 1, 250, 1000, -1, 2.0f, 2, 75},
        {"repair of a full item", 440001, 0, 1, 1000, 1000, -1, 1.0f, 2, 1},
        {"repair without a maximum", 440001, 0, 1, 10, 0, -1, 1.0f, 2, 1},
        {"repair with negative wear", 440001, 0, 1, -50, 100, -1, 1.0f, 2, 50},
        // Wear-counted stack of 10: ratio 0.5, unit trunc(25.5) = 25, sell 10 x 25 / 10.
        {"half-worn stack", 440002, 0, 3, 100, 0, 200, 1.0f, 1, 25},
        {"half-worn stack sold", 440002, 0, 3, 100, 0, 200, 1.0f, 0, 100},
        // Count 3, stack 2: unit 5, sell 7.5.
        {"pieces of a stack", 440003, 0, 3, 0, 0, -1, 1.0f, 1, 7},
        // n = 1 (slot 0 only): v = 0.9 x 100.
        {"present slots lower the value", 440004, 0, 1, 0, 0, -1, 1.0f, 3, 90},
        // Slot 1 is marked but has no value: it adds nothing.
        {"marked slot without a value", 440004, 0x00020000, 1, 0, 0, -1, 1.0f, 3, 90},
        // Slot 2 (no property, value 5) marked: S = 0.1 / 5; v = (0.9 + 20000) x 100.
        {"marked slot without a property", 440004, 0x00040000, 1, 0, 0, -1, 1.0f, 3, 2000090},
        // S = 0.1 / 10: v = 0.9 + 10000.
        {"marked present slot", 440005, 0x00010000, 1, 0, 0, -1, 1.0f, 3, 10000},
        {"marks above bit 23 ignored", 440005, 0x01000000, 1, 0, 0, -1, 1.0f, 3, 1},
        {"negative price reads 0", 440006, 0, 1, 0, 0, -1, 1.0f, 0, 1},
        {"huge price", 440007, 0, 1, 0, 0, -1, 1.0f, 3, 1},
        {"huge rate", 440001, 0, 1, 0, 0, -1, FLT_MAX, 0, 1},
        // Item-table type 7: trunc(count x price / stack + 0.5), no rate, no minimum.
        {"type 7, three pieces", 460001, 0, 3, 0, 0, -1, 5.0f, 0, 2},
        {"type 7, one piece", 460001, 0, 1, 0, 0, -1, 1.0f, 1, 1},
        {"type 7, free", 460002, 0, 1, 0, 0, -1, 1.0f, 0, 0},
        {"type 7 repair takes the general rule", 460002, 0, 1, 0, 0, -1, 1.0f, 2, 1},
        {"no ID", 0xFFFFFFFFu, 0, 1, 0, 0, -1, 1.0f, 0, 1},
        {"no row", 440099, 0, 1, 0, 0, -1, 1.0f, 0, 1},
        {"no table", 950000, 0, 1, 0, 0, -1, 1.0f, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KVD_CalcItemMoney(c.id, c.flags, c.count, c.wear, c.wearMax, c.fullStackWear, c.rate, c.type),
                  c.money)
            << c.name;
}

TEST(ItemValue, EffectValueByKindRoundingAndHeroStars)
{
    const struct
    {
        const char* name;
        int kind, n;
        signed char seed;
        float base, growth;
        int prop, slot, sub;
        unsigned char stars;
        float value;
    } cases[] = {
        {"kind 1", 1, 10, 127, 3.0f, 2.0f, 44, 0, 0, 0, 33.0f},
        {"kind 2 rounds up", 2, 1, 0, 2.5f, 0.0f, 40, 0, 0, 0, 3.0f},
        {"kind 2 rounds away from zero", 2, -1, 0, 2.5f, 0.0f, 40, 0, 0, 0, -3.0f},
        {"kind 2 on a fractional property", 2, 1, 0, 2.5f, 0.0f, 72, 0, 0, 0, 2.5f},
        {"kind 0 never rounds", 0, 1, 0, 2.5f, 0.0f, 40, 0, 0, 0, 2.5f},
        {"kind -1 is n", -1, 7, 100, 2.5f, 9.0f, 44, 0, 0, 0, 7.0f},
        // (0.1 + 1) x 1 x -127 / 127 + 0.5 = -0.6.
        {"kind 3 rounds", 3, 2, -127, 0.25f, 1.0f, 111, 0, 0, 0, -1.0f},
        {"kind 1 does not", 1, 2, -127, 0.25f, 1.0f, 111, 0, 0, 0, -0.6f},
        {"unknown kind", 5, 2, 10, 0.25f, 1.0f, 44, 0, 0, 0, 0.0f},
        // 2.25 x 20 + 1.5 x 5 = 52.5.
        {"25 stars", 2, 1, 0, 2.5f, 0.0f, 72, 16, 90, 25, 55.0f},
        {"bonus after rounding", 2, 1, 0, 2.5f, 0.0f, 40, 16, 90, 1, 5.25f},
        {"slot code 20 is slot type 5", 2, 1, 0, 2.5f, 0.0f, 72, 20, 121, 10, 2.55f},
        {"slot code 21 takes none", 2, 1, 0, 2.5f, 0.0f, 72, 21, 90, 25, 2.5f},
        {"slot code 15 takes none", 2, 1, 0, 2.5f, 0.0f, 72, 15, 90, 25, 2.5f},
        {"31 stars take none", 2, 1, 0, 2.5f, 0.0f, 72, 16, 90, 31, 2.5f},
        {"no stars", 2, 1, 0, 2.5f, 0.0f, 72, 16, 90, 0, 2.5f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CalculateEffectValue(c.kind, c.n, c.seed, c.base, c.growth, c.prop, c.slot, c.sub, c.stars, 0),
                        c.value)
            << c.name;
    for (int prop : {40, 41, 42, 43, 60, 61, 62, 78, 110, 111}) EXPECT_EQ(IsIntegerEffectProp(prop), 1) << prop;
    for (int prop : {39, 44, 59, 63, 77, 79, 109, 112, -1}) EXPECT_EQ(IsIntegerEffectProp(prop), 0) << prop;
}

TEST(ItemValue, HeroStarIncrements)
{
    const struct
    {
        int type, sub, stars;
        double bonus;
    } cases[] = {
        {1, 90, 20, 45.0}, {2, 90, 25, 52.5}, {1, 72, 30, 24.0},  {3, 42, 21, 420.0},   {3, 72, 5, 0.0},
        {4, 81, 30, 45.0}, {4, 60, 22, 22.0}, {5, 134, 10, -1.0}, {5, 127, 21, -0.041}, {1, 186, 1, 0.08},
        {1, 90, 31, 0.0},  {0, 90, 5, 0.0},   {6, 90, 5, 0.0},    {1, 0, 5, 0.0},       {1, 200, 5, 0.0},
        {1, 91, 5, 0.0},   {5, 199, 5, 0.0},  {3, 181, 25, 1.8},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(SynthHeroStar(c.type, c.sub, c.stars), c.bonus, 1e-9) << c.type << "/" << c.sub;
}

TEST(ItemValue, EffectValueThroughTheScoreCurves)
{
    kvtest::FormulaParaGuard guard;
    gFormulaParaSet.KV_Score_Housecral_Sqrt = {1.0f, 5.0f};             // sqrt(n - 5)
    gFormulaParaSet.KV_Score_Housecral_Pow = {1.0f, 4.0f, 0.0f, 3.0f};  // sqrt(n - 4) below the primary, 0 from it
    gFormulaParaSet.KV_Score_Housecral_Atan = {0.25f, 4.0f};            // atan(n / 4) x 4
    const int savedPrimary = sFormulaParamenter_Score_Primary;
    sFormulaParamenter_Score_Primary = 30;
    const struct
    {
        const char* name;
        int kind, prop, score;
        float value;
    } cases[] = {
        {"square root", 2, 44, 30, 4.0f + 5.0f},
        {"square root, kind -1", -1, 51, 21, 4.0f + 4.0f},
        {"pow below the primary", 2, 48, 29, 4.0f + 5.0f},
        {"pow from the primary", 2, 52, 30, 4.0f},
        {"arc tangent", 0, 92, 4, 4.0f + std::numbers::pi_v<float>},
        {"unknown property", 2, 53, 30, 0.0f},
        {"integral property is not curved", 2, 40, 30, 0.0f},
        {"unknown kind", 4, 44, 30, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CalculateEffectValueEx(c.kind, c.kind == -1 ? 4 : 1, 0, 4.0f, 0.0f, c.prop, c.score), c.value)
            << c.name;
    EXPECT_TRUE(std::isnan(KV_Score_ArithmeticChose(1.0f, 2, 45)));  // below C2: not a number
    sFormulaParamenter_Score_Primary = savedPrimary;
}

TEST(ItemValue, StackPiecesWearAndSonLevels)
{
    const struct
    {
        int wear, full, count, pieces;
    } contain[] = {
        {1, 100, 10, 1},  {0, 100, 10, 0},    {50, -1, 10, 10}, {-5, -1, 10, 10}, {50, 100, 1, 1}, {50, 100, 10, 5},
        {51, 100, 10, 6}, {100, 100, 10, 10}, {50, 0, 3, 3},    {1, 0, 2, 2},     {0, 0, 3, 0},    {50, 0, 1, 1},
    };
    for (const auto& c : contain)
        EXPECT_EQ(EX_GetItemContainNum(c.wear, c.full, c.count), c.pieces) << c.wear << "," << c.full << "," << c.count;

    const std::pair<int, int> wear[] = {{1, 1}, {100, 1}, {101, 2}, {0, 0}, {-1, 0}, {-200, -1}, {INT32_MAX, 21474837}};
    for (auto [in, out] : wear) EXPECT_EQ(GetClientWear(in), out) << in;

    const std::pair<int, int> son[] = {{5, 3}, {4, 2}, {3, 1}, {1, 1}, {0, 0}, {6, 0}, {8, 0}, {-1, 0}};
    for (auto [marks, level] : son) EXPECT_EQ(GetItemSonLevel(marks), level) << marks;
    const std::pair<DWORD, int> flags[] = {
        {0x003F0000u, 0}, {0x001F0000u, 3}, {0x000F0000u, 2}, {0x00800000u, 1}, {0x0000FFFFu, 0}, {0xFF010000u, 1},
    };
    for (auto [f, level] : flags) EXPECT_EQ(GetItemSonLevelByFlag(f), level) << std::hex << f;
}
}  // namespace
