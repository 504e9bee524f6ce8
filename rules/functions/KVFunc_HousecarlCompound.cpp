#include "rules/functions/KVFunc_HousecarlCompound.h"

#include "rules/records/RuleHelpers.h"

int KV_Housecarl_CompoundOdds(int phase)
{
    if (phase >= 6 && phase <= 9) return RandomInRange(1, 2);
    if (phase == 10) return 3;
    if (phase >= 11 && phase <= 14) return RandomInRange(3, 4);
    if (phase == 15) return 5;
    return 1;
}
