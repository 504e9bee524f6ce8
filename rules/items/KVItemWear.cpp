// Contents, wear and repair intensity of an item.
#include <cstdint>

#include "base/math/TruncToInt.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/functions/items/KVFunc_ItemFormula.h"
#include "rules/items/KVItem.h"
#include "rules/items/checks/KVCheckFunc_ItemValue.h"

namespace
{
// Wear units of `pieces` pieces of a wear-counted item; a piece count below 1 counts as 1.
int WearOfPieces(int wearPerStack, int pieces, int stackCount)
{
    const int64_t divisor = stackCount < 1 ? 1 : stackCount;
    return static_cast<int>(static_cast<int64_t>(wearPerStack) * pieces / divisor);
}
}  // namespace

int CKVItem::GetContain() const
{
    return EX_GetItemContainNum(GetInt(25), GetInt(73), GetInt(97));
}

int CKVItem::SetContain(int n)
{
    if (n < 0) n = 0;
    if (GetInt(73) >= 0)
        SetInt(25, WearOfPieces(GetInt(73), n, GetInt(97)));
    else
        SetInt(97, n);
    return 1;
}

int CKVItem::ChangeContain(int delta)
{
    if (GetInt(73) < 0)
    {
        const int64_t count = static_cast<int64_t>(GetInt(97)) + delta;
        SetInt(97, count < 0 ? 0 : static_cast<int>(count));
        return 1;
    }
    int64_t wear = static_cast<int64_t>(WearOfPieces(GetInt(73), delta, GetInt(97))) + GetInt(25);
    const int top = GetWearMax();
    if (wear > top) wear = top;
    if (wear < 0) wear = 0;
    SetInt(25, static_cast<int>(wear));
    return 1;
}

float CKVItem::GetMinRepairIntensity() const
{
    return GetFloat(76) * gFormulaParaSet.MinNpcRepairIntensityRate;
}

int CKVItem::IsPrecious() const
{
    return GetInt(78) >= TruncToInt32(gFormulaParaSet.PreciousItemCoefficient) ? 1 : 0;
}

int CKVItem::SetRepairIntensity(float intensity)
{
    const float maximum = GetFloat(76);
    if (intensity > maximum) intensity = maximum;
    if (intensity < 0.0f) intensity = 0.0f;
    SetFloat(72, intensity);
    if (GetInt(73) > 0 && GetInt(41) == 0)
    {
        SetInt(26, KVF_Attrib_Calc_ItemMaxWear(intensity, maximum, GetInt(73)));
        const int top = GetInt(74) + GetInt(26);
        if (GetInt(25) > top) SetInt(25, top);
    }
    return 1;
}
