#include "win32dlg/Dc.h"

#include <algorithm>
#include <string>
#include <vector>

#include "GdiObjects.h"
#include "WindowState.h"
#include "quillet/Convert.h"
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

std::vector<std::u16string> LinesOf(const std::string& gbk, bool single)
{
    std::vector<std::u16string> lines;
    std::string current;
    for (char c : gbk)
    {
        if (c == '\r') continue;
        if (c == '\n')
        {
            if (single) continue;
            lines.push_back(quillet::GbkToUtf16(current));
            current.clear();
            continue;
        }
        current += c;
    }
    lines.push_back(quillet::GbkToUtf16(current));
    return lines;
}
}  // namespace

void win32dlg::Surface::Resize(int w, int h, uint32_t fill)
{
    w = std::max(w, 0);
    h = std::max(h, 0);
    std::vector<uint32_t> next(static_cast<size_t>(w) * static_cast<size_t>(h), fill);
    for (int y = 0; y < std::min(h, height); ++y)
        std::copy_n(pixels.begin() + static_cast<ptrdiff_t>(y) * width, std::min(w, width),
                    next.begin() + static_cast<ptrdiff_t>(y) * w);
    pixels.swap(next);
    width = w;
    height = h;
}

void CDC::Attach(win32dlg::Surface* surface, int originX, int originY, const RECT& clip)
{
    m_surface = surface;
    m_originX = originX;
    m_originY = originY;
    m_clip = surface ? Intersect(clip, RECT{0, 0, surface->width, surface->height}) : RECT{0, 0, 0, 0};
}

bool CDC::ToSurface(const RECT& in, RECT& out) const
{
    if (!m_surface) return false;
    out = Intersect(RECT{in.left + m_originX, in.top + m_originY, in.right + m_originX, in.bottom + m_originY}, m_clip);
    return out.right > out.left && out.bottom > out.top;
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    RECT r;
    if (!rect || !ToSurface(*rect, r)) return;
    const uint32_t p = win32dlg::PixelOf(color);
    for (int y = r.top; y < r.bottom; ++y)
        std::fill_n(m_surface->pixels.begin() + static_cast<ptrdiff_t>(y) * m_surface->width + r.left, r.right - r.left,
                    p);
}

BOOL CDC::FillRect(LPCRECT rect, CBrush* brush)
{
    if (!rect || !brush || !brush->m_hObject || !m_surface) return FALSE;
    FillSolidRect(rect, brush->GetColor());
    return TRUE;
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
    if (object != win32dlg::StockFont()) return nullptr;  // brushes are given to FillRect
    HGDIOBJ old = m_font ? m_font : win32dlg::StockFont();
    m_font = object;
    return old;
}

int CDC::DrawText(LPCSTR text, int count, LPRECT rect, UINT format)
{
    if (!text || !rect) return 0;
    std::string_view raw = count < 0 ? std::string_view(text) : std::string_view(text, static_cast<size_t>(count));
    if (const size_t end = raw.find('\0'); end != std::string_view::npos) raw = raw.substr(0, end);
    const std::string shown = (format & kNoPrefix) ? std::string(raw) : WithoutPrefixes(raw);
    const bool single = (format & DT_SINGLELINE) != 0;
    const std::vector<std::u16string> lines = LinesOf(shown, single);
    const int lineHeight = win32dlg::LineHeight();
    if (lineHeight <= 0) return 0;
    const RECT none{0, 0, 0, 0};
    bool ok = true;
    std::vector<int> widths;
    int widest = 0;
    for (const auto& line : lines)
    {
        widths.push_back(win32dlg::DrawGlyphs(nullptr, none, 0, 0, line, 0, ok));
        widest = std::max(widest, widths.back());
    }
    if (!ok) return 0;
    const int total = lineHeight * static_cast<int>(lines.size());
    if (format & DT_CALCRECT)
    {
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }
    if (!m_surface) return total;
    int y = rect->top;
    if (single && (format & DT_VCENTER))
        y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    else if (single && (format & DT_BOTTOM))
        y = rect->bottom - lineHeight;
    RECT clip = m_clip;
    if (!(format & DT_NOCLIP))
        clip = Intersect(clip, RECT{rect->left + m_originX, rect->top + m_originY, rect->right + m_originX,
                                    rect->bottom + m_originY});
    const uint32_t color = win32dlg::PixelOf(m_textColor);
    for (size_t i = 0; i < lines.size(); ++i, y += lineHeight)
    {
        int x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (rect->right - rect->left - widths[i]) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - widths[i];
        if (m_bkMode == OPAQUE)
        {
            const RECT cell = Intersect(
                RECT{x + m_originX, y + m_originY, x + m_originX + widths[i], y + m_originY + lineHeight}, clip);
            const uint32_t bk = win32dlg::PixelOf(m_bkColor);
            for (int py = cell.top; py < cell.bottom; ++py)
                std::fill_n(m_surface->pixels.begin() + static_cast<ptrdiff_t>(py) * m_surface->width + cell.left,
                            cell.right - cell.left, bk);
        }
        win32dlg::DrawGlyphs(m_surface, clip, x + m_originX, y + m_originY, lines[i], color, ok);
    }
    return total;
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
    if (!m_surface) return 0;
    const int sx = x + m_originX, sy = y + m_originY;
    if (sx < 0 || sy < 0 || sx >= m_surface->width || sy >= m_surface->height) return 0;
    return win32dlg::ColorOf(
        m_surface->pixels[static_cast<size_t>(sy) * static_cast<size_t>(m_surface->width) + static_cast<size_t>(sx)]);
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
