#pragma once
// Small shared pieces of the rule formulas: the class and effect-kind clamps, the percent
// roll and the stimulation factor draw.

#include "rules/records/RuleHelpers.h"

namespace formula
{
inline int ClassIndex(int c)
{
    return c < 0 ? 0 : c > 5 ? 5 : c;
}

inline int EffectKind(int k)
{
    return k < 0 ? 0 : k > 2 ? 2 : k;
}

// 0 for p <= 0 and 1 for p >= 100 without a draw; else 1 when RandomInRange (0, 99) <= p.
inline int PercentRoll(int p)
{
    if (p <= 0) return 0;
    if (p >= 100) return 1;
    return RandomInRange(0, 99) <= p ? 1 : 0;
}

// A factor from 0.7 up to 1.3 (one draw).
inline double StimulationFactor()
{
    return 0.7 + static_cast<double>(msvc_rand()) * 1.8311104e-5;
}

// a - b as the 32-bit machine difference (wraps instead of overflowing).
inline int WrappedDifference(int a, int b)
{
    return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b));
}
}  // namespace formula
