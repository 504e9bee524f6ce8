#include "win32dlg/ComboBox.h"

#include "Controls.h"

const CRuntimeClass* CComboBox::GetThisClass()
{
    static const CRuntimeClass cls{"CComboBox", CWnd::GetThisClass()};
    return &cls;
}

int CComboBox::AddString(LPCSTR text)
{
    win32dlg::ControlData* s = win32dlg::DataOf(m_hWnd);
    if (!s || !text) return CB_ERR;
    s->items.emplace_back(text);
    return static_cast<int>(s->items.size()) - 1;
}

void CComboBox::ResetContent()
{
    if (win32dlg::ControlData* s = win32dlg::DataOf(m_hWnd))
    {
        s->items.clear();
        s->selected = CB_ERR;
        Invalidate();
    }
}

int CComboBox::SetCurSel(int index)
{
    win32dlg::ControlData* s = win32dlg::DataOf(m_hWnd);
    if (!s) return CB_ERR;
    s->selected = index >= 0 && index < static_cast<int>(s->items.size()) ? index : CB_ERR;
    Invalidate();
    return s->selected;
}

int CComboBox::GetCurSel() const
{
    const win32dlg::ControlData* s = win32dlg::DataOf(m_hWnd);
    return s ? s->selected : CB_ERR;
}

int CComboBox::GetCount() const
{
    const win32dlg::ControlData* s = win32dlg::DataOf(m_hWnd);
    return s ? static_cast<int>(s->items.size()) : 0;
}

int CComboBox::GetLBText(int index, CString& text) const
{
    const win32dlg::ControlData* s = win32dlg::DataOf(m_hWnd);
    if (!s || index < 0 || index >= static_cast<int>(s->items.size()))
    {
        text.Empty();
        return CB_ERR;
    }
    text = s->items[static_cast<size_t>(index)].c_str();
    return text.GetLength();
}

int CComboBox::GetLBTextLen(int index) const
{
    CString text;
    return GetLBText(index, text);
}
