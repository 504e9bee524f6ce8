// Wear and repair intensity of an item.
#include "rules/front/KVItem.h"
#include "rules/functions/KVFunc_ItemFormula.h"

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
