#pragma once
// The UI driver's text services as the window tree calls them. The driver's text entry
// points join the driver with its text code; until then each call here does nothing and
// measures 0, and once they exist these calls reach them unchanged.

#include "ui/render/UIDriver_DX8.h"

namespace uidrvtext
{
template <class D = CUIDriver>
void BeginFontBatch(D& driver)
{
    if constexpr (requires(D & d) { d.BeginBatchRenderFont(nullptr); }) driver.BeginBatchRenderFont(nullptr);
}

template <class D = CUIDriver>
void EndFontBatch(D& driver)
{
    if constexpr (requires(D & d) { d.EndBatchRenderFont(); }) driver.EndBatchRenderFont();
}

template <class D = CUIDriver>
int StringWidth(D& driver, const char16_t* text, int gap, int skipControls)
{
    if constexpr (requires(D & d) { d.GetStringWidth(text, gap, skipControls); })
        return driver.GetStringWidth(text, gap, skipControls);
    else
        return 0;
}

template <class D = CUIDriver>
int FontHeight(D& driver)
{
    if constexpr (requires(D & d) { d.GetFontHeight(); })
        return driver.GetFontHeight();
    else
        return 0;
}

template <class D = CUIDriver>
int IsTrueTypeFontEnable(D& driver)
{
    if constexpr (requires(D & d) { d.IsTrueTypeFontEnable(); })
        return driver.IsTrueTypeFontEnable();
    else
        return 0;
}

template <class D = CUIDriver>
void ShowString(D& driver, const char16_t* text, int length, int x, int y, DWORD color, DWORD back, int gap, int font)
{
    if constexpr (requires(D & d) { d.ShowString(text, length, x, y, color, back, gap, font); })
        driver.ShowString(text, length, x, y, color, back, gap, font);
}

template <class D = CUIDriver>
void ShowStringAndShadow(D& driver, const char16_t* text, int length, int x, int y, DWORD color, DWORD back, int gap,
                         int font)
{
    if constexpr (requires(D & d) { d.ShowStringAndShadow(text, length, x, y, color, back, gap, font); })
        driver.ShowStringAndShadow(text, length, x, y, color, back, gap, font);
}
}  // namespace uidrvtext
