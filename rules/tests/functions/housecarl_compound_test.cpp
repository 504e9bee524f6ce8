// How many advanced effects a hireling's phase switches on.
#include <gtest/gtest.h>

#include "rules/functions/KVFunc_HousecarlCompound.h"
#include "testing/rules/rand_seed.h"

namespace
{
TEST(HousecarlCompound, ExtraEffectCountByPhase)
{
    for (const auto& [phase, want] : {std::pair{5, 1}, std::pair{10, 3}, std::pair{15, 5}, std::pair{16, 1},
                                      std::pair{0, 1}, std::pair{4, 1}, std::pair{-1, 1}})
        EXPECT_EQ(KV_Housecarl_CompoundOdds(phase), want) << phase;
    struct SCase
    {
        int phase;
        int lo;
        int hi;
    };
    for (const SCase& c : {SCase{6, 1, 2}, SCase{9, 1, 2}, SCase{11, 3, 4}, SCase{14, 3, 4}})
        for (int want = c.lo; want <= c.hi; ++want)
        {
            kvtest::SeedNextRand(kvtest::DrawFor(c.lo, c.hi, want));
            EXPECT_EQ(KV_Housecarl_CompoundOdds(c.phase), want) << c.phase;
        }
}
}  // namespace
