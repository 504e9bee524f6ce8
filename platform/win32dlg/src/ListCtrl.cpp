#include "win32dlg/ListCtrl.h"

#include <algorithm>

#include "Controls.h"

namespace
{
constexpr int kDefaultColumnWidth = 60;

bool RowExists(const win32dlg::ControlData* s, int item)
{
    return s && item >= 0 && item < static_cast<int>(s->rows.size());
}
// A row's rectangle: all columns (column -1) or one column's cell.
bool RowRect(const win32dlg::ControlData* s, int item, int column, RECT& rect)
{
    if (!RowExists(s, item) || column >= static_cast<int>(s->columns.size())) return false;
    const int top = CListCtrl::kHeaderHeight + item * CListCtrl::kRowHeight;
    int left = 0, width = 0;
    for (int i = 0; i < static_cast<int>(s->columns.size()); ++i)
    {
        const int w = s->columns[static_cast<size_t>(i)].width;
        if (column < 0 || i < column) (column < 0 ? width : left) += w;
        if (i == column) width = w;
    }
    rect = RECT{left, top, left + width, top + CListCtrl::kRowHeight};
    return true;
}
}  // namespace

const CRuntimeClass* CListCtrl::GetThisClass()
{
    static const CRuntimeClass cls{"CListCtrl", CWnd::GetThisClass()};
    return &cls;
}

int CListCtrl::InsertColumn(int column, LPCSTR heading, int format, int width, int)
{
    win32dlg::ControlData* s = win32dlg::DataOf(m_hWnd);
    if (!s) return -1;
    const int at = std::clamp(column, 0, static_cast<int>(s->columns.size()));
    s->columns.insert(s->columns.begin() + at,
                      win32dlg::ListColumn{heading ? heading : "", format, width >= 0 ? width : kDefaultColumnWidth});
    for (auto& row : s->rows)
        if (static_cast<int>(row.size()) > at) row.insert(row.begin() + at, std::string());
    Invalidate();
    return at;
}

int CListCtrl::GetColumnCount() const
{
    const win32dlg::ControlData* s = win32dlg::DataOf(m_hWnd);
    return s ? static_cast<int>(s->columns.size()) : 0;
}

int CListCtrl::InsertItem(int item, LPCSTR text)
{
    win32dlg::ControlData* s = win32dlg::DataOf(m_hWnd);
    if (!s) return -1;
    const int at = std::clamp(item, 0, static_cast<int>(s->rows.size()));
    s->rows.insert(s->rows.begin() + at, std::vector<std::string>{text ? text : ""});
    if (s->selected >= at) ++s->selected;
    Invalidate();
    return at;
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCSTR text)
{
    win32dlg::ControlData* s = win32dlg::DataOf(m_hWnd);
    if (!RowExists(s, item) || subItem < 0 || subItem >= std::max<int>(1, static_cast<int>(s->columns.size())))
        return FALSE;
    auto& row = s->rows[static_cast<size_t>(item)];
    if (static_cast<int>(row.size()) <= subItem) row.resize(static_cast<size_t>(subItem) + 1);
    row[static_cast<size_t>(subItem)] = text ? text : "";
    Invalidate();
    return TRUE;
}

CString CListCtrl::GetItemText(int item, int subItem) const
{
    const win32dlg::ControlData* s = win32dlg::DataOf(m_hWnd);
    if (!RowExists(s, item) || subItem < 0) return CString();
    const auto& row = s->rows[static_cast<size_t>(item)];
    return subItem < static_cast<int>(row.size()) ? CString(row[static_cast<size_t>(subItem)].c_str()) : CString();
}

int CListCtrl::GetItemCount() const
{
    const win32dlg::ControlData* s = win32dlg::DataOf(m_hWnd);
    return s ? static_cast<int>(s->rows.size()) : 0;
}

BOOL CListCtrl::DeleteAllItems()
{
    win32dlg::ControlData* s = win32dlg::DataOf(m_hWnd);
    if (!s) return FALSE;
    s->rows.clear();
    s->selected = -1;
    Invalidate();
    return TRUE;
}

BOOL CListCtrl::GetItemRect(int item, LPRECT rect, UINT code) const
{
    return rect && RowRect(win32dlg::DataOf(m_hWnd), item, code == LVIR_LABEL ? 0 : -1, *rect) ? TRUE : FALSE;
}

BOOL CListCtrl::GetSubItemRect(int item, int subItem, UINT code, RECT& rect) const
{
    const win32dlg::ControlData* s = win32dlg::DataOf(m_hWnd);
    if (!s || subItem < 0 || subItem >= static_cast<int>(s->columns.size())) return FALSE;
    return RowRect(s, item, code == LVIR_BOUNDS && subItem == 0 ? -1 : subItem, rect) ? TRUE : FALSE;
}

DWORD CListCtrl::SetExtendedStyle(DWORD style)
{
    win32dlg::ControlData* s = win32dlg::DataOf(m_hWnd);
    if (!s) return 0;
    const DWORD old = s->exStyle;
    s->exStyle = style;
    return old;
}

DWORD CListCtrl::GetExtendedStyle() const
{
    const win32dlg::ControlData* s = win32dlg::DataOf(m_hWnd);
    return s ? s->exStyle : 0;
}

int CListCtrl::GetSelectionMark() const
{
    const win32dlg::ControlData* s = win32dlg::DataOf(m_hWnd);
    return s ? s->selected : -1;
}

int CListCtrl::SetSelectionMark(int item)
{
    win32dlg::ControlData* s = win32dlg::DataOf(m_hWnd);
    if (!s) return -1;
    const int old = s->selected;
    s->selected = RowExists(s, item) ? item : -1;
    return old;
}

void CListCtrl::OnPaint()
{
    CPaintDC dc(this);
    win32dlg::PaintListRows(m_hWnd, dc);
}

LRESULT CListCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT)
    {
        CPaintDC dc(this);
        win32dlg::PaintListHeader(m_hWnd, dc);
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

void win32dlg::PaintListRows(HWND list, CDC& dc)
{
    const ControlData* s = DataOf(list);
    if (!s) return;
    RECT client{};
    ::GetClientRect(list, &client);
    RECT body{0, CListCtrl::kHeaderHeight, client.right, client.bottom};
    dc.FillSolidRect(&body, RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    for (int item = 0; item < static_cast<int>(s->rows.size()); ++item)
    {
        RECT bounds;
        RowRect(s, item, -1, bounds);
        if (item == s->selected && (s->exStyle & LVS_EX_FULLROWSELECT))
        {
            dc.FillSolidRect(&bounds, RGB(0, 120, 215));
            dc.SetTextColor(RGB(255, 255, 255));
        }
        else
        {
            dc.SetTextColor(RGB(0, 0, 0));
        }
        const auto& row = s->rows[static_cast<size_t>(item)];
        for (int col = 0; col < static_cast<int>(s->columns.size()); ++col)
        {
            RECT cell;
            RowRect(s, item, col, cell);
            const int fmt = s->columns[static_cast<size_t>(col)].format;
            const UINT across = (fmt & LVCFMT_CENTER) ? DT_CENTER : (fmt & LVCFMT_RIGHT) ? DT_RIGHT : DT_LEFT;
            const char* text = col < static_cast<int>(row.size()) ? row[static_cast<size_t>(col)].c_str() : "";
            dc.DrawText(text, -1, &cell, across | DT_VCENTER | DT_SINGLELINE);
        }
    }
}
