// The outcome tables of fixed lists: banded and fixed equipment results, groups without a
// draw, the XuanTian lists, the counts of one material and the kept first material. The
// per-recipe IDs the rules do not state come from the recipe table.
#include <cstdint>

#include "rules/items/checks/CompoundOutcomeWriter.h"
#include "rules/items/checks/CompoundRecipeTable.h"
#include "rules/records/RuleHelpers.h"

namespace
{
constexpr DWORD kNoOutcomeID = 0xFFFFFFFFu;

struct SRecipeID
{
    int recipe;
    DWORD id;
};

// A block of recipes giving consecutive IDs from `first`.
struct SRecipeRun
{
    int from;
    int to;
    DWORD first;
};

DWORD FindRecipeID(int recipe, std::initializer_list<SRecipeID> rows)
{
    for (const SRecipeID& row : rows)
        if (row.recipe == recipe) return row.id;
    return kNoOutcomeID;
}

DWORD FindRecipeRun(int recipe, std::initializer_list<SRecipeRun> runs)
{
    for (const SRecipeRun& run : runs)
        if (recipe >= run.from && recipe <= run.to) return run.first + static_cast<DWORD>(recipe - run.from);
    return kNoOutcomeID;
}

// The stated row first, then the recipe table.
DWORD RecipeResult(int recipe, DWORD stated)
{
    return stated != kNoOutcomeID ? stated : CCompoundRecipeTable::Instance().GetResult(recipe);
}

// The low ID of a banded recipe of 11001-11047; its step (1 or 5) to the middle and top.
DWORD BandedLow(int recipe)
{
    return RecipeResult(recipe, FindRecipeID(recipe, {{11001, 120134}, {11010, 283195}, {11045, 72136}}));
}

DWORD BandedStep(int recipe)
{
    return recipe >= 11010 && recipe <= 11044 ? 5u : 1u;
}

// The XuanTian result of a recipe of 12132-12398.
DWORD XuanTianResult(int recipe)
{
    constexpr DWORD kFirst[9] = {154666, 214636, 274636, 54636, 220636, 350666, 200656, 40656, 120646};
    DWORD stated = kNoOutcomeID;
    if (recipe >= 12132 && recipe <= 12149)
        stated = kFirst[(recipe - 12132) % 9] + static_cast<DWORD>((recipe - 12132) / 9);
    else if (recipe == 12186)
        stated = 293380;
    return RecipeResult(recipe, stated);
}

DWORD SkillListKept(int recipe)
{
    const DWORD stated = FindRecipeID(recipe, {{12933, 274636}, {12934, 54636}, {12935, 200656}});
    return stated != kNoOutcomeID ? stated : CCompoundRecipeTable::Instance().GetKept(recipe);
}

// The count range of 443661 by recipe; false for the recipes that give nothing.
struct SCountRange
{
    int from;
    int to;
    uint8_t lo;
    uint8_t hi;
};
constexpr SCountRange kMaterialCounts[] = {
    {15280, 15299, 1, 3}, {15300, 15309, 3, 5},  {15310, 15319, 9, 12},  {15320, 15329, 18, 25},
    {15330, 15339, 3, 5}, {15340, 15349, 9, 12}, {15350, 15359, 18, 25}, {15374, 15393, 54, 62},
};
constexpr DWORD kCountedMaterial = 443661;
}  // namespace

int CompoundOutcome11001(int recipe, DWORD* results, int& resultCount, ENUM_COMPOUND_LGC_TYPE& removeType,
                         DWORD* keepList, int& createKind)
{
    resultCount = 1;
    removeType = COMPOUND_LGC_REMOVE_ALL;
    createKind = 2;
    const int r = RandomInRange(1, 100);
    CCompoundOutcomeWriter out(results, resultCount, keepList);
    if (recipe >= 11001 && recipe <= 11094)
    {
        const int banded = recipe <= 11047 ? recipe : recipe - 47;
        const DWORD low = BandedLow(banded);
        if (low != kNoOutcomeID)
        {
            const DWORD step = BandedStep(banded);
            const int band = recipe > 11047 ? 2 : r <= 5 ? 2 : r <= 45 ? 1 : 0;
            out.Give(low + step * static_cast<DWORD>(band));
        }
    }
    else if ((recipe >= 11097 && recipe <= 11237) || (recipe >= 11300 && recipe <= 11749))
    {
        const DWORD id = RecipeResult(
            recipe, FindRecipeRun(recipe, {{11097, 11111, 293185}, {11300, 11314, 283240}, {11735, 11749, 305338}}));
        if (id != kNoOutcomeID) out.Give(id);
    }
    out.Log(__LINE__);
    return 1;
}

int CompoundOutcome11877(int recipe, DWORD* results, int& resultCount, ENUM_COMPOUND_LGC_TYPE& removeType,
                         DWORD* keepList, int& createKind)
{
    resultCount = 1;
    removeType = COMPOUND_LGC_REMOVE_ALL;
    createKind = 2;
    CCompoundOutcomeWriter out(results, resultCount, keepList);
    // Groups of four: B, B + 1, B + 2, then two of B + 2.
    const auto group = [&out](DWORD base, int k)
    {
        if (k < 3)
            out.Give(base + static_cast<DWORD>(k));
        else
            out.Give(base + 2u, 2);
    };
    if (recipe >= 11877 && recipe <= 11908)
        group(443452u + 4u * static_cast<DWORD>((recipe - 11877) / 4), (recipe - 11877) % 4);
    else if (recipe >= 11909 && recipe <= 11940)
        out.Give(495000u + static_cast<DWORD>(recipe - 11909));
    else if (recipe >= 12002 && recipe <= 12013)
        out.Give(495032u + static_cast<DWORD>(recipe - 12002));
    else if (recipe >= 12014 && recipe <= 12025)
        group(443529u + 4u * static_cast<DWORD>((recipe - 12014) / 4), (recipe - 12014) % 4);
    out.Log(__LINE__);
    return 1;
}

int CompoundOutcome12132(int recipe, DWORD* results, int& resultCount, ENUM_COMPOUND_LGC_TYPE& removeType,
                         DWORD* keepList, int& createKind)
{
    resultCount = 1;
    removeType = COMPOUND_LGC_REMOVE_ALL;
    createKind = 1;
    const int r = RandomInRange(1, 100);
    CCompoundOutcomeWriter out(results, resultCount, keepList);
    // A kept ID the rules and the recipe table both lack leaves the presets.
    const auto keep = [&out, &removeType](DWORD id, ENUM_COMPOUND_LGC_TYPE how)
    {
        if (id == kNoOutcomeID) return;
        removeType = how;
        out.Keep(id);
    };
    if (recipe >= 12132 && recipe <= 12398)
    {
        const DWORD id = XuanTianResult(recipe);
        if (id != kNoOutcomeID) out.Give(id);
    }
    else if (recipe >= 12399 && recipe <= 12932)
        keep(XuanTianResult(recipe - (recipe <= 12665 ? 267 : 534)), COMPOUND_LGC_KEEP_LISTED);
    else if (recipe >= 12933 && recipe <= 13199)
        keep(SkillListKept(recipe), COMPOUND_LGC_KEEP_LISTED);
    else if (recipe >= 13200 && recipe <= 13466)
    {
        removeType = COMPOUND_LGC_KEEP_LISTED;
        if (r <= 50)
            out.Give(443602);
        else if (r <= 85)
            out.Give(443603);
        else
            out.GiveList({443602, 443603}, 2);
    }
    else if (recipe >= 13467 && recipe <= 14000)
        keep(XuanTianResult(recipe - (recipe <= 13733 ? 1335 : 1602)), COMPOUND_LGC_REMOVE_ALL);
    out.Log(__LINE__);
    return 1;
}

int CompoundOutcomeE(int recipe, DWORD* results, int& resultCount, ENUM_COMPOUND_LGC_TYPE& removeType, DWORD* keepList,
                     int& createKind, int&)
{
    resultCount = 1;
    removeType = COMPOUND_LGC_REMOVE_ALL;
    createKind = 1;
    RandomInRange(1, 100);
    CCompoundOutcomeWriter out(results, resultCount, keepList);
    for (const SCountRange& range : kMaterialCounts)
    {
        if (recipe < range.from || recipe > range.to) continue;
        const int count = RandomInRange(range.lo, range.hi);
        out.Give(kCountedMaterial, count);
        break;
    }
    out.Log(__LINE__);
    return 1;
}

int CompoundOutcomeFixed(int recipe, DWORD* results, int& resultCount, ENUM_COMPOUND_LGC_TYPE& removeType,
                         DWORD* keepList, int& createKind, DWORD firstMaterial)
{
    resultCount = 1;
    removeType = recipe >= 12399 && recipe <= 13466 ? COMPOUND_LGC_KEEP_LISTED : COMPOUND_LGC_REMOVE_ALL;
    createKind = 1;
    CCompoundOutcomeWriter out(results, resultCount, keepList);
    out.Keep(firstMaterial);
    out.Log(__LINE__);
    return 1;
}
