// Dialogs on the screen: a window of the window layer shows the dialog's surface, and mouse
// and keys become the clicks and keys of win32dlg/DialogScript.h.

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WindowState.h"
#include "quillet/Convert.h"
#include "win32/keyboard.h"
#include "win32dlg/DialogScript.h"
#include "win32dlg/ListCtrl.h"
#include "win32ui/sdl_window.h"

namespace
{
constexpr const char* kDialogClass = "KvDialogWindow";

std::string Utf8Of(const char* gbk)
{
    return quillet::Utf16ToUtf8(quillet::GbkToUtf16(gbk ? gbk : ""));
}

std::string MenuText(const std::string& gbk)
{
    std::string out;
    for (size_t i = 0; i < gbk.size(); ++i)
        if (gbk[i] != '&' || (i + 1 < gbk.size() && gbk[i + 1] == '&' && ++i)) out += gbk[i];
    return Utf8Of(out.c_str());
}

LRESULT DialogWindowProc(HWND, UINT, WPARAM, LPARAM)
{
    return 0;  // the modal loop handles everything; closing is the dialog's decision
}

void RegisterDialogClass()
{
    static bool registered = false;
    if (registered) return;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DialogWindowProc;
    wc.lpszClassName = kDialogClass;
    RegisterClassExA(&wc);
    registered = true;
}

int ShowButtons(SDL_Window* owner, const char* title, const char* text, Uint32 flags,
                const std::vector<std::pair<int, std::string>>& buttons)
{
    std::vector<SDL_MessageBoxButtonData> data;
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        SDL_MessageBoxButtonData b{};
        b.buttonid = buttons[i].first;
        b.text = buttons[i].second.c_str();
        if (i == 0) b.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (i + 1 == buttons.size()) b.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        data.push_back(b);
    }
    SDL_MessageBoxData box{};
    box.flags = flags;
    box.window = owner;
    box.title = title;
    box.message = text;
    box.numbuttons = static_cast<int>(data.size());
    box.buttons = data.data();
    int chosen = 0;
    return SDL_ShowMessageBox(&box, &chosen) == 0 ? chosen : 0;
}

int PresentMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    std::vector<std::pair<int, std::string>> buttons;
    switch (type & 0xF)
    {
        case MB_OKCANCEL:
            buttons = {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
            break;
        case MB_ABORTRETRYIGNORE:
            buttons = {{IDABORT, "Abort"}, {IDRETRY, "Retry"}, {IDIGNORE, "Ignore"}};
            break;
        case MB_YESNOCANCEL:
            buttons = {{IDYES, "Yes"}, {IDNO, "No"}, {IDCANCEL, "Cancel"}};
            break;
        case MB_YESNO:
            buttons = {{IDYES, "Yes"}, {IDNO, "No"}};
            break;
        case MB_RETRYCANCEL:
            buttons = {{IDRETRY, "Retry"}, {IDCANCEL, "Cancel"}};
            break;
        default:
            buttons = {{IDOK, "OK"}};
            break;
    }
    const UINT icon = type & 0xF0;
    const Uint32 flags = icon == MB_ICONERROR         ? SDL_MESSAGEBOX_ERROR
                         : icon == MB_ICONEXCLAMATION ? SDL_MESSAGEBOX_WARNING
                                                      : SDL_MESSAGEBOX_INFORMATION;
    const std::string title = Utf8Of(caption), message = Utf8Of(text);
    return ShowButtons(plat::SdlWindowOf(owner), title.c_str(), message.c_str(), flags, buttons);
}

// The system menu as a popup: one button per command.
void ShowSystemMenu(CDialog& dialog, win32dlg::WindowState* state)
{
    CMenu* menu = dialog.GetSystemMenu(FALSE);
    if (!menu) return;
    std::vector<std::pair<int, std::string>> buttons;
    for (const CMenu::Item& item : menu->Items())
        if (!(item.flags & MF_SEPARATOR)) buttons.emplace_back(static_cast<int>(item.id), MenuText(item.text));
    buttons.emplace_back(0, "Cancel");
    const std::string title = Utf8Of(state->text.c_str());
    const int chosen =
        ShowButtons(plat::SdlWindowOf(state->host), title.c_str(), title.c_str(), SDL_MESSAGEBOX_INFORMATION, buttons);
    if (chosen != 0) plat::SendDlgSysCommand(dialog, static_cast<UINT>(chosen));
}

win32dlg::WindowState* HitTest(win32dlg::WindowState* dialog, int x, int y)
{
    win32dlg::WindowState* hit = nullptr;
    for (auto& c : dialog->children)
    {
        if (!c->visible || c->kind == DialogControlKind::GroupBox) continue;
        if (x >= c->rect.left && x < c->rect.right && y >= c->rect.top && y < c->rect.bottom) hit = c.get();
    }
    return hit;
}

void DragTo(CDialog& dialog, win32dlg::WindowState* slider, int x)
{
    const int left = slider->rect.left + 6;
    const int right = std::max(slider->rect.right - 6, left + 1);
    const int span = slider->rangeMax - slider->rangeMin;
    const int pos = slider->rangeMin + ((x - left) * span + (right - left) / 2) / (right - left);
    plat::DragDlgSlider(dialog, slider->id, pos);
}

void MouseDown(CDialog& dialog, win32dlg::WindowState* state, int x, int y, int& dragging)
{
    win32dlg::WindowState* hit = HitTest(state, x, y);
    if (!hit || !hit->enabled) return;
    switch (hit->kind)
    {
        case DialogControlKind::Slider:
            dragging = hit->id;
            DragTo(dialog, hit, x);
            break;
        case DialogControlKind::DropDownList:
            if (!hit->items.empty())
                plat::ChooseDlgListItem(dialog, hit->id, (hit->selected + 1) % static_cast<int>(hit->items.size()));
            break;
        case DialogControlKind::ListView:
            plat::ChooseDlgListItem(dialog, hit->id,
                                    (y - hit->rect.top - CListCtrl::kHeaderHeight) / CListCtrl::kRowHeight);
            break;
        default:
            plat::ClickDlgItem(dialog, hit->id);
            break;
    }
}

void KeyDown(CDialog& dialog, win32dlg::WindowState* state, UINT key)
{
    win32dlg::WindowState* focus = win32dlg::FindControl(state, state->focusId);
    const int step = key == VK_LEFT || key == VK_UP ? -1 : key == VK_RIGHT || key == VK_DOWN ? 1 : 0;
    if (step != 0 && focus && focus->kind == DialogControlKind::Slider)
        plat::DragDlgSlider(dialog, focus->id, focus->pos + step);
    else if (step != 0 && focus && focus->kind == DialogControlKind::DropDownList)
        plat::ChooseDlgListItem(dialog, focus->id, std::max(focus->selected + step, 0));
    else
        plat::PressDlgKey(dialog, key);
}
}  // namespace

namespace win32dlg
{
void PresentDialog(WindowState* dialog)
{
    if (!dialog || !dialog->host) return;
    PaintDialog(dialog);
    plat::PresentPixels(dialog->host, dialog->surface.bitmap);
}

bool RunWindowed(CDialog& dialog)
{
    WindowState* state = StateOf(&dialog);
    if (!state) return false;
    RegisterDialogClass();
    const RECT r = state->rect;
    HWND host = CreateWindowExA(0, kDialogClass, state->text.c_str(), WS_CAPTION | WS_SYSMENU, r.left, r.top,
                                r.right - r.left, r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
    if (!host) return false;
    state->host = host;
    const plat::MessageBoxPresenter previous = plat::SetMessageBoxPresenter(PresentMessageBox);
    ShowWindow(host, SW_SHOW);
    PresentDialog(state);
    SDL_Cursor* busy = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
    int dragging = 0;
    MSG m;
    while (!dialog.IsEnded() && IsWindow(host) && GetMessageA(&m, nullptr, 0, 0) > 0)
    {
        if (m.hwnd != host) continue;
        const int x = static_cast<int16_t>(m.lParam & 0xFFFF), y = static_cast<int16_t>((m.lParam >> 16) & 0xFFFF);
        switch (m.message)
        {
            case WM_LBUTTONDOWN:
            case WM_LBUTTONDBLCLK:
                MouseDown(dialog, state, x, y, dragging);
                break;
            case WM_MOUSEMOVE:
                if (WindowState* slider = FindControl(state, dragging); slider && (m.wParam & MK_LBUTTON))
                    DragTo(dialog, slider, x);
                break;
            case WM_LBUTTONUP:
                dragging = 0;
                break;
            case WM_KEYDOWN:
                KeyDown(dialog, state, static_cast<UINT>(m.wParam));
                break;
            case WM_SYSKEYDOWN:
                if (m.wParam == VK_SPACE) ShowSystemMenu(dialog, state);
                break;
            case WM_CLOSE:
                plat::SendDlgSysCommand(dialog, static_cast<UINT>(SC_CLOSE));
                break;
            default:
                break;
        }
        if (!StateOf(&dialog)) break;
        SDL_SetCursor(state->waitCursor > 0 && busy ? busy : SDL_GetDefaultCursor());
        PresentDialog(state);
    }
    if (busy) SDL_FreeCursor(busy);
    plat::SetMessageBoxPresenter(previous);
    if (StateOf(&dialog) == state) state->host = nullptr;
    DestroyWindow(host);
    return true;
}
}  // namespace win32dlg
