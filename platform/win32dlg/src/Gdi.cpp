#include "win32dlg/Gdi.h"

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject) return FALSE;
    ::DeleteObject(m_hObject);
    m_hObject = nullptr;
    return TRUE;
}

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    if (m_hObject) return FALSE;
    m_color = color & 0x00FFFFFFu;
    m_hObject = ::CreateSolidBrush(m_color);
    return m_hObject ? TRUE : FALSE;
}
