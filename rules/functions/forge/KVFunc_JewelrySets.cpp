#include "rules/functions/forge/KVFunc_JewelrySets.h"

#include "base/log/ErrorReport.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/items/KVItem.h"
#include "rules/records/RuleHelpers.h"

int JewelrySetsTotalWeight(std::vector<int>& weights)
{
    weights.clear();
    int total = 0;
    const int rows = static_cast<int>(g_JewelrySetsEffectTable.GetMaxLn());
    for (int row = 0; row < rows; ++row)
    {
        int weight = 0;
        g_JewelrySetsEffectTable.Get(row, 1, weight, 0);
        weights.push_back(weight);
        total += weight;
    }
    return total;
}

int PickJewelrySetsRow(int total)
{
    std::vector<int> weights;
    JewelrySetsTotalWeight(weights);
    if (weights.empty()) return -1;
    int r = total >= 1 ? RandomInRange(1, total) : 1;
    if (r < 1) r = 1;
    if (total >= 1 && r > total) r = total;
    int sum = 0;
    for (size_t row = 0; row < weights.size(); ++row)
    {
        sum += weights[row];
        if (sum >= r) return static_cast<int>(row);
    }
    return static_cast<int>(weights.size()) - 1;
}

void ClearJewelrySetsSlots(CKVItem* item)
{
    if (!item) return;
    for (int slot = 16; slot < 24; ++slot)
    {
        item->SetSubEffectFlags(slot, 0);
        item->SetEffectIDEntry(slot, 0);
        item->SetEffectParam(slot, 0);
    }
}

int SetJewelrySetsSlot(CKVItem* item, int slot, int effectID, float value)
{
    if (!item || slot < 0 || slot > 31) return 0;
    const int whole = static_cast<int>(value);
    item->FillItemEffect(slot, effectID, whole, 0);
    item->SetEffectIDEntry(slot, effectID);
    item->SetEffectParam(slot, whole);
    const int seed = RandomInRange(-127, 127);
    if (item->ActiveItemEffect(slot, 1, static_cast<char>(seed), 1)) return 1;
    OutputError(0xE0010000u, "KVOperatorMng", __LINE__,
                "激活道具的高级附加效果失败！道具ID<%u>,附加效果ID<%u>,Level<%u>",
                static_cast<unsigned>(item->GetInt(3)), static_cast<unsigned>(effectID), static_cast<unsigned>(whole));
    return 0;
}

int FindFreeJewelrySetsSlot(CKVItem* item)
{
    if (!item) return -1;
    for (int slot = 16; slot < 24; ++slot)
        if (!item->IsHaveSubEffectFlags(slot))
        {
            item->SetSubEffectFlags(slot, 1);
            return slot;
        }
    return -1;
}
