// The layer's plain look of dialogs and controls.

#include <algorithm>

#include "Controls.h"
#include "win32dlg/ComboBox.h"
#include "win32dlg/ListCtrl.h"
#include "win32ui/child_window.h"

namespace
{
constexpr COLORREF kFace = RGB(240, 240, 240);
constexpr COLORREF kButtonFace = RGB(225, 225, 225);
constexpr COLORREF kBorder = RGB(122, 122, 122);
constexpr COLORREF kAccent = RGB(0, 120, 215);
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kGreyText = RGB(160, 160, 160);
constexpr int kBoxSize = 13;

// A control's look needs its data, text, state and size.
struct Look
{
    const win32dlg::ControlData* s;
    std::string text;
    bool enabled;
    bool focused;
};

void PaintCheckMark(const Look& look, CDC& dc, const RECT& client)
{
    const int top = (client.bottom - kBoxSize) / 2;
    const RECT box{0, top, kBoxSize, top + kBoxSize};
    dc.FillSolidRect(&box, RGB(255, 255, 255));
    dc.FrameRect(&box, look.enabled ? RGB(51, 51, 51) : kGreyText);
    if (look.s->check)
    {
        const int inset = look.s->kind == DialogControlKind::AutoRadioButton ? 4 : 3;
        const RECT mark{inset, top + inset, kBoxSize - inset, top + kBoxSize - inset};
        dc.FillSolidRect(&mark, look.enabled ? RGB(33, 33, 33) : kGreyText);
    }
    RECT text{kBoxSize + 4, 0, client.right, client.bottom};
    dc.DrawText(look.text.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void PaintSlider(const Look& look, CDC& dc, const RECT& client)
{
    const win32dlg::ControlData* s = look.s;
    const int mid = client.bottom / 2;
    const int left = 6, right = std::max(client.right - 6, left + 1);
    const RECT track{left, mid - 2, right, mid + 2};
    dc.FillSolidRect(&track, RGB(231, 234, 234));
    dc.FrameRect(&track, RGB(214, 214, 214));
    const int span = std::max(s->rangeMax - s->rangeMin, 1);
    auto xOf = [&](int value) { return left + (right - left) * (value - s->rangeMin) / span; };
    for (int tic : s->tics)
    {
        const RECT mark{xOf(tic), client.bottom - 4, xOf(tic) + 1, client.bottom};
        dc.FillSolidRect(&mark, kBorder);
    }
    const int thumbX = xOf(s->pos);
    const RECT thumb{thumbX - 5, mid - 9, thumbX + 6, mid + 9};
    dc.FillSolidRect(&thumb, look.enabled ? kAccent : kGreyText);
}

void PaintDropDown(const Look& look, CDC& dc, const RECT& client)
{
    const win32dlg::ControlData* s = look.s;
    const int top = win32dlg::ListFieldTop(*s);
    const int height = std::min<int>(client.bottom - top, CComboBox::kFieldHeight);
    const RECT field{0, top, client.right, top + height};
    dc.FillSolidRect(&field, RGB(255, 255, 255));
    dc.FrameRect(&field, look.focused ? kAccent : kBorder);
    const RECT arrow{client.right - 17, top + 1, client.right - 1, top + height - 1};
    dc.FillSolidRect(&arrow, kButtonFace);
    for (int i = 0; i < 4; ++i)
    {
        const RECT line{arrow.left + 4 + i, top + height / 2 - 2 + i, arrow.right - 4 - i, top + height / 2 - 1 + i};
        dc.FillSolidRect(&line, RGB(51, 51, 51));
    }
    if (s->selected >= 0 && s->selected < static_cast<int>(s->items.size()))
    {
        RECT text{4, top, client.right - 18, top + height};
        dc.DrawText(s->items[static_cast<size_t>(s->selected)].c_str(), -1, &text,
                    DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (!s->dropped) return;
    // The open list beside the field: the rows it has room for, the chosen one lit.
    const int rowsTop = win32dlg::ListRowsTop(*s);
    const RECT list{0, rowsTop - 1, client.right, rowsTop + s->listRows * CComboBox::kRowHeight + 1};
    dc.FillSolidRect(&list, RGB(255, 255, 255));
    dc.FrameRect(&list, kBorder);
    for (int r = 0; r < s->listRows; ++r)
    {
        const int index = s->listTop + r;
        if (index < 0 || index >= static_cast<int>(s->items.size())) break;
        const int y = rowsTop + r * CComboBox::kRowHeight;
        const RECT row{1, y, client.right - 1, y + CComboBox::kRowHeight};
        const bool chosen = index == s->selected;
        if (chosen) dc.FillSolidRect(&row, kAccent);
        dc.SetTextColor(chosen ? RGB(255, 255, 255) : kText);
        RECT text{row.left + 3, row.top, row.right - 2, row.bottom};
        dc.DrawText(s->items[static_cast<size_t>(index)].c_str(), -1, &text,
                    DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    dc.SetTextColor(kText);
}
}  // namespace

namespace win32dlg
{
int LineHeight()
{
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE cell{};
    const int height = GetTextExtentPoint32W(dc, u"", 0, &cell) ? static_cast<int>(cell.cy) : 0;
    DeleteDC(dc);
    return height;
}

void PaintListHeader(HWND list, CDC& dc)
{
    const ControlData* s = DataOf(list);
    if (!s) return;
    RECT client{};
    ::GetClientRect(list, &client);
    const RECT header{0, 0, client.right, std::min<int>(client.bottom, CListCtrl::kHeaderHeight)};
    dc.FillSolidRect(&header, RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kText);
    int left = 0;
    for (const ListColumn& c : s->columns)
    {
        RECT cell{left, 0, left + c.width, header.bottom};
        const RECT divider{cell.right - 1, 2, cell.right, header.bottom - 2};
        dc.FillSolidRect(&divider, RGB(229, 229, 229));
        const UINT across = (c.format & LVCFMT_CENTER) ? DT_CENTER : (c.format & LVCFMT_RIGHT) ? DT_RIGHT : DT_LEFT;
        RECT text{cell.left + 4, 0, cell.right - 4, cell.bottom};
        dc.DrawText(c.heading.c_str(), -1, &text, across | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        left += c.width;
    }
    const RECT line{0, header.bottom - 1, client.right, header.bottom};
    dc.FillSolidRect(&line, RGB(229, 229, 229));
}

void PaintDefault(HWND control, CDC& dc)
{
    const ControlData* s = DataOf(control);
    if (!s) return;
    std::string caption(static_cast<size_t>(GetWindowTextLengthA(control)) + 1, '\0');
    caption.resize(static_cast<size_t>(GetWindowTextA(control, caption.data(), static_cast<int>(caption.size()))));
    const Look look{s, caption, ::IsWindowEnabled(control) != FALSE, ::GetFocus() == control};
    RECT client{};
    ::GetClientRect(control, &client);
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(look.enabled ? kText : kGreyText);
    switch (s->kind)
    {
        case DialogControlKind::PushButton:
        case DialogControlKind::DefPushButton:
        {
            dc.FillSolidRect(&client, kButtonFace);
            const bool strong = s->kind == DialogControlKind::DefPushButton || look.focused;
            dc.FrameRect(&client, strong ? kAccent : RGB(173, 173, 173));
            RECT text = client;
            dc.DrawText(look.text.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            break;
        }
        case DialogControlKind::AutoRadioButton:
        case DialogControlKind::AutoCheckBox:
            PaintCheckMark(look, dc, client);
            break;
        case DialogControlKind::GroupBox:
        {
            const int half = LineHeight() / 2;
            const RECT frame{0, half, client.right, client.bottom};
            dc.FrameRect(&frame, RGB(220, 220, 220));
            RECT caption{8, 0, client.right - 8, LineHeight()};
            RECT size = caption;
            dc.DrawText(look.text.c_str(), -1, &size, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
            const RECT gap{6, half, std::min(size.right + 2, client.right), half + 1};
            dc.FillSolidRect(&gap, kFace);
            dc.DrawText(look.text.c_str(), -1, &caption, DT_LEFT | DT_SINGLELINE);
            break;
        }
        case DialogControlKind::Icon:
        {
            // The control's icon, else its dialog's.
            HICON icon = CWnd::FromHandle(control)->GetIcon(TRUE);
            if (CWnd* dialog = CWnd::FromHandle(::GetParent(control)); !icon && dialog) icon = dialog->GetIcon(TRUE);
            dc.DrawIcon(0, 0, icon);
        }
        break;
        case DialogControlKind::Slider:
            PaintSlider(look, dc, client);
            break;
        case DialogControlKind::DropDownList:
            PaintDropDown(look, dc, client);
            break;
        case DialogControlKind::ListView:
            break;  // the header is the layer's; the rows are the control's OnPaint
        case DialogControlKind::Static:
        default:
        {
            RECT text = client;
            dc.DrawText(look.text.c_str(), -1, &text, DT_LEFT);
            break;
        }
    }
}

}  // namespace win32dlg
