// Brushes, rectangles, clipping, stretched copies and bitmap files.

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "GdiObjects.h"
#include "win32/last_error.h"
#include "win32/whole_file.h"

namespace
{
std::mutex g_brushLock;
std::unordered_map<HBRUSH, std::unique_ptr<gdi::Brush>> g_brushes;

constexpr COLORREF kStockBrushColors[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128), RGB(64, 64, 64),
                                          RGB(0, 0, 0)};

gdi::Brush* StockBrushes()
{
    static gdi::Brush stock[6] = {{kStockBrushColors[0], false}, {kStockBrushColors[1], false},
                                  {kStockBrushColors[2], false}, {kStockBrushColors[3], false},
                                  {kStockBrushColors[4], false}, {0, true}};
    return stock;
}

uint32_t PaintPixelOf(COLORREF c)
{
    return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

// The rectangle moved into device coordinates and cut to what the DC may change.
bool DeviceBox(const gdi::Dc* d, const plat::BitmapData* bm, const RECT& r, RECT* out)
{
    const RECT moved{r.left + d->origin.x, r.top + d->origin.y, r.right + d->origin.x, r.bottom + d->origin.y};
    *out = gdi::DrawBox(d, bm, &moved);
    return out->left < out->right && out->top < out->bottom;
}

uint32_t BmpU32(const std::string& b, size_t at)
{
    uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

uint16_t BmpU16(const std::string& b, size_t at)
{
    uint16_t v = 0;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}

// An uncompressed 8-, 24- or 32-bit BMP; null for anything else, never reading past the bytes.
HBITMAP ReadBmp(const std::string& b)
{
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return nullptr;
    const uint32_t dataAt = BmpU32(b, 10), header = BmpU32(b, 14);
    if (header < 40 || header > b.size() - 14) return nullptr;
    const int32_t width = int32_t(BmpU32(b, 18)), rawHeight = int32_t(BmpU32(b, 22));
    const uint16_t bpp = BmpU16(b, 28);
    const uint32_t compression = BmpU32(b, 30);
    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN || compression != 0) return nullptr;
    if (bpp != 8 && bpp != 24 && bpp != 32) return nullptr;
    const int height = rawHeight < 0 ? -rawHeight : rawHeight;
    const size_t stride = (size_t(width) * bpp / 8 + 3) & ~size_t(3);
    const size_t paletteAt = 14 + size_t(header);
    size_t colors = 0;
    if (bpp == 8)
    {
        colors = BmpU32(b, 46);
        if (colors == 0 || colors > 256) colors = 256;
        if (paletteAt + colors * 4 > b.size()) return nullptr;
    }
    if (dataAt > b.size() || stride * size_t(height) > b.size() - dataAt) return nullptr;
    HBITMAP bm = plat::BitmapCreate(width, height);
    plat::BitmapData* data = plat::BitmapFind(bm);
    if (!data) return nullptr;
    for (int row = 0; row < height; ++row)
    {
        const size_t src = dataAt + stride * size_t(rawHeight < 0 ? row : height - 1 - row);
        uint32_t* dst = &data->pixels[size_t(row) * size_t(width)];
        for (int x = 0; x < width; ++x)
        {
            const unsigned char* p = reinterpret_cast<const unsigned char*>(b.data()) + src + size_t(x) * bpp / 8;
            if (bpp == 8)
            {
                if (*p >= colors) continue;
                p = reinterpret_cast<const unsigned char*>(b.data()) + paletteAt + size_t(*p) * 4;
            }
            dst[x] = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
        }
    }
    return bm;
}
}  // namespace

namespace gdi
{
HBRUSH StockBrush(int index)
{
    return index >= WHITE_BRUSH && index <= NULL_BRUSH ? &StockBrushes()[index] : nullptr;
}

bool IsStockBrush(HGDIOBJ object)
{
    const gdi::Brush* stock = StockBrushes();
    return object >= static_cast<const void*>(stock) && object < static_cast<const void*>(stock + 6);
}

bool DeleteBrush(HGDIOBJ object)
{
    std::lock_guard guard(g_brushLock);
    return g_brushes.erase(object) != 0;
}

bool BrushColor(HBRUSH brush, COLORREF* color)
{
    const uintptr_t value = reinterpret_cast<uintptr_t>(brush);
    if (value >= 1 && value <= 31)
    {
        *color = GetSysColor(int(value - 1));
        return true;
    }
    const gdi::Brush* b = nullptr;
    if (IsStockBrush(brush))
        b = static_cast<const gdi::Brush*>(brush);
    else
    {
        std::lock_guard guard(g_brushLock);
        auto it = g_brushes.find(brush);
        if (it != g_brushes.end()) b = it->second.get();
    }
    if (!b || b->hollow) return false;
    *color = b->color;
    return true;
}
}  // namespace gdi

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous)
{
    gdi::Dc* d = gdi::FindDc(dc);
    if (!d) return FALSE;
    if (previous) *previous = d->origin;
    d->origin = POINT{x, y};
    return TRUE;
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom)
{
    gdi::Dc* d = gdi::FindDc(dc);
    if (!d) return 0;
    RECT r{left + d->origin.x, top + d->origin.y, right + d->origin.x, bottom + d->origin.y};
    if (d->clipped)
        r = RECT{std::max(r.left, d->clip.left), std::max(r.top, d->clip.top), std::min(r.right, d->clip.right),
                 std::min(r.bottom, d->clip.bottom)};
    d->clip = r;
    d->clipped = true;
    return r.left < r.right && r.top < r.bottom ? SIMPLEREGION : NULLREGION;
}

DWORD GetSysColor(int index)
{
    switch (index)
    {
        case COLOR_WINDOW:
            return RGB(255, 255, 255);
        case COLOR_BTNFACE:
            return RGB(240, 240, 240);
        default:
            return 0;
    }
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    auto brush = std::make_unique<gdi::Brush>();
    brush->color = color & 0xFFFFFF;
    HBRUSH handle = brush.get();
    std::lock_guard guard(g_brushLock);
    g_brushes.emplace(handle, std::move(brush));
    return handle;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    gdi::Dc* d = gdi::FindDc(dc);
    plat::BitmapData* bm = d ? plat::BitmapFind(d->bitmap) : nullptr;
    COLORREF color = 0;
    if (!bm || !rect || !gdi::BrushColor(brush, &color)) return 0;
    RECT box{};
    if (!DeviceBox(d, bm, *rect, &box)) return 1;
    const uint32_t fill = PaintPixelOf(color);
    for (int y = box.top; y < box.bottom; ++y)
        std::fill_n(&bm->pixels[size_t(y) * size_t(bm->width) + size_t(box.left)], box.right - box.left, fill);
    return 1;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect)
{
    gdi::Dc* d = gdi::FindDc(dc);
    plat::BitmapData* bm = d ? plat::BitmapFind(d->bitmap) : nullptr;
    if (!bm || !rect) return FALSE;
    const RECT r{rect->left + d->origin.x, rect->top + d->origin.y, rect->right + d->origin.x,
                 rect->bottom + d->origin.y};
    if (r.left >= r.right || r.top >= r.bottom) return TRUE;
    const RECT box = gdi::DrawBox(d, bm);
    auto invert = [&](int x, int y)
    {
        if (((x + y) & 1) != 0 || x < box.left || y < box.top || x >= box.right || y >= box.bottom) return;
        bm->pixels[size_t(y) * size_t(bm->width) + size_t(x)] ^= 0xFFFFFFu;
    };
    for (int x = r.left; x < r.right; ++x)
    {
        invert(x, r.top);
        if (r.bottom - 1 != r.top) invert(x, r.bottom - 1);
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y)
    {
        invert(r.left, y);
        if (r.right - 1 != r.left) invert(r.right - 1, y);
    }
    return TRUE;
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int sw, int sh, DWORD rop)
{
    gdi::Dc* to = gdi::FindDc(dst);
    gdi::Dc* from = gdi::FindDc(src);
    plat::BitmapData* tb = to ? plat::BitmapFind(to->bitmap) : nullptr;
    const plat::BitmapData* fb = from ? plat::BitmapFind(from->bitmap) : nullptr;
    if (!tb || !fb || rop != SRCCOPY || width <= 0 || height <= 0 || sw <= 0 || sh <= 0) return FALSE;
    RECT box{};
    if (!DeviceBox(to, tb, RECT{x, y, x + width, y + height}, &box)) return TRUE;
    const int ox = x + to->origin.x, oy = y + to->origin.y;
    const int fx = sx + from->origin.x, fy = sy + from->origin.y;
    const std::vector<uint32_t> source = fb->pixels;  // source and destination may be one bitmap
    for (int py = box.top; py < box.bottom; ++py)
    {
        const int srcY = fy + int(int64_t(py - oy) * sh / height);
        if (srcY < 0 || srcY >= fb->height) continue;
        for (int px = box.left; px < box.right; ++px)
        {
            const int srcX = fx + int(int64_t(px - ox) * sw / width);
            if (srcX < 0 || srcX >= fb->width) continue;
            tb->pixels[size_t(py) * size_t(tb->width) + size_t(px)] =
                source[size_t(srcY) * size_t(fb->width) + size_t(srcX)];
        }
    }
    return TRUE;
}

HANDLE LoadImageA(HINSTANCE, const char* name, UINT type, int, int, UINT flags)
{
    if (!name || type != IMAGE_BITMAP || !(flags & LR_LOADFROMFILE))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::string bytes;
    if (!plat::wholefile::ReadAll(name, bytes))
    {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    HBITMAP bm = ReadBmp(bytes);
    if (!bm) SetLastError(ERROR_INVALID_DATA);
    return bm;
}
