#pragma once
// The GDI layer's objects behind their handles: device contexts and fonts.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#include "gdi32/Gdi32.h"

namespace gdi
{
struct Font
{
    std::string file;
    int pixelHeight = 16;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    FT_Face face = nullptr;
    int ascent = 0;
    int descent = 0;
    ~Font();
};

struct Dc
{
    bool screen = false;
    bool display = false;  // made by CreateDCA: deleted by DeleteDC
    int bitsPixel = 32;
    bool rgb555 = false;
    HBITMAP bitmap = nullptr;
    HFONT font = nullptr;
    COLORREF text = 0;
    COLORREF back = 0xFFFFFF;
    int bkMode = OPAQUE;
    UINT align = TA_LEFT | TA_TOP;
    int mapMode = MM_TEXT;
    POINT origin{0, 0};  // viewport origin: added to every coordinate
    bool clipped = false;
    RECT clip{0, 0, 0, 0};  // device coordinates, while clipped
};

// The part of the DC's bitmap a drawing may change: the bitmap, cut by the clip rectangle
// and by `extra` (device coordinates) when given.
RECT DrawBox(const Dc* dc, const plat::BitmapData* bm, const RECT* extra = nullptr);

// A brush: a solid colour.
struct Brush
{
    COLORREF color = 0;
    bool hollow = false;
};
// The colour of a brush handle (a brush object, a stock brush or a system colour index + 1);
// false for a hollow brush or anything else.
bool BrushColor(HBRUSH brush, COLORREF* color);
bool IsStockBrush(HGDIOBJ object);
// WHITE_BRUSH to NULL_BRUSH; null for other indexes.
HBRUSH StockBrush(int index);
bool DeleteBrush(HGDIOBJ object);

// Null for a handle that is not a live object of the kind.
Dc* FindDc(HDC dc);
Font* FindFont(HFONT font);
HBITMAP StockBitmap();
// SYSTEM_FONT (also for any other index) or DEFAULT_GUI_FONT.
HFONT StockFont(int index = SYSTEM_FONT);
bool IsStockFont(HGDIOBJ object);
bool DeleteFont(HFONT font);
FT_Library Library();
}  // namespace gdi
