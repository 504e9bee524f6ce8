#include <strings.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "GdiObjects.h"
#include "win32/screen.h"

namespace
{
std::mutex g_dcLock;
std::unordered_map<HDC, std::unique_ptr<gdi::Dc>> g_dcs;

// The bitmaps of a 16-bit depth (every other one is 32-bit); true for 5-5-5.
std::unordered_map<HBITMAP, bool> g_bitmaps16;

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
    const gdi::Dc* from = dc ? gdi::FindDc(dc) : nullptr;
    if (dc && !from) return nullptr;
    HDC made = NewDc(false);
    if (from && (from->display || from->bitsPixel != 32))
    {
        gdi::Dc* d = gdi::FindDc(made);
        d->bitsPixel = from->bitsPixel;
        d->rgb555 = from->rgb555;
    }
    return made;
}

HDC CreateDCA(const char* driver, const char*, const char*, const void*)
{
    if (!driver || strcasecmp(driver, "DISPLAY") != 0) return nullptr;
    HDC made = NewDc(true);
    gdi::Dc* d = gdi::FindDc(made);
    d->display = true;
    plat::ScreenInfo info;
    if (plat::ScreenGetInfo(&info) && info.bitsPixel == 16)
    {
        d->bitsPixel = 16;
        d->rgb555 = info.rgb555;
    }
    return made;
}

BOOL DeleteDC(HDC dc)
{
    gdi::Dc* d = gdi::FindDc(dc);
    if (!d || (d->screen && !d->display)) return FALSE;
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
    if (plat::BitmapDelete(object))
    {
        std::lock_guard guard(g_dcLock);
        g_bitmaps16.erase(object);
        return TRUE;
    }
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
            return gdi::FindDc(dc)->bitsPixel;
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
    const gdi::Dc* d = gdi::FindDc(dc);
    if (!d) return nullptr;
    HBITMAP bm = plat::BitmapCreate(width, height);
    if (bm && d->bitsPixel == 16)
    {
        std::lock_guard guard(g_dcLock);
        g_bitmaps16[bm] = d->rgb555;
    }
    return bm;
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int x1, int y1, DWORD rop)
{
    gdi::Dc* to = gdi::FindDc(dst);
    gdi::Dc* from = gdi::FindDc(src);
    if (!to || !from || to->screen || rop != SRCCOPY) return FALSE;
    plat::BitmapData* target = plat::BitmapFind(to->bitmap);
    if (!target || width <= 0 || height <= 0) return target ? TRUE : FALSE;
    // Only the part that lands inside the destination is looked at.
    const int64_t cx1 = std::max<int64_t>(x, 0), cy1 = std::max<int64_t>(y, 0);
    const int64_t cx2 = std::min<int64_t>(int64_t(x) + width, target->width);
    const int64_t cy2 = std::min<int64_t>(int64_t(y) + height, target->height);
    if (cx2 <= cx1 || cy2 <= cy1) return TRUE;
    const int w = int(cx2 - cx1), h = int(cy2 - cy1);
    const int64_t sx = int64_t(x1) + (cx1 - x), sy = int64_t(y1) + (cy1 - y);
    if (from->screen)
    {
        if (!from->display || sx < INT32_MIN || sy < INT32_MIN || sx + w > INT32_MAX || sy + h > INT32_MAX)
            return FALSE;
        std::vector<uint32_t> part(size_t(w) * size_t(h));
        if (!plat::ScreenRead(int(sx), int(sy), w, h, part.data())) return FALSE;
        for (int r = 0; r < h; ++r)
            std::memcpy(&target->pixels[size_t(cy1 + r) * size_t(target->width) + size_t(cx1)],
                        part.data() + size_t(r) * size_t(w), size_t(w) * sizeof(uint32_t));
        return TRUE;
    }
    const plat::BitmapData* source = plat::BitmapFind(from->bitmap);
    if (!source) return FALSE;
    // Copied through a buffer, so that a DC may copy onto itself; a pixel the source lacks
    // stays as it was.
    std::vector<uint32_t> part(size_t(w) * size_t(h));
    std::vector<uint8_t> inside(size_t(w) * size_t(h));
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
        {
            const int64_t px = sx + c, py = sy + r;
            const size_t at = size_t(r) * size_t(w) + size_t(c);
            inside[at] = px >= 0 && py >= 0 && px < source->width && py < source->height;
            if (inside[at]) part[at] = source->pixels[size_t(py) * size_t(source->width) + size_t(px)];
        }
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
        {
            const size_t at = size_t(r) * size_t(w) + size_t(c);
            if (inside[at]) target->pixels[size_t(cy1 + r) * size_t(target->width) + size_t(cx1 + c)] = part[at];
        }
    return TRUE;
}

namespace
{
struct SBitmapDepth
{
    int bits = 32;
    bool rgb555 = false;
};

SBitmapDepth DepthOf(HBITMAP bitmap)
{
    std::lock_guard guard(g_dcLock);
    auto it = g_bitmaps16.find(bitmap);
    return it == g_bitmaps16.end() ? SBitmapDepth{} : SBitmapDepth{16, it->second};
}

LONG RowBytes(const plat::BitmapData& bm, const SBitmapDepth& depth)
{
    const LONG bytes = LONG(bm.width) * (depth.bits / 8);
    return (bytes + 1) & ~LONG(1);
}
}  // namespace

LONG GetBitmapBits(HBITMAP bitmap, LONG bytes, void* bits)
{
    const plat::BitmapData* bm = plat::BitmapFind(bitmap);
    if (!bm || !bits || bytes <= 0) return 0;
    const SBitmapDepth depth = DepthOf(bitmap);
    const LONG rowBytes = RowBytes(*bm, depth);
    const int64_t total = std::min<int64_t>(int64_t(rowBytes) * bm->height, bytes);
    auto* out = static_cast<uint8_t*>(bits);
    std::vector<uint8_t> row(size_t(rowBytes), 0);
    for (int y = 0; int64_t(y) * rowBytes < total; ++y)
    {
        const uint32_t* px = &bm->pixels[size_t(y) * size_t(bm->width)];
        for (int x = 0; x < bm->width; ++x)
        {
            const uint32_t r = (px[x] >> 16) & 0xFF, g = (px[x] >> 8) & 0xFF, b = px[x] & 0xFF;
            if (depth.bits == 32)
            {
                std::memcpy(&row[size_t(x) * 4], &px[x], 4);
                continue;
            }
            const uint16_t v = depth.rgb555 ? uint16_t((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3))
                                            : uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
            row[size_t(x) * 2] = uint8_t(v);
            row[size_t(x) * 2 + 1] = uint8_t(v >> 8);
        }
        const int64_t at = int64_t(y) * rowBytes;
        std::memcpy(out + at, row.data(), size_t(std::min<int64_t>(rowBytes, total - at)));
    }
    return LONG(total);
}

int GetObjectA(HGDIOBJ object, int size, void* out)
{
    const plat::BitmapData* bm = plat::BitmapFind(object);
    if (!bm) return 0;
    if (!out) return int(sizeof(BITMAP));
    if (size < int(sizeof(BITMAP))) return 0;
    const SBitmapDepth depth = DepthOf(object);
    BITMAP info{0, bm->width, bm->height, RowBytes(*bm, depth), 1, WORD(depth.bits), nullptr};
    std::memcpy(out, &info, sizeof(info));
    return int(sizeof(BITMAP));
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
