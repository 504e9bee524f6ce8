#pragma once
// Colours, stock objects and brushes of the painting layer.

#include "gdi32/Gdi32.h"
#include "win32/bitmap.h"
#include "win32/types.h"

// COLORREF and RGB come from the platform's bitmap header; the background modes, the stock
// fonts (DEFAULT_GUI_FONT is the face the layer draws with) and GetStockObject from the GDI
// layer.

// A drawing object of the GDI layer (a brush or a stock font); DeleteObject deletes it.
class CGdiObject
{
public:
    CGdiObject() = default;
    virtual ~CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;
    operator HGDIOBJ() const { return m_hObject; }
    BOOL DeleteObject();
};

// A solid brush: a brush of the GDI layer.
class CBrush : public CGdiObject
{
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    ~CBrush() override { DeleteObject(); }
    BOOL CreateSolidBrush(COLORREF color);
    COLORREF GetColor() const { return m_color; }

private:
    COLORREF m_color = 0;
};
