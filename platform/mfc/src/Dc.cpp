#include "mfc/Dc.h"

#include <string>
#include <string_view>

#include "mfc/Wnd.h"
#include "win32ui/child_window.h"

namespace
{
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
}  // namespace

BOOL CGdiObject::Attach(HGDIOBJ object)
{
    if (m_hObject || !object) return FALSE;
    m_hObject = object;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ object = m_hObject;
    m_hObject = nullptr;
    return object;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject) return FALSE;
    const BOOL done = ::DeleteObject(m_hObject);
    m_hObject = nullptr;
    return done;
}

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    if (m_hObject) return FALSE;
    m_color = color & 0x00FFFFFFu;
    m_hObject = ::CreateSolidBrush(m_color);
    return m_hObject ? TRUE : FALSE;
}

BOOL CBitmap::Attach(HBITMAP bitmap)
{
    return plat::BitmapFind(bitmap) ? CGdiObject::Attach(bitmap) : FALSE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    if (m_hObject || !dc) return FALSE;
    m_hObject = ::CreateCompatibleBitmap(dc->m_hDC, width, height);
    return m_hObject ? TRUE : FALSE;
}

int CBitmap::GetBitmap(BITMAP* info) const
{
    return m_hObject ? GetObjectA(m_hObject, sizeof(BITMAP), info) : 0;
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    if (m_hDC) return FALSE;
    m_hDC = ::CreateCompatibleDC(dc ? dc->m_hDC : nullptr);
    m_bOwned = true;
    return m_hDC ? TRUE : FALSE;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC || !m_bOwned) return FALSE;
    const BOOL done = ::DeleteDC(m_hDC);
    m_hDC = nullptr;
    return done;
}

HGDIOBJ CDC::SelectObject(CBitmap* bitmap)
{
    return bitmap ? ::SelectObject(m_hDC, bitmap->m_hObject) : nullptr;
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* src, int sx, int sy, int sw, int sh, DWORD rop)
{
    return src ? ::StretchBlt(m_hDC, x, y, width, height, src->m_hDC, sx, sy, sw, sh, rop) : FALSE;
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    if (!rect || !m_hDC) return;
    HBRUSH brush = ::CreateSolidBrush(color);
    ::FillRect(m_hDC, rect, brush);
    ::DeleteObject(brush);
}

BOOL CDC::FillRect(LPCRECT rect, CBrush* brush)
{
    if (!rect || !brush || !brush->m_hObject || !m_hDC) return FALSE;
    return ::FillRect(m_hDC, rect, static_cast<HBRUSH>(brush->m_hObject)) ? TRUE : FALSE;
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

int CDC::DrawText(LPCSTR text, int count, LPRECT rect, UINT format)
{
    if (!text || !rect || !m_hDC) return 0;
    std::string_view raw = count < 0 ? std::string_view(text) : std::string_view(text, static_cast<size_t>(count));
    if (const size_t end = raw.find('\0'); end != std::string_view::npos) raw = raw.substr(0, end);
    const bool single = (format & DT_SINGLELINE) != 0;
    std::string shown = (format & DT_NOPREFIX) ? std::string(raw) : WithoutPrefixes(raw);
    // Single-line text loses its line ends; carriage returns never count.
    std::erase_if(shown, [single](char c) { return c == '\r' || (single && c == '\n'); });
    // Vertical placement is for single lines only.
    if (!single) format &= ~(DT_VCENTER | DT_BOTTOM);
    return ::DrawTextA(m_hDC, shown.data(), static_cast<int>(shown.size()), rect, format & ~DT_NOPREFIX);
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

CPaintDC::CPaintDC(CWnd* window) : m_hWindow(window ? window->m_hWnd : nullptr)
{
    m_bOwned = false;
    m_hDC = BeginPaint(m_hWindow, &m_ps);
}

CPaintDC::~CPaintDC()
{
    if (m_hDC) EndPaint(m_hWindow, &m_ps);
    m_hDC = nullptr;
}

CClientDC::CClientDC(CWnd* window)
{
    HWND handle = window ? window->m_hWnd : nullptr;
    RECT client{};
    if (!::GetClientRect(handle, &client)) return;
    m_hDC = ::CreateCompatibleDC(nullptr);
    POINT origin{};
    if (HBITMAP canvas = plat::WindowCanvasOf(handle, &origin); canvas && m_hDC)
    {
        ::SelectObject(m_hDC, canvas);
        SetViewportOrgEx(m_hDC, origin.x, origin.y, nullptr);
        IntersectClipRect(m_hDC, 0, 0, client.right, client.bottom);
    }
}
