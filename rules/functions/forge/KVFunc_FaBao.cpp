#include "rules/functions/forge/KVFunc_FaBao.h"

#include <algorithm>
#include <cmath>

#include "base/math/TruncToInt.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/functions/KVFunc_AttrMultiplier.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/KVItem.h"
#include "rules/items/checks/KVCheckFunc_ItemValue.h"
#include "rules/records/RuleHelpers.h"

namespace
{
// The refine-progress index of a slot: 0-15 the slot, 16-31 the slot - 8.
int FaBaoEffectIndex(int slot)
{
    return slot < 16 ? slot : slot - 8;
}

float FaBaoFormulaValue(const SKVSubEffect& effect, int n)
{
    return CalculateEffectValue(effect.nValueKind, n, effect.cSeed, effect.fBaseValue, effect.fGrowthValue,
                                effect.nEffectType, 0, 0, 0, 0xFFFFFFFFu);
}

// The next book of an enchant book's line, for its table row.
DWORD NextBookRowID(DWORD id)
{
    if (id == 431696u || id == 431701u || id == 431706u) return id + 49;
    if (id == 431565u || id == 431580u || id == 431595u || id == 431610u || id == 431625u || id == 431640u)
        return id + 82;
    return id + 1;
}

}  // namespace

float ReCalNewFaBao(CKVItem* item, int slot, float& delta, int refine, float percent)
{
    const float f = (percent + 100.0f) * 0.01f;
    const SKVSubEffect* effect = item ? item->GetItemEffect(slot) : nullptr;
    if (!effect) return 1.0f;

    float value = 0.0f;
    const int row = g_EquipTable.FindLn(1, item->GetInt(3));
    if (row >= 0)
    {
        float v = 0.0f;
        if (slot >= 0 && slot < 8)
        {
            float b = 0.0f;
            g_EquipTable.GetFloatValue(row, 2 * slot + 57, b, 0.0f);
            v = effect->fValue >= b ? b * f : (b * 0.5f - 100.0f) * f * 0.01f;
            return v * 3.5f > effect->fValue ? v : 0.0f;
        }
        if (slot >= 16 && slot < 24)
        {
            int effectGroup = -1;
            g_EquipTable.GetIntValue(row, 2 * slot + 40, effectGroup, -1);
            const int groupRow = g_EffectGroupExTable.FindLn(0, effectGroup);
            const int k = item->GetEffectIndex(slot - 16);
            DWORD lo = 0xFFFFFFFFu;
            DWORD hi = 0xFFFFFFFFu;
            g_EffectGroupExTable.GetDWORDValue(groupRow, k + 1, lo, 0xFFFFFFFFu);
            g_EffectGroupExTable.GetDWORDValue(groupRow, k + 2, hi, 0xFFFFFFFFu);
            v = RandomFloatInRange(static_cast<float>(lo), static_cast<float>(hi));
            if (!(v * 3.5f > effect->fValue)) return 0.0f;
            if (effect->fValue < 1.0f)
            {
                v = v * 0.5f - 100.0f;
                if (!(v * 0.00285714f < effect->fValue)) return 0.0f;
            }
        }
        value = FaBaoFormulaValue(*effect, TruncToInt32(v));
    }

    int kind = -1;
    float display = 0.0f;
    if (!EffectTooltipDisplay(*effect, value, true, kind, display)) return 1.0f;

    return ApplyRefineMultiplier(*item, slot, delta, refine, kind, display);
}

float ReCalNewFaBao1(CKVItem* item, int slot, float bonus, int withBonus, int, int)
{
    const float m = bonus + 1.0f;
    const SKVSubEffect* effect = item ? item->GetItemEffect(slot) : nullptr;
    if (!effect) return 1.0f;

    const DWORD id = static_cast<DWORD>(item->GetInt(3));
    const bool book = FuMoShu(id) != 0;
    CItemAttribTable& table = book ? g_GemTable : g_EquipTable;
    const int row = table.FindLn(1, static_cast<int>(book ? NextBookRowID(id) : id));
    const int ownRow = book ? g_GemTable.FindLn(1, static_cast<int>(id)) : -1;
    float value = 0.0f;
    if (row >= 0)
    {
        int n = 0;
        if (slot >= 0 && slot < 8)
        {
            n = -1;
            table.GetIntValue(row, 2 * slot + 57, n, -1);
        }
        else if (slot >= 16 && slot < 24)
        {
            // The own book's group decides; the next book's row is read alike.
            int ownGroup = -1;
            g_GemTable.GetIntValue(ownRow, 2 * slot + 40, ownGroup, -1);
            const int groupRow = g_EffectGroupExTable.FindLn(0, ownGroup);
            DWORD cell = 0xFFFFFFFFu;
            g_EffectGroupExTable.GetDWORDValue(groupRow, item->GetEffectIndex(slot - 16) + 1, cell, 0xFFFFFFFFu);
            n = static_cast<int>(cell);
        }
        value = FaBaoFormulaValue(*effect, n);
    }

    int kind = -1;
    float display = 0.0f;
    if (!EffectTooltipDisplay(*effect, value, true, kind, display)) return 1.0f;
    const int index = FaBaoEffectIndex(slot);
    item->SetWYValue(1, index, m);
    const float extra = item->GetWYValue(0, index);
    return EffectValueFromDisplay(kind, display, withBonus && extra > 0.0f ? m + extra : m);
}
