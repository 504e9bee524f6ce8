// What a person's clicks and keys do to a dialog, and the surface seen from outside.

#include "win32dlg/DialogScript.h"

#include <algorithm>

#include "WindowState.h"

namespace
{
win32dlg::WindowState* UsableControl(CDialog& dialog, int id)
{
    win32dlg::WindowState* s = win32dlg::FindControl(win32dlg::StateOf(&dialog), id);
    return s && s->enabled && s->visible ? s : nullptr;
}

WPARAM CommandParam(UINT id, UINT code)
{
    return static_cast<WPARAM>((id & 0xFFFF) | ((code & 0xFFFF) << 16));
}

bool IsPushButton(const win32dlg::WindowState* s)
{
    return s->kind == DialogControlKind::PushButton || s->kind == DialogControlKind::DefPushButton;
}

void FocusNext(win32dlg::WindowState* dialog)
{
    auto& children = dialog->children;
    if (children.empty()) return;
    size_t start = 0;
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]->id == dialog->focusId) start = i;
    for (size_t step = 1; step <= children.size(); ++step)
    {
        const auto& c = children[(start + step) % children.size()];
        if ((c->style & WS_TABSTOP) && c->enabled && c->visible)
        {
            dialog->focusId = c->id;
            return;
        }
    }
}
}  // namespace

namespace win32dlg
{
void NotifyDialog(WindowState* control, UINT code)
{
    WindowState* dialog = DialogOf(control);
    if (dialog && dialog->dialog)
        dialog->dialog->OnCommand(CommandParam(static_cast<UINT>(control->id), code),
                                  reinterpret_cast<LPARAM>(control));
}
}  // namespace win32dlg

namespace plat
{
bool ClickDlgItem(CDialog& dialog, int id)
{
    win32dlg::WindowState* s = UsableControl(dialog, id);
    if (!s) return false;
    if (s->style & WS_TABSTOP) s->parent->focusId = id;
    switch (s->kind)
    {
        case DialogControlKind::AutoRadioButton:
            for (win32dlg::WindowState* r : win32dlg::RadioGroupOf(s)) r->check = r == s ? 1 : 0;
            break;
        case DialogControlKind::AutoCheckBox:
            s->check = s->check ? 0 : 1;
            break;
        case DialogControlKind::PushButton:
        case DialogControlKind::DefPushButton:
            break;
        default:
            return true;  // nothing follows a click on the other kinds
    }
    win32dlg::NotifyDialog(s, BN_CLICKED);
    return true;
}

bool DragDlgSlider(CDialog& dialog, int id, int position)
{
    win32dlg::WindowState* s = UsableControl(dialog, id);
    if (!s || s->kind != DialogControlKind::Slider) return false;
    s->pos = std::clamp(position, s->rangeMin, s->rangeMax);
    if (s->style & WS_TABSTOP) s->parent->focusId = id;
    return true;
}

bool ChooseDlgListItem(CDialog& dialog, int id, int index)
{
    win32dlg::WindowState* s = UsableControl(dialog, id);
    if (!s) return false;
    const int count = static_cast<int>(s->kind == DialogControlKind::DropDownList ? s->items.size() : s->rows.size());
    if ((s->kind != DialogControlKind::DropDownList && s->kind != DialogControlKind::ListView) || index < 0 ||
        index >= count)
        return false;
    if (s->style & WS_TABSTOP) s->parent->focusId = id;
    const bool changed = s->selected != index;
    s->selected = index;
    if (s->kind == DialogControlKind::DropDownList && changed) win32dlg::NotifyDialog(s, CBN_SELCHANGE);
    return true;
}

void SendDlgCommand(CDialog& dialog, UINT id, UINT code)
{
    dialog.OnCommand(CommandParam(id, code), 0);
}

void SendDlgSysCommand(CDialog& dialog, UINT command, LPARAM lParam)
{
    dialog.DispatchSysCommand(command, lParam);
}

void PressDlgKey(CDialog& dialog, UINT virtualKey)
{
    win32dlg::WindowState* d = win32dlg::StateOf(&dialog);
    if (!d) return;
    win32dlg::WindowState* focus = win32dlg::FindControl(d, d->focusId);
    switch (virtualKey)
    {
        case VK_TAB:
            FocusNext(d);
            break;
        case VK_SPACE:
            if (focus) ClickDlgItem(dialog, focus->id);
            break;
        case VK_RETURN:
        {
            if (focus && IsPushButton(focus))
            {
                ClickDlgItem(dialog, focus->id);
                break;
            }
            for (auto& c : d->children)
                if (c->kind == DialogControlKind::DefPushButton)
                {
                    ClickDlgItem(dialog, c->id);
                    return;
                }
            SendDlgCommand(dialog, IDOK);
            break;
        }
        case VK_ESCAPE:
            SendDlgCommand(dialog, IDCANCEL);
            break;
        default:
            break;
    }
}

void PaintWindow(CWnd& window)
{
    win32dlg::WindowState* s = win32dlg::StateOf(&window);
    if (!s) return;
    if (s->isDialog)
        win32dlg::PaintDialog(s);
    else
        win32dlg::PaintControl(s);
}

COLORREF WindowPixel(const CWnd& window, int x, int y)
{
    CPaintDC dc(const_cast<CWnd*>(&window));
    RECT client;
    window.GetClientRect(&client);
    if (x < 0 || y < 0 || x >= client.right || y >= client.bottom) return 0;
    return dc.GetPixel(x, y);
}

void FillWindowSurface(CWnd& window, COLORREF color)
{
    CPaintDC dc(&window);
    RECT client;
    window.GetClientRect(&client);
    dc.FillSolidRect(&client, color);
}
}  // namespace plat
