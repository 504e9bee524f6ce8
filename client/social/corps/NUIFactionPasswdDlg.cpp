#include "client/social/corps/NUIFactionPasswdDlg.h"

#include <string>

#include "client/common/ClientAccessors.h"
#include "client/hud/system/NUISoftKeyboard.h"
#include "client/social/corps/CorpsText.h"
#include "client/social/corps/NUICorps.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlLabel.h"

int CNUIFactionPasswdDlg::Create()
{
    if (IsBuild() && GetChildNumb() > 0) return 1;
    if (!InitUIWindow("FactionUserPasswordDlg") || GetChildNumb() <= kPrompt) return 0;
    SetWindowPosition(UI_WNDPOS_CENTER);
    SetScreenMoveRange();
    GetEditBox(kPassword).SetInputType(4);
    SetShowEditBox(kPassword);
    GetLabel(12).SetCaption(CorpsText(18590).c_str());
    GetButton(kOK).SetTootips(CorpsText(18588).c_str());
    GetButton(kWithout).SetTootips(CorpsText(18587).c_str());
    GetButton(kCancel).SetTootips(CorpsText(18589).c_str());
    return 1;
}

void CNUIFactionPasswdDlg::ClearPassword()
{
    CUICtrlEditBox& box = GetEditBox(kPassword);
    if (GetChild(kPassword) == &box) box.SetText(u"", -1);
}

void CNUIFactionPasswdDlg::ShowWindow(int show)
{
    if (show)
        PreparePrompt();
    else
    {
        m_nMode = 1;
        ClearPassword();
    }
    m_bShown = show ? 1 : 0;
    CUIWndDialog::ShowWindow(m_bShown);
    // After the dialog, whose password box it types into and beside which it lies.
    if (CNUISoftKeyboard* keyboard = CNUISoftKeyboard::GetSoftKeyboard())
        keyboard->Show(show, IsBuild() ? GetChild(kPassword) : nullptr);
}

void CNUIFactionPasswdDlg::PreparePrompt()
{
    if (!IsBuild()) return;
    if (m_nMode == 2)
        GetLabel(kPrompt).SetCaption((CorpsText(18591) + u"\r\n" + CorpsText(18594)).c_str());
    else if (m_nMode == 3)
        GetLabel(kPrompt).SetCaption((CorpsText(18593) + u"\r\n" + CorpsText(18594)).c_str());
    ClearPassword();
}

void CNUIFactionPasswdDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (button == 1 && child >= 0) OnChildClick(child);
}

void CNUIFactionPasswdDlg::OnChildClick(int id)
{
    if (!IsShown()) return;
    CNUICorps* corps = CNUICorps::GetInstance();
    if (id == kCancel)
    {
        ShowWindow(0);
        if (corps) corps->ShowWindow(1);
    }
    else if (id == kOK)
    {
        const char16_t* typed = GetEditBox(kPassword).GetText().GetString();
        std::u16string password = typed ? typed : u"";
        const size_t chars = password.size();
        if (chars < 1 || chars > 33)
        {
            ShowMessageBox(CorpsFormat(CorpsText(26577), {int64_t{34}}).c_str());
            return;
        }
        if (corps)
        {
            corps->ShowWindow(1);
            corps->SendLeaveRequest(password.c_str());
        }
        password.assign(password.size(), u'\0');
        ShowWindow(0);
    }
    else if (id == kWithout)
    {
        if (corps)
        {
            corps->ShowWindow(1);
            corps->SendLeaveRequest(nullptr);
        }
        ShowWindow(0);
    }
    else if (id == kPassword)
    {
        if (CNUISoftKeyboard* keyboard = CNUISoftKeyboard::GetSoftKeyboard()) keyboard->Show(1, GetChild(kPassword));
    }
}
