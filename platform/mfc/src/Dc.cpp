#include "mfc/Dc.h"

BOOL CBitmap::Attach(HBITMAP bitmap)
{
    if (m_hObject || !plat::BitmapFind(bitmap)) return FALSE;
    m_hObject = bitmap;
    return TRUE;
}

HBITMAP CBitmap::Detach()
{
    HBITMAP bitmap = m_hObject;
    m_hObject = nullptr;
    return bitmap;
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

BOOL CBitmap::DeleteObject()
{
    if (!m_hObject) return FALSE;
    const BOOL done = ::DeleteObject(m_hObject);
    m_hObject = nullptr;
    return done;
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

void CDC::FillSolidRect(const RECT* rect, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(m_hDC, rect, brush);
    ::DeleteObject(brush);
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
