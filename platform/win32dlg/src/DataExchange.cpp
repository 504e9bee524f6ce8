#include "win32dlg/DataExchange.h"

#include <cstdio>

#include "Controls.h"

namespace
{
// The radio buttons of the group that starts at `first`, in order.
std::vector<HWND> RadioGroupFrom(HWND dialog, int first)
{
    std::vector<HWND> group;
    bool inGroup = false;
    for (HWND c : win32dlg::ControlsOf(dialog))
    {
        const bool isRadio = win32dlg::DataOf(c)->kind == DialogControlKind::AutoRadioButton;
        if (!inGroup)
        {
            inGroup = ::GetDlgCtrlID(c) == first;
            if (!inGroup) continue;
        }
        else if (win32dlg::HasStyle(c, WS_GROUP) || !isRadio)
        {
            break;
        }
        if (isRadio) group.push_back(c);
    }
    return group;
}

win32dlg::ControlData* ControlOf(CDataExchange* dx, int id)
{
    return dx && dx->m_pDlgWnd ? win32dlg::DataOf(::GetDlgItem(dx->m_pDlgWnd->m_hWnd, id)) : nullptr;
}
}  // namespace

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    if (!dx || control.m_hWnd) return;
    HWND window = dx->m_pDlgWnd ? ::GetDlgItem(dx->m_pDlgWnd->m_hWnd, id) : nullptr;
    const win32dlg::ControlData* data = win32dlg::DataOf(window);
    // Free while the layer's own object holds it.
    if (!data || CWnd::FromHandle(window) != data->object.get() || !control.SubclassWindow(window))
    {
        std::fprintf(stderr, "DDX_Control: no free control %d\n", id);
        dx->Fail();
    }
}

void DDX_Radio(CDataExchange* dx, int id, int& value)
{
    if (!dx || !dx->m_pDlgWnd) return;
    const auto group = RadioGroupFrom(dx->m_pDlgWnd->m_hWnd, id);
    if (dx->m_bSaveAndValidate)
    {
        value = -1;
        for (size_t i = 0; i < group.size(); ++i)
            if (win32dlg::DataOf(group[i])->check)
            {
                value = static_cast<int>(i);
                break;
            }
        return;
    }
    for (size_t i = 0; i < group.size(); ++i)
    {
        win32dlg::DataOf(group[i])->check = static_cast<int>(i) == value ? 1 : 0;
        InvalidateRect(group[i], nullptr, TRUE);
    }
}

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    win32dlg::ControlData* data = ControlOf(dx, id);
    if (!data) return;
    if (dx->m_bSaveAndValidate)
        value = data->check;
    else
        data->check = value != 0 ? 1 : 0;
}
