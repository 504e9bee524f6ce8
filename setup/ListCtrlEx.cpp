#include "setup/ListCtrlEx.h"

#include "mfc/Dc.h"

const CRuntimeClass* CListCtrlEx::GetThisClass()
{
    static const CRuntimeClass cls{"CListCtrlEx", CListCtrl::GetThisClass()};
    return &cls;
}

void CListCtrlEx::OnPaint()
{
    CPaintDC dc(this);
    if (m_rows.empty()) return;
    for (const SListRowColor& row : m_rows)
    {
        RECT bounds, label0, label1, label2;
        // A record of a row the list lacks has no rectangles to paint.
        if (!GetItemRect(row.nRow, &bounds, LVIR_BOUNDS) || !GetSubItemRect(row.nRow, 0, LVIR_LABEL, label0) ||
            !GetSubItemRect(row.nRow, 1, LVIR_LABEL, label1) || !GetSubItemRect(row.nRow, 2, LVIR_LABEL, label2))
            continue;
        const CString text0 = GetItemText(row.nRow, 0);
        const CString text1 = GetItemText(row.nRow, 1);
        const CString text2 = GetItemText(row.nRow, 2);
        dc.SelectStockObject(DEFAULT_GUI_FONT);
        CBrush brush;
        brush.CreateSolidBrush(row.crBack);
        dc.FillRect(&bounds, &brush);
        brush.DeleteObject();
        dc.SetBkMode(TRANSPARENT);
        dc.DrawText(text0, &label0, DT_SINGLELINE | DT_VCENTER);
        dc.DrawText(text1, &label1, DT_SINGLELINE | DT_VCENTER);
        dc.DrawText(text2, &label2, DT_CENTER);
    }
}
