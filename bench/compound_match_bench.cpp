// Matching a 40-item compound panel against a few thousand recipes (sort the panel's 64 IDs,
// walk the recipe list), against the same sort and a memcmp of each recipe's 64 IDs over the
// same list, timed in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <list>

#include "rules/operators/compound/CompoundLists.h"
#include "rules/operators/compound/CompoundScan.h"

namespace
{
constexpr int kBenchRecipes = 4000;
constexpr int kBenchPanelItems = 40;

struct CompoundMatchData
{
    CompoundMatchData()
    {
        for (int r = 0; r < kBenchRecipes; ++r)
        {
            SSpecialItemCombine recipe;
            recipe.dwID = static_cast<DWORD>(10000 + r);
            std::fill(std::begin(recipe.dwItems), std::end(recipe.dwItems), 0xFFFFFFFFu);
            // Recipes share their first ingredients, as real ladders of one material do.
            const int count = 2 + r % 14;
            for (int i = 0; i < count; ++i)
                recipe.dwItems[i] = static_cast<DWORD>(440000 + i * 3 + (i == count - 1 ? r : 0));
            std::sort(std::begin(recipe.dwItems), std::end(recipe.dwItems));
            recipes.push_back(recipe);
        }
        std::fill(std::begin(panel), std::end(panel), 0xFFFFFFFFu);
        for (int i = 0; i < kBenchPanelItems; ++i) panel[i] = static_cast<DWORD>(440000 + (i * 7919) % 97);
    }
    std::list<SSpecialItemCombine> recipes;
    DWORD panel[COMPOUND_RECIPE_PLACES];
};

const CompoundMatchData& MatchData()
{
    static const CompoundMatchData data;
    return data;
}

void BM_CompoundMatchPanel(benchmark::State& state)
{
    const CompoundMatchData& data = MatchData();
    for (auto _ : state)
    {
        DWORD ids[COMPOUND_RECIPE_PLACES];
        std::memcpy(ids, data.panel, sizeof(ids));
        std::sort(std::begin(ids), std::end(ids));
        benchmark::DoNotOptimize(compound_rules::FindRecipe(data.recipes, ids));
    }
}
BENCHMARK(BM_CompoundMatchPanel);

void BM_CompoundMatchMemcmpBaseline(benchmark::State& state)
{
    const CompoundMatchData& data = MatchData();
    for (auto _ : state)
    {
        DWORD ids[COMPOUND_RECIPE_PLACES];
        std::memcpy(ids, data.panel, sizeof(ids));
        std::sort(std::begin(ids), std::end(ids));
        const SSpecialItemCombine* found = nullptr;
        for (const SSpecialItemCombine& recipe : data.recipes)
            if (std::memcmp(recipe.dwItems, ids, sizeof(ids)) == 0)
            {
                found = &recipe;
                break;
            }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_CompoundMatchMemcmpBaseline);
}  // namespace

BENCHMARK_MAIN();
