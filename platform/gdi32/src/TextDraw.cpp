#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <limits>

#include "GdiObjects.h"

namespace
{
// Loads and renders one character of the font; false when it has no glyph image.
bool GdiRenderGlyph(gdi::Font* f, char16_t ch)
{
    const FT_UInt index = FT_Get_Char_Index(f->face, ch);
    if (FT_Load_Glyph(f->face, index, FT_LOAD_NO_BITMAP) != 0) return false;
    FT_GlyphSlot slot = f->face->glyph;
    if (f->bold && slot->format == FT_GLYPH_FORMAT_OUTLINE)
    {
        const FT_Pos strength = std::max<FT_Pos>(64, f->pixelHeight * 64 / 24);
        FT_Outline_Embolden(&slot->outline, strength);
        slot->advance.x += strength;
    }
    return FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0;
}

int GdiAdvance(gdi::Font* f, char16_t ch)
{
    return GdiRenderGlyph(f, ch) ? int(f->face->glyph->advance.x >> 6) : 0;
}

uint32_t GdiBlend(COLORREF back, COLORREF text, uint32_t a)
{
    auto mix = [a](uint32_t b, uint32_t t) { return (b * (255 - a) + t * a + 127) / 255; };
    const uint32_t r = mix(GetRValue(back), GetRValue(text));
    const uint32_t g = mix(GetGValue(back), GetGValue(text));
    const uint32_t b = mix(GetBValue(back), GetBValue(text));
    return (r << 16) | (g << 8) | b;
}

COLORREF GdiPixelColor(uint32_t p)
{
    return RGB(BYTE(p >> 16), BYTE(p >> 8), BYTE(p));
}
}  // namespace

BOOL GetTextExtentPoint32W(HDC dc, const char16_t* text, int count, SIZE* size)
{
    gdi::Dc* d = gdi::FindDc(dc);
    gdi::Font* f = d ? gdi::FindFont(d->font) : nullptr;
    if (!f || !f->face || !size || count < 0 || (count > 0 && !text)) return FALSE;
    LONG cx = 0;
    for (int i = 0; i < count; ++i) cx += GdiAdvance(f, text[i]);
    size->cx = cx;
    size->cy = f->ascent + f->descent;
    return TRUE;
}

namespace
{
// TextOutW's drawing, with no pixel changed outside `clip`.
BOOL GdiTextOut(HDC dc, int x, int y, const RECT* clip, const char16_t* text, int count)
{
    gdi::Dc* d = gdi::FindDc(dc);
    gdi::Font* f = d ? gdi::FindFont(d->font) : nullptr;
    plat::BitmapData* bm = d ? plat::BitmapFind(d->bitmap) : nullptr;
    SIZE extent{};
    if (!bm || !f || !GetTextExtentPoint32W(dc, text, count, &extent)) return FALSE;
    RECT box{0, 0, bm->width, bm->height};
    if (clip)
        box = RECT{std::max(box.left, clip->left), std::max(box.top, clip->top), std::min(box.right, clip->right),
                   std::min(box.bottom, clip->bottom)};
    const int baseline = (d->align & TA_BASELINE) == TA_BASELINE ? y : y + f->ascent;
    const int top = baseline - f->ascent;
    auto pixel = [bm, box](int px, int py) -> uint32_t*
    {
        if (px < box.left || py < box.top || px >= box.right || py >= box.bottom) return nullptr;
        return &bm->pixels[size_t(py) * size_t(bm->width) + size_t(px)];
    };
    if (d->bkMode == OPAQUE)
    {
        const uint32_t fill = GdiBlend(d->back, d->back, 0);
        for (int py = top; py < top + extent.cy; ++py)
            for (int px = x; px < x + extent.cx; ++px)
                if (uint32_t* p = pixel(px, py)) *p = fill;
    }
    int pen = x;
    for (int i = 0; i < count; ++i)
    {
        if (!GdiRenderGlyph(f, text[i])) continue;
        const FT_GlyphSlot slot = f->face->glyph;
        const FT_Bitmap& g = slot->bitmap;
        for (int gy = 0; gy < int(g.rows); ++gy)
            for (int gx = 0; gx < int(g.width); ++gx)
            {
                const uint32_t a = g.buffer[gy * g.pitch + gx];
                uint32_t* p = pixel(pen + slot->bitmap_left + gx, baseline - slot->bitmap_top + gy);
                if (p && a) *p = GdiBlend(GdiPixelColor(*p), d->text, a);
            }
        pen += int(slot->advance.x >> 6);
    }
    if (f->underline)
    {
        const int below =
            std::max(1, int(-FT_MulFix(f->face->underline_position, f->face->size->metrics.y_scale) >> 6));
        const int thick =
            std::max(1, int(FT_MulFix(f->face->underline_thickness, f->face->size->metrics.y_scale) >> 6));
        for (int py = baseline + below; py < baseline + below + thick; ++py)
            for (int px = x; px < pen; ++px)
                if (uint32_t* p = pixel(px, py)) *p = GdiBlend(0, d->text, 255);
    }
    return TRUE;
}
}  // namespace

BOOL TextOutW(HDC dc, int x, int y, const char16_t* text, int count)
{
    return GdiTextOut(dc, x, y, nullptr, text, count);
}

BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, const char16_t* text, UINT count, const INT* dx)
{
    if ((options & ~ETO_CLIPPED) != 0 || dx || ((options & ETO_CLIPPED) && !rect) ||
        count > UINT(std::numeric_limits<int>::max()))
        return FALSE;
    return GdiTextOut(dc, x, y, (options & ETO_CLIPPED) ? rect : nullptr, text, int(count));
}
