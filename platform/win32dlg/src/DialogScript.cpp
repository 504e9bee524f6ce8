// What a person's clicks and keys do to a dialog, and its window's pixels seen from outside.

#include "win32dlg/DialogScript.h"

#include <algorithm>

#include "Controls.h"
#include "win32/keyboard.h"
#include "win32ui/child_window.h"

namespace
{
HWND UsableControl(CDialog& dialog, int id)
{
    HWND control = ::GetDlgItem(dialog.m_hWnd, id);
    return win32dlg::DataOf(control) && ::IsWindowEnabled(control) && win32dlg::HasStyle(control, WS_VISIBLE) ? control
                                                                                                              : nullptr;
}

bool IsPushButton(HWND control)
{
    const win32dlg::ControlData* d = win32dlg::DataOf(control);
    return d && (d->kind == DialogControlKind::PushButton || d->kind == DialogControlKind::DefPushButton);
}

void FocusNext(HWND dialog)
{
    const std::vector<HWND> controls = win32dlg::ControlsOf(dialog);
    if (controls.empty()) return;
    const auto at = std::find(controls.begin(), controls.end(), ::GetFocus());
    const size_t start = at == controls.end() ? 0 : static_cast<size_t>(at - controls.begin());
    for (size_t step = 1; step <= controls.size(); ++step)
    {
        HWND c = controls[(start + step) % controls.size()];
        if (win32dlg::HasStyle(c, WS_TABSTOP) && ::IsWindowEnabled(c) && win32dlg::HasStyle(c, WS_VISIBLE))
        {
            ::SetFocus(c);
            return;
        }
    }
}

void PaintTree(HWND window)
{
    SendMessageA(window, WM_PAINT, 0, 0);
    for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (win32dlg::HasStyle(c, WS_VISIBLE)) PaintTree(c);
}
}  // namespace

namespace plat
{
bool ClickDlgItem(CDialog& dialog, int id)
{
    HWND control = UsableControl(dialog, id);
    return control && win32dlg::Click(control);
}

bool DragDlgSlider(CDialog& dialog, int id, int position)
{
    HWND control = UsableControl(dialog, id);
    return control && win32dlg::Drag(control, position);
}

bool ChooseDlgListItem(CDialog& dialog, int id, int index)
{
    HWND control = UsableControl(dialog, id);
    return control && win32dlg::Choose(control, index);
}

void SendDlgCommand(CDialog& dialog, UINT id, UINT code)
{
    dialog.SendMessage(WM_COMMAND, static_cast<WPARAM>((id & 0xFFFF) | ((code & 0xFFFF) << 16)), 0);
}

void SendDlgSysCommand(CDialog& dialog, UINT command, LPARAM lParam)
{
    dialog.SendMessage(WM_SYSCOMMAND, command, lParam);
}

void PressDlgKey(CDialog& dialog, UINT virtualKey)
{
    if (!dialog.m_hWnd) return;
    HWND focus = ::GetFocus();
    if (::GetParent(focus) != dialog.m_hWnd) focus = nullptr;
    switch (virtualKey)
    {
        case VK_TAB:
            FocusNext(dialog.m_hWnd);
            break;
        case VK_SPACE:
            if (focus) ClickDlgItem(dialog, ::GetDlgCtrlID(focus));
            break;
        case VK_RETURN:
        {
            if (focus && IsPushButton(focus))
            {
                ClickDlgItem(dialog, ::GetDlgCtrlID(focus));
                break;
            }
            for (HWND c : win32dlg::ControlsOf(dialog.m_hWnd))
                if (win32dlg::DataOf(c)->kind == DialogControlKind::DefPushButton)
                {
                    ClickDlgItem(dialog, ::GetDlgCtrlID(c));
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
    if (window.m_hWnd) PaintTree(window.m_hWnd);
}

COLORREF WindowPixel(const CWnd& window, int x, int y)
{
    RECT client{};
    if (!::GetClientRect(window.m_hWnd, &client) || x < 0 || y < 0 || x >= client.right || y >= client.bottom) return 0;
    POINT origin{};
    const plat::BitmapData* canvas = plat::BitmapFind(plat::WindowCanvasOf(window.m_hWnd, &origin));
    const int cx = origin.x + x, cy = origin.y + y;
    if (!canvas || cx >= canvas->width || cy >= canvas->height) return 0;
    const uint32_t p =
        canvas->pixels[static_cast<size_t>(cy) * static_cast<size_t>(canvas->width) + static_cast<size_t>(cx)];
    return RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
}

void FillWindowSurface(CWnd& window, COLORREF color)
{
    CPaintDC dc(&window);
    RECT client{};
    window.GetClientRect(&client);
    dc.FillSolidRect(&client, color);
}
}  // namespace plat
