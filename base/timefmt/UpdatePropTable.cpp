#include "base/timefmt/UpdatePropTable.h"

namespace
{
struct SPropRange
{
    int first;
    int last;
};

// Property IDs seen by the players around a unit, as inclusive ranges.
constexpr SPropRange kSharedProps[] = {
    {1, 1},   {3, 3},     {7, 8},     {10, 18},   {20, 20},   {22, 26},   {34, 34},   {39, 39},
    {44, 47}, {102, 103}, {117, 118}, {134, 137}, {150, 151}, {157, 168}, {173, 176},
};
}  // namespace

int NUPL_IsNeedUpdatePropToOther(int property)
{
    for (const SPropRange& range : kSharedProps)
    {
        if (property >= range.first && property <= range.last) return 1;
    }
    return 0;
}
