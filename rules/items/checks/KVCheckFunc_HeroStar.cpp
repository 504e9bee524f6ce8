// The per-star increments of the hero-star bonus, by slot type and sub-effect ID.
#include <array>
#include <initializer_list>

#include "rules/items/checks/KVCheckFunc_ItemValue.h"

namespace
{
constexpr int kIDs = 200;  // sub-effect IDs 1 to 199

struct SStarStep
{
    double a = 0.0;  // per star up to 20
    double b = 0.0;  // per star from 21 to 30
};

using StarTable = std::array<SStarStep, kIDs>;

struct SStarRun
{
    std::initializer_list<int> ids;
    double a;
    double b;
};

constexpr StarTable MakeTable(std::initializer_list<SStarRun> runs)
{
    StarTable table{};
    for (const SStarRun& run : runs)
        for (int id : run.ids) table[static_cast<size_t>(id)] = {run.a, run.b};
    return table;
}

// Slot types 1 and 2.
constexpr StarTable kWeapon = MakeTable({
    {{72, 75, 78, 81, 84, 87}, 0.9, 0.6},
    {{90, 93}, 2.25, 1.5},
    {{100, 102, 104, 106, 108, 110}, 0.4, 0.2},
    {{121, 123}, 0.003, 0.003},
    {{133}, 0.001, 0.001},
    {{135, 137}, -0.001, -0.001},
    {{143, 144, 184, 185, 186}, 0.08, 0.04},
});
constexpr StarTable kType3 = MakeTable({
    {{42}, 20, 20},
    {{96, 98}, 0.9, 0.6},
    {{110}, 0.4, 0.2},
    {{133, 139}, 0.001, 0.001},
    {{135, 137}, -0.001, -0.001},
    {{140, 142, 143, 151, 162, 180, 181}, 0.08, 0.04},
});
constexpr StarTable kType4 = MakeTable({
    {{60, 63, 66, 69}, 1, 1},
    {{72, 78}, 1.5, 1},
    {{81}, 1.5, 1.5},
    {{90, 93}, 3, 2},
    {{96, 98}, 1.5, 1},
    {{114, 182, 183}, 0.08, 0.04},
    {{121, 123}, 0.004, 0.004},
    {{129}, 0.002, 0.001},
    {{139}, 0.001, 0.001},
    {{140}, 0.1, 0.1},
});
constexpr StarTable kType5 = MakeTable({
    {{74, 77, 80, 83, 86, 89, 92, 95, 97, 99}, 0.002, 0.001},
    {{121, 123}, 0.005, 0.005},
    {{122, 138, 143, 151, 162}, 0.1, 0.1},
    {{127, 137}, -0.002, -0.001},
    {{134, 136}, -0.1, -0.1},
    {{139}, 0.001, 0.001},
});

const StarTable* TableOf(int slotType)
{
    switch (slotType)
    {
        case 1:
        case 2:
            return &kWeapon;
        case 3:
            return &kType3;
        case 4:
            return &kType4;
        case 5:
            return &kType5;
        default:
            return nullptr;
    }
}
}  // namespace

double SynthHeroStar(int slotType, int subEffectID, int heroStars)
{
    const StarTable* table = TableOf(slotType);
    if (!table || subEffectID < 1 || subEffectID >= kIDs || heroStars > 30) return 0.0;
    const SStarStep& step = (*table)[static_cast<size_t>(subEffectID)];
    if (heroStars <= 20) return step.a * heroStars;
    return step.a * 20 + step.b * (heroStars - 20);
}
