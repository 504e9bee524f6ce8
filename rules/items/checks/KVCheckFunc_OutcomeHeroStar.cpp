// The hero-star ladders: a premium roll, then a second roll for the top, middle or low
// result, else the result of the last column.
#include <cstdint>

#include "rules/items/checks/CompoundOutcomeWriter.h"
#include "rules/records/RuleHelpers.h"

namespace
{
// One group of four recipes: the second roll's top and middle bands (low takes the rest),
// the offsets of the three results and of the last column with its creation kind.
struct SStarLadder
{
    uint8_t topHi;
    uint8_t midHi;
    uint8_t top;
    uint8_t mid;
    uint8_t low;
    uint8_t last;
    uint8_t lastKind;
};

constexpr int kStarFirstRecipe = 8739;
constexpr int kStarLastRecipe = 8890;
constexpr int kStarPremiumHi = 20;
// The four recipes of a group work on these series, in order.
constexpr DWORD kStarSeries[4] = {274000, 154000, 54000, 214000};

constexpr SStarLadder kStarLadders[] = {
    {15, 45, 11, 10, 9, 8, 0},   {25, 65, 11, 10, 9, 8, 0},   {2, 12, 14, 13, 12, 9, 2},   {5, 15, 14, 13, 12, 9, 2},
    {20, 50, 14, 13, 12, 10, 2}, {30, 70, 14, 13, 12, 10, 2}, {25, 70, 14, 13, 12, 11, 2}, {40, 90, 14, 13, 12, 11, 2},
    {2, 12, 17, 16, 15, 12, 2},  {5, 15, 17, 16, 15, 12, 2},  {20, 50, 17, 16, 15, 13, 2}, {30, 70, 17, 16, 15, 13, 2},
    {25, 70, 17, 16, 15, 14, 2}, {40, 90, 17, 16, 15, 14, 2}, {2, 12, 20, 19, 18, 8, 0},   {5, 15, 20, 19, 18, 8, 0},
    {20, 50, 20, 19, 18, 8, 0},  {30, 70, 20, 19, 18, 8, 0},  {25, 70, 20, 19, 18, 8, 0},  {40, 90, 20, 19, 18, 8, 0},
    {2, 12, 20, 19, 18, 15, 2},  {5, 15, 20, 19, 18, 15, 2},  {20, 50, 20, 19, 18, 16, 2}, {30, 70, 20, 19, 18, 16, 2},
    {25, 70, 20, 19, 18, 17, 2}, {40, 90, 20, 19, 18, 17, 2}, {2, 12, 23, 22, 21, 8, 0},   {5, 20, 23, 22, 21, 8, 0},
    {20, 50, 23, 22, 21, 8, 0},  {30, 70, 23, 22, 21, 8, 0},  {25, 70, 23, 22, 21, 8, 0},  {40, 90, 23, 22, 21, 8, 0},
    {2, 12, 23, 22, 21, 15, 2},  {5, 20, 23, 22, 21, 15, 2},  {20, 50, 23, 22, 21, 15, 2}, {30, 50, 23, 22, 21, 15, 2},
    {25, 70, 23, 22, 21, 15, 2}, {40, 90, 23, 22, 21, 15, 2},
};
static_assert(sizeof(kStarLadders) / sizeof(kStarLadders[0]) * 4 == kStarLastRecipe - kStarFirstRecipe + 1);

// The single series 120110-120125: the premium band, up to four second-roll bands (upper
// bound and result, 0 ends the list) and the result otherwise; results less 120100.
struct SSeriesLadder
{
    uint8_t premiumHi;
    uint8_t hi[4];
    uint8_t result[4];
    uint8_t otherwise;
};

constexpr int kSeriesFirstRecipe = 9566;
constexpr DWORD kSeriesBase = 120100;

constexpr SSeriesLadder kSeriesLadders[] = {
    {20, {15, 40, 100}, {13, 12, 11}, 10},       {20, {25, 60, 100}, {13, 12, 11}, 10},
    {20, {2, 12, 100}, {16, 15, 14}, 11},        {20, {2, 5, 20, 100}, {16, 14, 15, 14}, 11},
    {20, {20, 50, 100}, {16, 15, 14}, 12},       {20, {30, 70, 100}, {16, 15, 14}, 12},
    {20, {25, 70, 100}, {16, 15, 14}, 13},       {20, {40, 90, 100}, {16, 15, 14}, 13},
    {20, {2, 5, 20, 100}, {19, 17, 18, 17}, 14}, {20, {5, 20, 100}, {19, 18, 17}, 14},
    {20, {30, 70, 100}, {19, 18, 17}, 15},       {20, {30, 70, 100}, {19, 18, 17}, 15},
    {20, {25, 70, 100}, {19, 18, 17}, 16},       {20, {40, 90, 100}, {19, 18, 17}, 16},
    {30, {2, 12, 100}, {22, 21, 20}, 10},        {30, {5, 20, 100}, {22, 21, 20}, 10},
    {30, {20, 50, 100}, {22, 21, 20}, 10},       {30, {30, 70, 100}, {22, 21, 20}, 10},
    {30, {25, 70, 100}, {22, 21, 20}, 10},       {30, {40, 90, 100}, {22, 21, 20}, 10},
    {30, {2, 12, 100}, {22, 21, 20}, 17},        {30, {5, 20, 100}, {22, 21, 20}, 17},
    {30, {20, 50, 100}, {22, 21, 20}, 18},       {30, {30, 70, 100}, {22, 21, 20}, 18},
    {30, {25, 70, 100}, {22, 21, 20}, 19},       {30, {40, 90, 100}, {22, 21, 20}, 19},
    {10, {2, 12, 100}, {25, 24, 23}, 18},        {10, {5, 20, 100}, {25, 24, 23}, 18},
    {10, {20, 50, 100}, {25, 24, 23}, 18},       {10, {30, 70, 100}, {25, 24, 23}, 18},
    {10, {25, 70, 100}, {25, 24, 23}, 18},       {10, {40, 90, 100}, {25, 24, 23}, 18},
    {10, {2, 12, 100}, {25, 24, 23}, 18},        {10, {5, 20, 100}, {25, 24, 23}, 18},
    {10, {20, 30, 100}, {25, 24, 23}, 18},       {10, {30, 70, 100}, {25, 24, 23}, 18},
    {10, {25, 70, 100}, {25, 24, 23}, 18},       {10, {40, 90, 100}, {25, 24, 23}, 18},
};
constexpr int kSeriesLastRecipe =
    kSeriesFirstRecipe + static_cast<int>(sizeof(kSeriesLadders) / sizeof(kSeriesLadders[0])) - 1;
static_assert(kSeriesLastRecipe == 9603);

DWORD StarLadderResult(int recipe, int r, int& createKind)
{
    const int at = recipe - kStarFirstRecipe;
    const SStarLadder& row = kStarLadders[at / 4];
    const DWORD base = kStarSeries[at % 4];
    if (r > kStarPremiumHi)
    {
        createKind = row.lastKind;
        return base + row.last;
    }
    createKind = 2;
    const int r2 = RandomInRange(1, 100);
    const int midHi = recipe == 8751 ? 20 : row.midHi;
    return base + (r2 <= row.topHi ? row.top : r2 <= midHi ? row.mid : row.low);
}

DWORD SeriesLadderResult(int recipe, int r)
{
    const SSeriesLadder& row = kSeriesLadders[recipe - kSeriesFirstRecipe];
    if (r > row.premiumHi) return kSeriesBase + row.otherwise;
    const int r2 = RandomInRange(1, 100);
    for (int i = 0; i < 4 && row.hi[i] != 0; ++i)
        if (r2 <= row.hi[i]) return kSeriesBase + row.result[i];
    return kSeriesBase + row.otherwise;
}
}  // namespace

int CompoundOutcomeA(int recipe, DWORD* results, int& resultCount, ENUM_COMPOUND_LGC_TYPE& removeType, DWORD* keepList,
                     int& createKind)
{
    resultCount = 1;
    removeType = COMPOUND_LGC_REMOVE_ALL;
    createKind = 0;
    const int r = RandomInRange(1, 100);
    CCompoundOutcomeWriter out(results, resultCount, keepList);
    if (recipe >= kStarFirstRecipe && recipe <= kStarLastRecipe)
    {
        out.Give(StarLadderResult(recipe, r, createKind));
    }
    else if (recipe == 8891 || recipe == 8892)
    {
        out.Give(recipe == 8891 ? 423288u : 423289u);
    }
    else if (recipe >= kSeriesFirstRecipe && recipe <= kSeriesLastRecipe)
    {
        createKind = 2;
        out.Give(SeriesLadderResult(recipe, r));
    }
    out.Log(__LINE__);
    return 1;
}
