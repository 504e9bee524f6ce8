// Dialogs on the screen: the dialog's window shown and its messages run until it ends; message
// boxes and the system menu as SDL's boxes meanwhile.

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Controls.h"
#include "mfc/Menu.h"
#include "quillet/Convert.h"
#include "win32/keyboard.h"
#include "win32dlg/DialogScript.h"
#include "win32dlg/ListCtrl.h"
#include "win32ui/sdl_window.h"

namespace
{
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

}  // namespace

namespace win32dlg
{
void ShowSystemMenu(CDialog& dialog)
{
    CMenu* menu = dialog.GetSystemMenu(FALSE);
    if (!menu) return;
    std::vector<std::pair<int, std::string>> buttons;
    for (const CMenu::Item& item : menu->Items())
        if (!(item.flags & MF_SEPARATOR)) buttons.emplace_back(static_cast<int>(item.id), MenuText(item.text));
    buttons.emplace_back(0, "Cancel");
    CString caption;
    dialog.GetWindowText(caption);
    const std::string title = Utf8Of(caption.GetString());
    const int chosen = ShowButtons(plat::SdlWindowOf(dialog.m_hWnd), title.c_str(), title.c_str(),
                                   SDL_MESSAGEBOX_INFORMATION, buttons);
    if (chosen != 0) plat::SendDlgSysCommand(dialog, static_cast<UINT>(chosen));
}

bool RunWindowed(CDialog& dialog)
{
    HWND window = dialog.m_hWnd;
    if (!window) return false;
    const plat::MessageBoxPresenter previous = plat::SetMessageBoxPresenter(PresentMessageBox);
    dialog.ShowWindow(SW_SHOW);
    plat::PaintWindow(dialog);
    MSG m;
    while (!dialog.IsEnded() && IsWindow(window) && GetMessageA(&m, nullptr, 0, 0) > 0)
    {
        // The dialog's keys go to the control that has the focus when they are handled.
        const bool key = m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN;
        if (key && (m.hwnd == window || ::GetParent(m.hwnd) == window))
        {
            HWND focus = ::GetFocus();
            m.hwnd = focus && ::GetParent(focus) == window ? focus : window;
        }
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    plat::SetMessageBoxPresenter(previous);
    if (IsWindow(window)) dialog.ShowWindow(SW_HIDE);
    return true;
}
}  // namespace win32dlg
