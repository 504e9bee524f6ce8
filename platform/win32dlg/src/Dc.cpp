#include "win32dlg/Dc.h"

#include <algorithm>
#include <string>
#include <vector>

#include "WindowState.h"
#include "win32dlg/Wnd.h"

namespace
{
constexpr UINT kNoPrefix = 0x0800;  // DT_NOPREFIX

RECT Intersect(const RECT& a, const RECT& b)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

// "&x" shows x (underlined on Windows), "&&" one ampersand.
std::string WithoutPrefixes(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        else if (text[i] == '&')
            continue;
        out += text[i];
        // The trail byte of a double-byte character is never a prefix.
        if (static_cast<unsigned char>(text[i]) >= 0x81 && i + 1 < text.size()) out += text[++i];
    }
    return out;
}

// Single-line text loses its line ends; carriage returns never count.
std::string WithoutLineEnds(std::string text, bool single)
{
    std::erase_if(text, [single](char c) { return c == '\r' || (single && c == '\n'); });
    return text;
}

// A memory DC of the GDI layer with the font a CDC draws with, over a surface's bitmap.
class SurfaceDc
{
public:
    explicit SurfaceDc(HGDIOBJ font) : m_dc(CreateCompatibleDC(nullptr))
    {
        SelectObject(m_dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    }
    ~SurfaceDc() { DeleteDC(m_dc); }
    SurfaceDc(const SurfaceDc&) = delete;
    SurfaceDc& operator=(const SurfaceDc&) = delete;

    HDC Get() const { return m_dc; }
    // The font's cell height; 0 when the font cannot be loaded.
    int LineHeight() const
    {
        SIZE cell{};
        return GetTextExtentPoint32W(m_dc, u"", 0, &cell) ? static_cast<int>(cell.cy) : 0;
    }

private:
    HDC m_dc;
};
}  // namespace

void win32dlg::Surface::Resize(int w, int h, uint32_t fill)
{
    HBITMAP next = plat::BitmapCreate(w, h);
    plat::BitmapData* to = plat::BitmapFind(next);
    if (to)
    {
        std::fill(to->pixels.begin(), to->pixels.end(), fill);
        if (const uint32_t* from = Pixels())
            for (int y = 0; y < std::min(h, height); ++y)
                std::copy_n(from + static_cast<ptrdiff_t>(y) * width, std::min(w, width),
                            to->pixels.begin() + static_cast<ptrdiff_t>(y) * w);
    }
    plat::BitmapDelete(bitmap);
    bitmap = next;
    width = to ? w : 0;
    height = to ? h : 0;
}

int win32dlg::LineHeight()
{
    SurfaceDc text(nullptr);
    return text.LineHeight();
}

void CDC::Attach(win32dlg::Surface* surface, int originX, int originY, const RECT& clip)
{
    m_surface = surface;
    m_originX = originX;
    m_originY = originY;
    m_clip = surface ? Intersect(clip, RECT{0, 0, surface->width, surface->height}) : RECT{0, 0, 0, 0};
}

void CDC::Aim(HDC dc) const
{
    ::SelectObject(dc, m_surface->bitmap);
    ::SetTextColor(dc, m_textColor);
    ::SetBkColor(dc, m_bkColor);
    ::SetBkMode(dc, m_bkMode);
    SetViewportOrgEx(dc, m_originX, m_originY, nullptr);
    IntersectClipRect(dc, m_clip.left - m_originX, m_clip.top - m_originY, m_clip.right - m_originX,
                      m_clip.bottom - m_originY);
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    if (!rect || !m_surface || !m_surface->bitmap) return;
    HBRUSH brush = ::CreateSolidBrush(color);
    SurfaceDc dc(m_font);
    Aim(dc.Get());
    ::FillRect(dc.Get(), rect, brush);
    ::DeleteObject(brush);
}

BOOL CDC::FillRect(LPCRECT rect, CBrush* brush)
{
    if (!rect || !brush || !brush->m_hObject || !m_surface || !m_surface->bitmap) return FALSE;
    SurfaceDc dc(m_font);
    Aim(dc.Get());
    return ::FillRect(dc.Get(), rect, static_cast<HBRUSH>(brush->m_hObject)) ? TRUE : FALSE;
}

void CDC::FrameRect(LPCRECT rect, COLORREF color)
{
    if (!rect || rect->right <= rect->left || rect->bottom <= rect->top) return;
    const RECT edges[] = {
        {rect->left, rect->top, rect->right, rect->top + 1},
        {rect->left, rect->bottom - 1, rect->right, rect->bottom},
        {rect->left, rect->top, rect->left + 1, rect->bottom},
        {rect->right - 1, rect->top, rect->right, rect->bottom},
    };
    for (const RECT& e : edges) FillSolidRect(&e, color);
}

int CDC::SetBkMode(int mode)
{
    const int old = m_bkMode;
    if (mode == TRANSPARENT || mode == OPAQUE) m_bkMode = mode;
    return old;
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    const COLORREF old = m_bkColor;
    m_bkColor = color & 0x00FFFFFFu;
    return old;
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    const COLORREF old = m_textColor;
    m_textColor = color & 0x00FFFFFFu;
    return old;
}

HGDIOBJ CDC::SelectObject(HGDIOBJ object)
{
    // Brushes are given to FillRect.
    if (object != GetStockObject(DEFAULT_GUI_FONT) && object != GetStockObject(SYSTEM_FONT)) return nullptr;
    HGDIOBJ old = m_font ? m_font : GetStockObject(DEFAULT_GUI_FONT);
    m_font = object;
    return old;
}

int CDC::DrawText(LPCSTR text, int count, LPRECT rect, UINT format)
{
    if (!text || !rect) return 0;
    std::string_view raw = count < 0 ? std::string_view(text) : std::string_view(text, static_cast<size_t>(count));
    if (const size_t end = raw.find('\0'); end != std::string_view::npos) raw = raw.substr(0, end);
    const bool single = (format & DT_SINGLELINE) != 0;
    const std::string shown = WithoutLineEnds((format & kNoPrefix) ? std::string(raw) : WithoutPrefixes(raw), single);
    // Vertical placement is for single lines only.
    if (!single) format &= ~(DT_VCENTER | DT_BOTTOM);
    SurfaceDc dc(m_font);
    const bool drawing = !(format & DT_CALCRECT) && m_surface && m_surface->bitmap;
    if (!drawing && !(format & DT_CALCRECT))
    {
        RECT measured = *rect;
        return DrawTextA(dc.Get(), shown.data(), static_cast<int>(shown.size()), &measured, format | DT_CALCRECT);
    }
    if (drawing) Aim(dc.Get());
    return DrawTextA(dc.Get(), shown.data(), static_cast<int>(shown.size()), rect, format);
}

BOOL CDC::DrawIcon(int x, int y, HICON icon)
{
    if (!icon) return FALSE;
    const RECT r{x, y, x + 32, y + 32};
    FillSolidRect(&r, RGB(0, 90, 160));
    const RECT inner{x + 8, y + 8, x + 24, y + 24};
    FillSolidRect(&inner, RGB(255, 255, 255));
    return TRUE;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    const uint32_t* pixels = m_surface ? m_surface->Pixels() : nullptr;
    if (!pixels) return 0;
    const int sx = x + m_originX, sy = y + m_originY;
    if (sx < 0 || sy < 0 || sx >= m_surface->width || sy >= m_surface->height) return 0;
    return win32dlg::ColorOf(
        pixels[static_cast<size_t>(sy) * static_cast<size_t>(m_surface->width) + static_cast<size_t>(sx)]);
}

CPaintDC::CPaintDC(CWnd* window)
{
    win32dlg::WindowState* state = win32dlg::StateOf(window);
    win32dlg::WindowState* dialog = win32dlg::DialogOf(state);
    if (!dialog) return;
    if (state == dialog)
        Attach(&dialog->surface, 0, 0, RECT{0, 0, dialog->surface.width, dialog->surface.height});
    else
        Attach(&dialog->surface, state->rect.left, state->rect.top, state->rect);
    window->GetClientRect(&m_rcPaint);
}
