#include "client/common/ValueTests.h"

#include <cstdint>

float g_fWorldToCellFactor = 1.0f;

int32_t FloorToInt(float value)
{
    // Out of the int range (and NaN) the conversion is undefined: answer the nearest end.
    if (!(value > -2147483648.0f)) return value < 0.0f ? INT32_MIN : 0;
    if (value >= 2147483648.0f) return INT32_MAX;
    const auto truncated = static_cast<int32_t>(value);
    if (value < 0.0f && static_cast<float>(truncated) != value) return truncated - 1;
    return truncated;
}

int32_t WorldToCellCoord(float value)
{
    return FloorToInt(value * g_fWorldToCellFactor);
}

int IsEquipmentKind(int32_t kind)
{
    return kind >= 0 && kind <= 8 ? 1 : 0;
}

int IsMonsterType(int32_t type)
{
    return type >= 1100 && type <= 1149 ? 1 : 0;
}

int IsProtectedItemFlag(int32_t flags)
{
    return (flags & 2) != 0 && (flags & 4) == 0 ? 1 : 0;
}
