#include "system/config/ConfigGraphic.h"

#include "system/core/MathFunctions.h"

namespace
{
constexpr float kWorldUnitsPerMapUnit = 0.0625f;

// The product is rounded to a float before the floor.
int VisibleDistLevel(float range, float fraction)
{
    const float product = range * fraction * kWorldUnitsPerMapUnit;
    return FloorToInt(product);
}
}  // namespace

SConfigGraphic::SConfigGraphic()
{
    UpdateVisibleDistSq(100.0f);
}

void SConfigGraphic::UpdateVisibleDistSq(float visibleRange)
{
    const float whole = visibleRange * kWorldUnitsPerMapUnit;
    m_nVisibleDistSq[CHA_VISIBLERANGE_ALL] = FloorToInt(whole) + 1;
    m_nVisibleDistSq[CHA_VISIBLERANGE_FAR] = VisibleDistLevel(visibleRange, r_VisibleDistFar);
    m_nVisibleDistSq[CHA_VISIBLERANGE_MIDDLE] = VisibleDistLevel(visibleRange, r_VisibleDistMiddle);
    m_nVisibleDistSq[CHA_VISIBLERANGE_NEAR] = VisibleDistLevel(visibleRange, r_VisibleDistNear);
}
