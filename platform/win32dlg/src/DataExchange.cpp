#include "win32dlg/DataExchange.h"

#include <algorithm>
#include <cstdio>

#include "WindowState.h"
#include "win32dlg/Wnd.h"

namespace
{
// The radio buttons of the group that starts at `first`, in order.
std::vector<win32dlg::WindowState*> RadioGroupFrom(win32dlg::WindowState* dialog, int first)
{
    std::vector<win32dlg::WindowState*> group;
    if (!dialog) return group;
    bool inGroup = false;
    for (auto& child : dialog->children)
    {
        if (!inGroup)
        {
            inGroup = child->id == first;
            if (!inGroup) continue;
        }
        else if ((child->style & WS_GROUP) || child->kind != DialogControlKind::AutoRadioButton)
        {
            break;
        }
        if (child->kind == DialogControlKind::AutoRadioButton) group.push_back(child.get());
    }
    return group;
}
}  // namespace

namespace win32dlg
{
// The radio buttons that share a group with `radio` (itself included), in order.
std::vector<WindowState*> RadioGroupOf(WindowState* radio)
{
    std::vector<WindowState*> group;
    WindowState* dialog = radio ? radio->parent : nullptr;
    if (!dialog) return group;
    for (auto& child : dialog->children)
    {
        if (child->kind != DialogControlKind::AutoRadioButton || (child->style & WS_GROUP))
        {
            if (std::find(group.begin(), group.end(), radio) != group.end()) break;
            group.clear();
        }
        if (child->kind == DialogControlKind::AutoRadioButton) group.push_back(child.get());
    }
    if (std::find(group.begin(), group.end(), radio) == group.end()) group.assign(1, radio);
    return group;
}
}  // namespace win32dlg

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    if (!dx || control.m_hWnd) return;
    win32dlg::WindowState* state = win32dlg::FindControl(win32dlg::StateOf(dx->m_pDlgWnd), id);
    if (!state || state->attached)
    {
        std::fprintf(stderr, "DDX_Control: no free control %d\n", id);
        dx->Fail();
        return;
    }
    win32dlg::Bind(state, &control);
}

void DDX_Radio(CDataExchange* dx, int id, int& value)
{
    if (!dx) return;
    const auto group = RadioGroupFrom(win32dlg::StateOf(dx->m_pDlgWnd), id);
    if (dx->m_bSaveAndValidate)
    {
        value = -1;
        for (size_t i = 0; i < group.size(); ++i)
            if (group[i]->check)
            {
                value = static_cast<int>(i);
                break;
            }
        return;
    }
    for (size_t i = 0; i < group.size(); ++i) group[i]->check = static_cast<int>(i) == value ? 1 : 0;
}

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    if (!dx) return;
    win32dlg::WindowState* state = win32dlg::FindControl(win32dlg::StateOf(dx->m_pDlgWnd), id);
    if (!state) return;
    if (dx->m_bSaveAndValidate)
        value = state->check;
    else
        state->check = value != 0 ? 1 : 0;
}
