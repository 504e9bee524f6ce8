// Controls as child windows of their dialog: their data by handle, their clicks and keys.

#include "Controls.h"

#include <algorithm>
#include <map>

#include "win32/keyboard.h"
#include "win32dlg/Button.h"
#include "win32dlg/ComboBox.h"
#include "win32dlg/DialogScript.h"
#include "win32dlg/ListCtrl.h"
#include "win32dlg/SliderCtrl.h"
#include "win32dlg/Static.h"
#include "win32ui/pointer.h"

namespace
{
constexpr const char* kControlClass = "KvDialogControl";

std::map<HWND, win32dlg::ControlData>& Controls()
{
    static std::map<HWND, win32dlg::ControlData> controls;
    return controls;
}

LPCSTR ControlClass()
{
    static const bool registered = []
    {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = win32dlg::ControlProc;
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = kControlClass;
        return RegisterClassExA(&wc) != 0;
    }();
    return registered ? kControlClass : nullptr;
}

std::unique_ptr<CWnd> ObjectOfKind(DialogControlKind kind)
{
    switch (kind)
    {
        case DialogControlKind::PushButton:
        case DialogControlKind::DefPushButton:
        case DialogControlKind::AutoRadioButton:
        case DialogControlKind::AutoCheckBox:
        case DialogControlKind::GroupBox:
            return std::make_unique<CButton>();
        case DialogControlKind::Slider:
            return std::make_unique<CSliderCtrl>();
        case DialogControlKind::DropDownList:
            return std::make_unique<CComboBox>();
        case DialogControlKind::ListView:
            return std::make_unique<CListCtrl>();
        default:
            return std::make_unique<CStatic>();
    }
}

void TakeFocus(HWND control)
{
    if (win32dlg::HasStyle(control, WS_TABSTOP)) ::SetFocus(control);
}

// A drop-down list's list: opened under the field (or above it, where the dialog has more room) over the other
// controls, holding the mouse until it closes.
void ShowChosenRow(win32dlg::ControlData& d)
{
    const int last = static_cast<int>(d.items.size()) - d.listRows;
    if (d.selected >= 0 && d.selected < d.listTop) d.listTop = d.selected;
    if (d.selected >= d.listTop + d.listRows) d.listTop = d.selected - d.listRows + 1;
    d.listTop = std::clamp(d.listTop, 0, std::max(last, 0));
}

void OpenList(HWND list)
{
    win32dlg::ControlData* d = win32dlg::DataOf(list);
    if (!d || d->dropped || d->items.empty()) return;
    RECT client{}, dialog{}, at{};
    ::GetClientRect(list, &client);
    ::GetWindowRect(list, &at);
    HWND parent = ::GetParent(list);
    POINT corner{at.left, at.top};
    if (parent)
    {
        ::ScreenToClient(parent, &corner);
        ::GetClientRect(parent, &dialog);
    }
    d->closedAt = corner;
    d->closedHeight = client.bottom;
    const int count = static_cast<int>(d->items.size());
    const int below = parent ? (dialog.bottom - corner.y - CComboBox::kFieldHeight - 2) / CComboBox::kRowHeight : count;
    const int above = parent ? (corner.y - 2) / CComboBox::kRowHeight : 0;
    d->listAbove = below < count && above > below;
    d->listRows = std::max(std::min(count, d->listAbove ? above : below), 1);
    d->listTop = 0;
    ShowChosenRow(*d);
    d->dropped = true;
    const int height = CComboBox::kFieldHeight + d->listRows * CComboBox::kRowHeight + 2;
    ::SetWindowPos(list, HWND_TOP, corner.x, d->listAbove ? corner.y - (height - CComboBox::kFieldHeight) : corner.y,
                   client.right, height, 0);
    ::SetCapture(list);
}

void CloseList(HWND list)
{
    win32dlg::ControlData* d = win32dlg::DataOf(list);
    if (!d || !d->dropped) return;
    d->dropped = false;
    if (::GetCapture() == list) ::ReleaseCapture();
    RECT client{};
    ::GetClientRect(list, &client);
    ::SetWindowPos(list, HWND_TOP, d->closedAt.x, d->closedAt.y, client.right, d->closedHeight, SWP_NOZORDER);
    // What the list lay over shows again.
    if (HWND dialog = ::GetParent(list)) ::InvalidateRect(dialog, nullptr, TRUE);
    ::InvalidateRect(list, nullptr, TRUE);
}

// A click on a drop-down list: on the closed field it opens the list; on an open list's row it chooses the row; any
// click while it is open closes it.
void ClickList(HWND list, int x, int y)
{
    win32dlg::ControlData* d = win32dlg::DataOf(list);
    if (!d->dropped)
    {
        TakeFocus(list);
        OpenList(list);
        return;
    }
    RECT client{};
    ::GetClientRect(list, &client);
    const int top = win32dlg::ListRowsTop(*d);
    const int row = y >= top ? (y - top) / CComboBox::kRowHeight : -1;
    const int index = d->listTop + row;
    CloseList(list);
    if (x >= 0 && x < client.right && row >= 0 && row < d->listRows && index < static_cast<int>(d->items.size()))
        win32dlg::Choose(list, index);
}

// A slider position from a point of its client area.
void DragTo(HWND slider, int x)
{
    const win32dlg::ControlData* d = win32dlg::DataOf(slider);
    RECT client{};
    ::GetClientRect(slider, &client);
    const int left = 6;
    const int right = std::max<int>(client.right - 6, left + 1);
    const int span = d->rangeMax - d->rangeMin;
    win32dlg::Drag(slider, d->rangeMin + ((x - left) * span + (right - left) / 2) / (right - left));
}
}  // namespace

namespace win32dlg
{
ControlData* DataOf(HWND control)
{
    auto it = control ? Controls().find(control) : Controls().end();
    return it == Controls().end() ? nullptr : &it->second;
}

void MakeControls(HWND dialog, const DialogTemplateDef& def)
{
    for (const DialogControlDef& c : def.controls)
    {
        const int x = plat::DialogUnitsToPixelsX(c.x), y = plat::DialogUnitsToPixelsY(c.y);
        HWND control =
            CreateWindowExA(0, ControlClass(), c.caption.c_str(), WS_CHILD | WS_VISIBLE | c.style, x, y,
                            plat::DialogUnitsToPixelsX(c.x + c.cx) - x, plat::DialogUnitsToPixelsY(c.y + c.cy) - y,
                            dialog, reinterpret_cast<HMENU>(static_cast<intptr_t>(c.id)), nullptr, nullptr);
        if (!control) continue;
        ControlData& data = Controls()[control] = ControlData{};
        data.kind = c.kind;
        data.object = ObjectOfKind(c.kind);
        data.object->SubclassWindow(control);
    }
}

void ForgetGoneControls()
{
    std::erase_if(Controls(), [](const auto& entry) { return !::IsWindow(entry.first); });
}

std::vector<HWND> ControlsOf(HWND dialog)
{
    std::vector<HWND> controls;
    if (!dialog) return controls;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (DataOf(c)) controls.push_back(c);
    return controls;
}

CDialog* DialogOf(HWND control)
{
    CWnd* parent = CWnd::FromHandle(::GetParent(control));
    return parent && parent->IsKindOf(CDialog::GetThisClass()) ? static_cast<CDialog*>(parent) : nullptr;
}

bool HasStyle(HWND window, DWORD style)
{
    return (static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & style) != 0;
}

std::vector<HWND> RadioGroupOf(HWND radio)
{
    std::vector<HWND> group;
    for (HWND c : ControlsOf(::GetParent(radio)))
    {
        const bool isRadio = DataOf(c)->kind == DialogControlKind::AutoRadioButton;
        if (!isRadio || HasStyle(c, WS_GROUP))
        {
            if (std::find(group.begin(), group.end(), radio) != group.end()) break;
            group.clear();
        }
        if (isRadio) group.push_back(c);
    }
    if (std::find(group.begin(), group.end(), radio) == group.end()) group.assign(1, radio);
    return group;
}

void NotifyDialog(HWND control, UINT code)
{
    const UINT id = static_cast<UINT>(::GetDlgCtrlID(control));
    SendMessageA(::GetParent(control), WM_COMMAND, static_cast<WPARAM>((id & 0xFFFF) | ((code & 0xFFFF) << 16)),
                 reinterpret_cast<LPARAM>(control));
}

bool Click(HWND control)
{
    ControlData* d = DataOf(control);
    if (!d) return false;
    TakeFocus(control);
    switch (d->kind)
    {
        case DialogControlKind::AutoRadioButton:
            for (HWND r : RadioGroupOf(control))
            {
                DataOf(r)->check = r == control ? 1 : 0;
                InvalidateRect(r, nullptr, TRUE);
            }
            break;
        case DialogControlKind::AutoCheckBox:
            d->check = d->check ? 0 : 1;
            InvalidateRect(control, nullptr, TRUE);
            break;
        case DialogControlKind::PushButton:
        case DialogControlKind::DefPushButton:
            break;
        default:
            return true;  // nothing follows a click on the other kinds
    }
    NotifyDialog(control, BN_CLICKED);
    return true;
}

bool Drag(HWND slider, int position)
{
    ControlData* d = DataOf(slider);
    if (!d || d->kind != DialogControlKind::Slider) return false;
    d->pos = std::clamp(position, d->rangeMin, d->rangeMax);
    TakeFocus(slider);
    InvalidateRect(slider, nullptr, TRUE);
    return true;
}

int ListRowsTop(const ControlData& d)
{
    return d.listAbove ? 1 : CComboBox::kFieldHeight + 1;
}

int ListFieldTop(const ControlData& d)
{
    return d.dropped && d.listAbove ? d.listRows * CComboBox::kRowHeight + 2 : 0;
}

bool Choose(HWND control, int index)
{
    ControlData* d = DataOf(control);
    if (!d) return false;
    const bool list = d->kind == DialogControlKind::DropDownList;
    const int count = static_cast<int>(list ? d->items.size() : d->rows.size());
    if ((!list && d->kind != DialogControlKind::ListView) || index < 0 || index >= count) return false;
    TakeFocus(control);
    const bool changed = d->selected != index;
    d->selected = index;
    InvalidateRect(control, nullptr, TRUE);
    if (list && changed) NotifyDialog(control, CBN_SELCHANGE);
    return true;
}

LRESULT ControlProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    ControlData* d = DataOf(window);
    if (!d) return DefWindowProcA(window, msg, wParam, lParam);
    const int x = static_cast<int16_t>(lParam & 0xFFFF), y = static_cast<int16_t>((lParam >> 16) & 0xFFFF);
    switch (msg)
    {
        case WM_PAINT:
        {
            CPaintDC dc(CWnd::FromHandle(window));
            if (d->kind == DialogControlKind::ListView)
            {
                PaintListHeader(window, dc);
                PaintListRows(window, dc);
            }
            else
                PaintDefault(window, dc);
            return 0;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            switch (d->kind)
            {
                case DialogControlKind::Slider:
                    SetCapture(window);
                    DragTo(window, x);
                    break;
                case DialogControlKind::DropDownList:
                    ClickList(window, x, y);
                    break;
                case DialogControlKind::ListView:
                    Choose(window, (y - CListCtrl::kHeaderHeight) / CListCtrl::kRowHeight);
                    break;
                default:
                    Click(window);
                    break;
            }
            return 0;
        case WM_MOUSEMOVE:
            if (GetCapture() == window && (wParam & MK_LBUTTON) && d->kind == DialogControlKind::Slider)
                DragTo(window, x);
            return 0;
        case WM_MOUSEWHEEL:
            // The wheel turns an open list's rows.
            if (d->kind == DialogControlKind::DropDownList && d->dropped)
            {
                const int turn = static_cast<int16_t>((wParam >> 16) & 0xFFFF) > 0 ? -1 : 1;
                const int last = std::max(static_cast<int>(d->items.size()) - d->listRows, 0);
                d->listTop = std::clamp(d->listTop + turn, 0, last);
                InvalidateRect(window, nullptr, TRUE);
            }
            return 0;
        case WM_LBUTTONUP:
            if (GetCapture() == window && !d->dropped) ReleaseCapture();
            return 0;
        case WM_KEYDOWN:
        {
            const int step = wParam == VK_LEFT || wParam == VK_UP      ? -1
                             : wParam == VK_RIGHT || wParam == VK_DOWN ? 1
                                                                       : 0;
            const bool list = d->kind == DialogControlKind::DropDownList;
            if (list && d->dropped && (wParam == VK_RETURN || wParam == VK_ESCAPE))
                CloseList(window);
            else if (list && wParam == VK_F4)
                d->dropped ? CloseList(window) : OpenList(window);
            else if (step != 0 && d->kind == DialogControlKind::Slider)
                Drag(window, d->pos + step);
            else if (step != 0 && d->kind == DialogControlKind::DropDownList)
            {
                Choose(window, std::max(d->selected + step, 0));
                if (d->dropped) ShowChosenRow(*d);
            }
            else
                SendMessageA(::GetParent(window), msg, wParam, lParam);
            return 0;
        }
        case WM_SYSKEYDOWN:
            if (d->kind == DialogControlKind::DropDownList && (wParam == VK_DOWN || wParam == VK_UP))
            {
                d->dropped ? CloseList(window) : OpenList(window);
                return 0;
            }
            return SendMessageA(::GetParent(window), msg, wParam, lParam);
        case WM_KILLFOCUS:
            CloseList(window);
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        case WM_SETFOCUS:
        case WM_ENABLE:
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        default:
            return DefWindowProcA(window, msg, wParam, lParam);
    }
}
}  // namespace win32dlg
