#pragma once
// The graphic part of the system configuration.

#include "win32/types.h"

// Indexes of the visible-distance levels.
enum ENUM_CHA_VISIBLERANGE_LEVEL : int32_t
{
    CHA_VISIBLERANGE_ALL = 0,
    CHA_VISIBLERANGE_FAR = 1,
    CHA_VISIBLERANGE_MIDDLE = 2,
    CHA_VISIBLERANGE_NEAR = 3,
};

struct SConfigGraphic
{
    float r_VisibleDistFar = 0.64f;
    float r_VisibleDistMiddle = 0.32f;
    float r_VisibleDistNear = 0.16f;
    BOOL bAutoAdjustVisibleRange = 0;
    float r_AutoAdjustMinFPS = 4.0f;
    float r_AutoAdjustMaxFPS = 12.0f;
    // The four visible-distance levels, in map units.
    int m_nVisibleDistSq[4] = {};

    SConfigGraphic();

    // Recomputes the levels for a visible range in world units.
    void UpdateVisibleDistSq(float visibleRange);
};
