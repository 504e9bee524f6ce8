// The advanced effects a bought item takes from its sale row.
#include "base/log/ErrorReport.h"
#include "rules/data/items/NpcTradeRows.h"
#include "rules/data/schemas/NpcTables.h"
#include "rules/items/KVItem.h"

namespace
{
constexpr const char* kSaleItemEffectsSource = "KVRandom";
constexpr DWORD kSaleItemEffectsItemError = 0xE0010000u;

// Flags and effects of the item's own active positions (bits 16-23 of attribute 66).
void KeepOwnEffects(const CKVItem& item, int flags[8], unsigned char effects[8])
{
    const uint32_t mask = static_cast<uint32_t>(item.GetInt(66)) >> 16;
    for (int k = 0; k < 8; ++k)
    {
        if ((mask >> k) & 1u)
        {
            flags[k] = 1;
            effects[k] = item.GetAdEffectIndex(k);
        }
    }
}

void Clear(int flags[8], unsigned char effects[8])
{
    for (int k = 0; k < 8; ++k)
    {
        flags[k] = 0;
        effects[k] = 0;
    }
}
}  // namespace

int ReadNpcTradeItemEffects(const CKVItem* item, int row, int flags[8], unsigned char effects[8])
{
    if (!item || row < 0) return 0;
    Clear(flags, effects);
    int keep = 0;
    g_NpcSellItemsTable.GetIntValue(row, 20, keep, -1);
    if (keep == 1) KeepOwnEffects(*item, flags, effects);
    for (int k = 0; k < 8; ++k)
    {
        int present = 0;
        int effect = 0;
        g_NpcSellItemsTable.GetIntValue(row, 3 + 2 * k, present, -1);
        g_NpcSellItemsTable.GetIntValue(row, 4 + 2 * k, effect, -1);
        if (present == 0) continue;
        if (static_cast<unsigned>(effect) < 8u)
        {
            flags[k] = 1;
            effects[k] = static_cast<unsigned char>(effect);
        }
        else
        {
            OutputError(kSaleItemEffectsItemError, kSaleItemEffectsSource, __LINE__,
                        "npc所卖道具表有错误,特效的序号超出范围0~7,<%d>!", effect);
        }
    }
    return 1;
}

int ReadSaleItemEffects(const CKVItem* item, int row, int flags[8], unsigned char effects[8])
{
    if (!item || row < 0) return 0;
    Clear(flags, effects);
    int keep = 0;
    g_PropSaleSysData.GetIntValue(row, 13, keep, -1);
    if (keep == 1) KeepOwnEffects(*item, flags, effects);
    for (int k = 0; k < 8; ++k)
    {
        int effect = 0;
        g_PropSaleSysData.GetIntValue(row, 5 + k, effect, -1);
        if (effect >= 0 && effect <= 7)
        {
            flags[k] = 1;
            effects[k] = static_cast<unsigned char>(effect);
        }
        else if (effect != -1)
        {
            OutputError(kSaleItemEffectsItemError, kSaleItemEffectsSource, __LINE__,
                        "道具销售系统表有错误,特效的序号超出范围0~7,<%d>!", effect);
        }
    }
    return 1;
}

int ApplyNpcTradeItemEffects(CKVItem* item, int row)
{
    int flags[8];
    unsigned char effects[8];
    if (!ReadNpcTradeItemEffects(item, row, flags, effects)) return 0;
    item->ChangeItemEffect(nullptr, flags, effects, 0, 0);
    return 1;
}

int ApplySaleItemEffects(CKVItem* item, int row)
{
    int flags[8];
    unsigned char effects[8];
    if (!ReadSaleItemEffects(item, row, flags, effects)) return 0;
    item->ChangeItemEffect(nullptr, flags, effects, 0, 0);
    return 1;
}
