#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "GdiObjects.h"
#include "quillet/Convert.h"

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
    x += d->origin.x;
    y += d->origin.y;
    RECT shifted{};
    if (clip)
        shifted = RECT{clip->left + d->origin.x, clip->top + d->origin.y, clip->right + d->origin.x,
                       clip->bottom + d->origin.y};
    const RECT box = gdi::DrawBox(d, bm, clip ? &shifted : nullptr);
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

namespace
{
struct TextLine
{
    size_t begin, end;  // characters of the text
    int width;
};

int GdiLineWidth(HDC dc, const std::u16string& text, size_t begin, size_t end)
{
    SIZE s{};
    if (end <= begin || !GetTextExtentPoint32W(dc, text.data() + begin, int(end - begin), &s)) return 0;
    return int(s.cx);
}

// Splits the text into lines by its ends of line and, with word breaks, by the width.
std::vector<TextLine> GdiSplitLines(HDC dc, const std::u16string& text, UINT format, int width)
{
    std::vector<TextLine> lines;
    const bool single = (format & DT_SINGLELINE) != 0;
    const bool wrap = (format & DT_WORDBREAK) != 0 && !single;
    size_t at = 0;
    while (at <= text.size())
    {
        size_t end = at;
        while (end < text.size() && (single || (text[end] != u'\n' && text[end] != u'\r'))) ++end;
        size_t next = end;
        if (next < text.size() && text[next] == u'\r') ++next;
        if (next < text.size() && text[next] == u'\n') ++next;
        size_t start = at;
        while (wrap && start < end && GdiLineWidth(dc, text, start, end) > width)
        {
            size_t cut = start + 1;  // the longest head that fits, at least one character
            while (cut < end && GdiLineWidth(dc, text, start, cut + 1) <= width) ++cut;
            size_t space = cut;
            while (space > start && text[space] != u' ') --space;
            if (space > start) cut = space;
            lines.push_back({start, cut, GdiLineWidth(dc, text, start, cut)});
            start = cut;
            while (start < end && text[start] == u' ') ++start;
        }
        lines.push_back({start, end, GdiLineWidth(dc, text, start, end)});
        if (next == end) break;
        at = next;
    }
    return lines;
}
}  // namespace

int DrawTextA(HDC dc, const char* text, int count, RECT* rect, UINT format)
{
    gdi::Dc* d = gdi::FindDc(dc);
    gdi::Font* f = d ? gdi::FindFont(d->font) : nullptr;
    if (!f || !f->face || !text || !rect) return 0;  // a font that did not load measures nothing
    const size_t length = count < 0 ? std::strlen(text) : size_t(count);
    const std::u16string wide = quillet::GbkToUtf16(std::string_view(text, length));
    const int lineHeight = f->ascent + f->descent;
    const std::vector<TextLine> lines = GdiSplitLines(dc, wide, format, int(rect->right - rect->left));
    const int total = lineHeight * int(lines.size());
    if (format & DT_CALCRECT)
    {
        int widest = 0;
        for (const TextLine& line : lines) widest = std::max(widest, line.width);
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }
    int top = int(rect->top);
    if (format & DT_VCENTER)
        top += (int(rect->bottom - rect->top) - total) / 2;
    else if (format & DT_BOTTOM)
        top = int(rect->bottom) - total;
    const UINT savedAlign = d->align;
    d->align = TA_LEFT | TA_TOP;
    const RECT* clip = (format & DT_NOCLIP) ? nullptr : rect;
    int y = top;
    for (const TextLine& line : lines)
    {
        int x = int(rect->left);
        if (format & DT_CENTER)
            x += (int(rect->right - rect->left) - line.width) / 2;
        else if (format & DT_RIGHT)
            x = int(rect->right) - line.width;
        if (line.end > line.begin) GdiTextOut(dc, x, y, clip, wide.data() + line.begin, int(line.end - line.begin));
        y += lineHeight;
    }
    d->align = savedAlign;
    return (format & (DT_VCENTER | DT_BOTTOM)) ? y - int(rect->top) : total;
}
