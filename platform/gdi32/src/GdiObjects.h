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
};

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
