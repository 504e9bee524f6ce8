// The layer's plain look of dialogs and controls.

#include <algorithm>

#include "WindowState.h"
#include "win32dlg/ListCtrl.h"

namespace
{
constexpr COLORREF kFace = RGB(240, 240, 240);
constexpr COLORREF kButtonFace = RGB(225, 225, 225);
constexpr COLORREF kBorder = RGB(122, 122, 122);
constexpr COLORREF kAccent = RGB(0, 120, 215);
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kGreyText = RGB(160, 160, 160);
constexpr int kBoxSize = 13;

bool IsFocused(const win32dlg::WindowState* s)
{
    const win32dlg::WindowState* dialog = s->parent;
    return dialog && dialog->focusId == s->id && s->id != 0;
}

void PaintCheckMark(const win32dlg::WindowState* s, CDC& dc, const RECT& client)
{
    const int top = (client.bottom - kBoxSize) / 2;
    const RECT box{0, top, kBoxSize, top + kBoxSize};
    dc.FillSolidRect(&box, RGB(255, 255, 255));
    dc.FrameRect(&box, s->enabled ? RGB(51, 51, 51) : kGreyText);
    if (s->check)
    {
        const int inset = s->kind == DialogControlKind::AutoRadioButton ? 4 : 3;
        const RECT mark{inset, top + inset, kBoxSize - inset, top + kBoxSize - inset};
        dc.FillSolidRect(&mark, s->enabled ? RGB(33, 33, 33) : kGreyText);
    }
    RECT text{kBoxSize + 4, 0, client.right, client.bottom};
    dc.DrawText(s->text.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void PaintSlider(const win32dlg::WindowState* s, CDC& dc, const RECT& client)
{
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
    dc.FillSolidRect(&thumb, s->enabled ? kAccent : kGreyText);
}

void PaintDropDown(const win32dlg::WindowState* s, CDC& dc, const RECT& client)
{
    const int height = std::min<int>(client.bottom, 21);
    const RECT field{0, 0, client.right, height};
    dc.FillSolidRect(&field, RGB(255, 255, 255));
    dc.FrameRect(&field, IsFocused(s) ? kAccent : kBorder);
    const RECT arrow{client.right - 17, 1, client.right - 1, height - 1};
    dc.FillSolidRect(&arrow, kButtonFace);
    for (int i = 0; i < 4; ++i)
    {
        const RECT line{arrow.left + 4 + i, height / 2 - 2 + i, arrow.right - 4 - i, height / 2 - 1 + i};
        dc.FillSolidRect(&line, RGB(51, 51, 51));
    }
    if (s->selected >= 0 && s->selected < static_cast<int>(s->items.size()))
    {
        RECT text{4, 0, client.right - 18, height};
        dc.DrawText(s->items[static_cast<size_t>(s->selected)].c_str(), -1, &text,
                    DT_LEFT | DT_VCENTER | DT_SINGLELINE | 0x0800);
    }
}
}  // namespace

namespace win32dlg
{
void PaintListHeader(WindowState* s, CDC& dc)
{
    RECT client{0, 0, s->rect.right - s->rect.left, s->rect.bottom - s->rect.top};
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
        dc.DrawText(c.heading.c_str(), -1, &text, across | DT_VCENTER | DT_SINGLELINE | 0x0800);
        left += c.width;
    }
    const RECT line{0, header.bottom - 1, client.right, header.bottom};
    dc.FillSolidRect(&line, RGB(229, 229, 229));
}

void PaintDefault(WindowState* s, CDC& dc)
{
    if (!s) return;
    RECT client{0, 0, s->rect.right - s->rect.left, s->rect.bottom - s->rect.top};
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(s->enabled ? kText : kGreyText);
    if (s->isDialog)
    {
        dc.FillSolidRect(&client, kFace);
        return;
    }
    switch (s->kind)
    {
        case DialogControlKind::PushButton:
        case DialogControlKind::DefPushButton:
        {
            dc.FillSolidRect(&client, kButtonFace);
            const bool strong = s->kind == DialogControlKind::DefPushButton || IsFocused(s);
            dc.FrameRect(&client, strong ? kAccent : RGB(173, 173, 173));
            RECT text = client;
            dc.DrawText(s->text.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            break;
        }
        case DialogControlKind::AutoRadioButton:
        case DialogControlKind::AutoCheckBox:
            PaintCheckMark(s, dc, client);
            break;
        case DialogControlKind::GroupBox:
        {
            const int half = LineHeight() / 2;
            const RECT frame{0, half, client.right, client.bottom};
            dc.FrameRect(&frame, RGB(220, 220, 220));
            RECT caption{8, 0, client.right - 8, LineHeight()};
            RECT size = caption;
            dc.DrawText(s->text.c_str(), -1, &size, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
            const RECT gap{6, half, std::min(size.right + 2, client.right), half + 1};
            dc.FillSolidRect(&gap, kFace);
            dc.DrawText(s->text.c_str(), -1, &caption, DT_LEFT | DT_SINGLELINE);
            break;
        }
        case DialogControlKind::Icon:
            dc.DrawIcon(0, 0, &s->icons[0]);
            break;
        case DialogControlKind::Slider:
            PaintSlider(s, dc, client);
            break;
        case DialogControlKind::DropDownList:
            PaintDropDown(s, dc, client);
            break;
        case DialogControlKind::ListView:
            break;  // the header is the layer's; the rows are the control's OnPaint
        case DialogControlKind::Static:
        default:
        {
            RECT text = client;
            dc.DrawText(s->text.c_str(), -1, &text, DT_LEFT);
            break;
        }
    }
}

void PaintControl(WindowState* s)
{
    if (!s || !s->visible) return;
    CWnd* object = ObjectOf(s);
    if (s->kind == DialogControlKind::ListView)
    {
        CPaintDC dc(object);
        PaintListHeader(s, dc);
    }
    object->OnPaint();
}

void PaintDialog(WindowState* dialog)
{
    if (!dialog || !dialog->isDialog) return;
    ObjectOf(dialog)->OnPaint();
    for (auto& child : dialog->children) PaintControl(child.get());
}
}  // namespace win32dlg
