#include "win32dlg/Gdi.h"

#include "GdiObjects.h"

namespace win32dlg
{
HGDIOBJ StockFont()
{
    static int tag = 0;
    return &tag;
}
}  // namespace win32dlg

HGDIOBJ GetStockObject(int index)
{
    return index == DEFAULT_GUI_FONT || index == SYSTEM_FONT ? win32dlg::StockFont() : nullptr;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject) return FALSE;
    m_hObject = nullptr;
    return TRUE;
}

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    if (m_hObject) return FALSE;
    m_color = color & 0x00FFFFFFu;
    m_hObject = this;
    return TRUE;
}
