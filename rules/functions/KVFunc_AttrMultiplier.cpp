#include "rules/functions/KVFunc_AttrMultiplier.h"

#include <algorithm>
#include <cmath>

#include "base/math/TruncToInt.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/items/KVItem.h"
#include "rules/items/checks/KVCheckFunc_ItemValue.h"
#include "rules/records/RuleHelpers.h"

float EffectDisplayValue(int kind, float value)
{
    float display = value;
    if (kind == 1)
        display = (value - 1.0f) * 100.0f;
    else if (kind == 2)
        display = value * 0.01f;
    else if (kind == 3)
        display = value * 0.0001f;
    const float apart = std::fabs(display - std::trunc(display));
    if (apart < 0.005f || apart >= 0.995f)
        display = static_cast<float>(TruncToInt32(display > 0.0f ? display + 0.5f : display - 0.5f));
    return display;
}

float EffectValueFromDisplay(int kind, float display, float m)
{
    switch (kind)
    {
        case 0:
            return m * display;
        case 1:
            return m * display * 0.01f + 1.0f;
        case 2:
            return m * display * 100.0f;
        case 3:
            return m * display * 10000.0f;
        default:
            return display;
    }
}

bool EffectTooltipDisplay(const SKVSubEffect& effect, float value, bool useAbsolute, int& kind, float& display)
{
    const int row = effect.nEffectID == -1 ? -1 : g_EffectTooltipsTable.FindLn(0, effect.nEffectID);
    if (row < 0) return false;
    kind = -1;
    int absolute = 0;
    g_EffectTooltipsTable.GetIntValue(row, 3, kind, -1);
    g_EffectTooltipsTable.GetIntValue(row, 4, absolute, 0);
    if (useAbsolute && absolute) value = std::fabs(value);
    display = EffectDisplayValue(kind, value);
    return true;
}

float ApplyRefineMultiplier(const CKVItem& item, int slot, float& delta, int mode, int kind, float display)
{
    const int i = slot < 16 ? slot : slot - 8;
    const float multiplier = item.GetWYValue(1, i);
    if (mode == 0)
    {
        const float r = slot < 16 ? RandomFloatInRange(1.4f, 2.0f) : RandomFloatInRange(1.2f, 2.0f);
        delta = r - 1.0f;
        return EffectValueFromDisplay(kind, display, r + multiplier);
    }
    float f = 0.0f;
    if (slot == 0 || slot == 16)
        f = RandomFloatInRange(0.05f, 0.2f);
    else if (slot >= 1 && slot <= 7)
        f = item.GetWYValue(1, 0) - multiplier;
    else if (slot >= 8 && slot <= 23)
        f = item.GetWYValue(1, 8) - multiplier;
    float m = std::min(3.0f, f + multiplier + 1.0f);
    delta = m - 1.0f - multiplier;
    if (!(m > 0.0000001f)) return display;
    const float bonus = item.GetWYValue(0, i);
    if (bonus > 0.0f) m += bonus;
    return EffectValueFromDisplay(kind, display, m);
}

float ReCalNew(CKVItem* item, int slot, float& delta, int mode)
{
    const SKVSubEffect* effect = item ? item->GetItemEffect(slot) : nullptr;
    if (!effect) return 1.0f;

    float value = 0.0f;
    const int row = g_EquipTable.FindLn(1, item->GetInt(3));
    if (row >= 0)
    {
        int raw = 0;
        if (slot >= 0 && slot < 8)
        {
            g_EquipTable.GetIntValue(row, 57 + 2 * slot, raw, 0);
        }
        else if (slot >= 16 && slot < 24)
        {
            int group = -1;
            g_EquipTable.GetIntValue(row, 40 + 2 * slot, group, -1);
            const int groupRow = g_EffectGroupTable.FindLn(0, group);
            if (groupRow < 0) return 0.0f;
            g_EffectGroupTable.GetIntValue(groupRow, 2 + 2 * item->GetEffectIndex(slot - 16), raw, 0);
        }
        value = CalculateEffectValue(effect->nValueKind, raw, effect->cSeed, effect->fBaseValue, effect->fGrowthValue,
                                     effect->nEffectType, 0, 0, 0, 0xFFFFFFFFu);
    }

    int kind = 0;
    float display = 0.0f;
    if (!EffectTooltipDisplay(*effect, value, true, kind, display)) return 1.0f;

    return ApplyRefineMultiplier(*item, slot, delta, mode, kind, display);
}
