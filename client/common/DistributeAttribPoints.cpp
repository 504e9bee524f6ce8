#include "client/common/DistributeAttribPoints.h"

#include <cmath>
#include <cstdint>

namespace
{
constexpr int kDistributeStepLimit = 5000;

void SplitPointsEqually(int points, int* out[4])
{
    const int quarter = points / 4;
    *out[0] = points - 3 * quarter;
    *out[1] = *out[2] = *out[3] = quarter;
}
}  // namespace

int DistributeAttribPoints(int points, int* a, int* b, int* c, int* d, const float* weights)
{
    if (!a || !b || !c || !d) return 0;
    int* out[4] = {a, b, c, d};
    if (!weights)
    {
        SplitPointsEqually(points, out);
        return 1;
    }
    double w[4];
    bool equal = false;
    for (int i = 0; i < 4; ++i)
    {
        w[i] = weights[i];
        if (!(weights[i] >= 0.001f)) equal = true;  // also true for a NaN
    }
    if (equal)
        for (double& x : w) x = 1.0;
    const double weightSum = w[0] + w[1] + w[2] + w[3];

    int64_t start[4], value[4];
    for (int i = 0; i < 4; ++i) start[i] = value[i] = *out[i];
    int64_t left = points;
    int steps = 0;
    while (left > 0)
    {
        if (++steps > kDistributeStepLimit)
        {
            SplitPointsEqually(static_cast<int>(left), out);
            return 0;
        }
        const double total = static_cast<double>(left + value[0] + value[1] + value[2] + value[3]);
        const double share = total / weightSum;
        int best = -1;
        double bestGap = 0.0;
        for (int i = 0; i < 4; ++i)
        {
            const double gap = share * w[i] - static_cast<double>(value[i]);
            if (gap >= 0.0 && (best < 0 || gap > bestGap))
            {
                best = i;
                bestGap = gap;
            }
        }
        if (best < 0) continue;  // no attribute below its share: counts as a step
        ++value[best];
        --left;
    }
    int64_t added[4];
    for (int i = 0; i < 4; ++i)
    {
        added[i] = value[i] - start[i];
        if (added[i] < 0 || added[i] > INT32_MAX)
        {
            SplitPointsEqually(points, out);
            return 0;
        }
    }
    for (int i = 0; i < 4; ++i) *out[i] = static_cast<int>(added[i]);
    return 1;
}
