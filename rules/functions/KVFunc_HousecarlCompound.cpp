#include "rules/functions/KVFunc_HousecarlCompound.h"

#include "base/tables/ExcelTableMng.h"
#include "rules/data/schemas/CharacterTables.h"
#include "rules/records/RuleHelpers.h"

int KV_Housecarl_CompoundOdds(int phase)
{
    if (phase >= 6 && phase <= 9) return RandomInRange(1, 2);
    if (phase == 10) return 3;
    if (phase >= 11 && phase <= 14) return RandomInRange(3, 4);
    if (phase == 15) return 5;
    return 1;
}

int IsAccordOfCompound(int main, int material, int symbol)
{
    if (main < 1 || material < 1) return 0;
    const int rows = static_cast<int>(g_HCCompound.GetNumItems());
    for (int row = 0; row < rows; ++row)
    {
        int keys[4] = {-1, -1, -1, -1};
        for (int col = 0; col < 4; ++col) g_HCCompound.Get(row, col, keys[col], -1);
        if (keys[0] == main && keys[1] == material && keys[3] == symbol) return keys[2];
    }
    return 0;
}
