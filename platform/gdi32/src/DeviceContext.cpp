#include <algorithm>
#include <limits>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "GdiObjects.h"

namespace
{
std::mutex g_dcLock;
std::unordered_map<HDC, std::unique_ptr<gdi::Dc>> g_dcs;

HDC NewDc(bool screen)
{
    auto dc = std::make_unique<gdi::Dc>();
    dc->screen = screen;
    dc->bitmap = screen ? nullptr : gdi::StockBitmap();
    dc->font = gdi::StockFont();
    HDC handle = dc.get();
    std::lock_guard guard(g_dcLock);
    g_dcs.emplace(handle, std::move(dc));
    return handle;
}

uint32_t* DcPixel(gdi::Dc* dc, int x, int y)
{
    plat::BitmapData* bm = dc ? plat::BitmapFind(dc->bitmap) : nullptr;
    if (!bm) return nullptr;
    x += dc->origin.x;
    y += dc->origin.y;
    const RECT box = gdi::DrawBox(dc, bm);
    if (x < box.left || y < box.top || x >= box.right || y >= box.bottom) return nullptr;
    return &bm->pixels[size_t(y) * size_t(bm->width) + size_t(x)];
}
}  // namespace

namespace gdi
{
Dc* FindDc(HDC dc)
{
    std::lock_guard guard(g_dcLock);
    auto it = g_dcs.find(dc);
    return it == g_dcs.end() ? nullptr : it->second.get();
}

RECT DrawBox(const Dc* dc, const plat::BitmapData* bm, const RECT* extra)
{
    RECT box{0, 0, bm->width, bm->height};
    auto cut = [&box](const RECT& r)
    {
        box = RECT{std::max(box.left, r.left), std::max(box.top, r.top), std::min(box.right, r.right),
                   std::min(box.bottom, r.bottom)};
    };
    if (dc->clipped) cut(dc->clip);
    if (extra) cut(*extra);
    return box;
}

HBITMAP StockBitmap()
{
    static HBITMAP stock = plat::BitmapCreate(1, 1);
    return stock;
}
}  // namespace gdi

HDC GetDC(HWND)
{
    return NewDc(true);
}

int ReleaseDC(HWND, HDC dc)
{
    gdi::Dc* d = gdi::FindDc(dc);
    if (!d || !d->screen) return 0;
    std::lock_guard guard(g_dcLock);
    g_dcs.erase(dc);
    return 1;
}

HDC CreateCompatibleDC(HDC dc)
{
    if (dc && !gdi::FindDc(dc)) return nullptr;
    return NewDc(false);
}

BOOL DeleteDC(HDC dc)
{
    gdi::Dc* d = gdi::FindDc(dc);
    if (!d || d->screen) return FALSE;
    std::lock_guard guard(g_dcLock);
    g_dcs.erase(dc);
    return TRUE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    gdi::Dc* d = gdi::FindDc(dc);
    if (!d || !object) return nullptr;
    if (plat::BitmapFind(object))
    {
        if (d->screen) return nullptr;
        HGDIOBJ old = d->bitmap;
        d->bitmap = object;
        return old;
    }
    if (gdi::FindFont(object))
    {
        HGDIOBJ old = d->font;
        d->font = object;
        return old;
    }
    return nullptr;
}

BOOL DeleteObject(HGDIOBJ object)
{
    if (!object || object == gdi::StockBitmap() || gdi::IsStockFont(object) || gdi::IsStockBrush(object)) return FALSE;
    if (plat::BitmapDelete(object)) return TRUE;
    if (gdi::DeleteBrush(object)) return TRUE;
    return gdi::DeleteFont(object) ? TRUE : FALSE;
}

int SetMapMode(HDC dc, int mode)
{
    gdi::Dc* d = gdi::FindDc(dc);
    if (!d || mode < 1 || mode > 8) return 0;
    const int old = d->mapMode;
    d->mapMode = mode;
    return old;
}

int GetDeviceCaps(HDC dc, int index)
{
    if (!gdi::FindDc(dc)) return 0;
    switch (index)
    {
        case LOGPIXELSX:
        case LOGPIXELSY:
            return 96;
        case BITSPIXEL:
            return 32;
        case PLANES:
            return 1;
        case HORZRES:
            return 1024;
        case VERTRES:
            return 768;
        default:
            return 0;
    }
}

COLORREF SetTextColor(HDC dc, COLORREF color)
{
    gdi::Dc* d = gdi::FindDc(dc);
    if (!d) return CLR_INVALID;
    const COLORREF old = d->text;
    d->text = color & 0xFFFFFF;
    return old;
}

COLORREF SetBkColor(HDC dc, COLORREF color)
{
    gdi::Dc* d = gdi::FindDc(dc);
    if (!d) return CLR_INVALID;
    const COLORREF old = d->back;
    d->back = color & 0xFFFFFF;
    return old;
}

int SetBkMode(HDC dc, int mode)
{
    gdi::Dc* d = gdi::FindDc(dc);
    if (!d || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
    const int old = d->bkMode;
    d->bkMode = mode;
    return old;
}

UINT SetTextAlign(HDC dc, UINT align)
{
    gdi::Dc* d = gdi::FindDc(dc);
    if (!d) return GDI_ERROR;
    const UINT old = d->align;
    d->align = align;
    return old;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color)
{
    uint32_t* p = DcPixel(gdi::FindDc(dc), x, y);
    if (!p) return CLR_INVALID;
    *p = (uint32_t(GetRValue(color)) << 16) | (uint32_t(GetGValue(color)) << 8) | GetBValue(color);
    return color & 0xFFFFFF;
}

COLORREF GetPixel(HDC dc, int x, int y)
{
    const uint32_t* p = DcPixel(gdi::FindDc(dc), x, y);
    if (!p) return CLR_INVALID;
    return RGB(BYTE(*p >> 16), BYTE(*p >> 8), BYTE(*p));
}

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD)
{
    if (bits) *bits = nullptr;
    if (dc && !gdi::FindDc(dc)) return nullptr;
    if (!info || usage != DIB_RGB_COLORS || section) return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biBitCount != 32 || h.biCompression != BI_RGB ||
        h.biHeight >= 0 || h.biHeight == std::numeric_limits<LONG>::min())
        return nullptr;
    HBITMAP bm = plat::BitmapCreate(h.biWidth, -h.biHeight);
    if (bm && bits) *bits = plat::BitmapFind(bm)->pixels.data();
    return bm;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    if (!gdi::FindDc(dc)) return nullptr;
    return plat::BitmapCreate(width, height);
}

int MulDiv(int a, int b, int c)
{
    if (c == 0) return -1;
    const int64_t p = int64_t(a) * b;
    int64_t q = p / c;
    const int64_t r = p % c;
    // Round half away from zero.
    if (2 * (r < 0 ? -r : r) >= (c < 0 ? -int64_t(c) : int64_t(c))) q += ((p < 0) != (c < 0)) ? -1 : 1;
    if (q > std::numeric_limits<int>::max() || q < std::numeric_limits<int>::min()) return -1;
    return int(q);
}
