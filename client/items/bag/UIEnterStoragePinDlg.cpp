#include "client/items/bag/UIEnterStoragePinDlg.h"

#include "client/hud/system/NUISoftKeyboard.h"
#include "client/items/bag/StoragePinDigest.h"
#include "quillet/TextRes.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlLabel.h"

namespace
{
constexpr DWORD kEnterPinPromptText = 34993;
constexpr DWORD kWrongPinText = 64101;
constexpr WORD kEnterPinMsg = 4215;
}  // namespace

int CUIEnterStoragePinDlg::Create()
{
    if (IsBuild()) return 1;
    if (!InitUIWindow("CheckUserPasswordDlg")) return 0;
    SetWindowPosition(static_cast<ENUM_WINDOW_POS_TYPE>(0));
    SetScreenMoveRange();
    SetAlphaFillFlag(0);
    GetEditBox(kPinEdit).SetWndBackColor(0xFF000000u);
    SetShowEditBox(kPinEdit);
    return 1;
}

void CUIEnterStoragePinDlg::ShowWindow(int show)
{
    if (IsBuild())
    {
        CUICtrlEditBox& pin = GetEditBox(kPinEdit);
        if (show)
        {
            // Asked again after a PIN was sent: the server refused it.
            GetLabel(kLabel).SetCaption(Quillet_GetStringW(m_bPinSent ? kWrongPinText : kEnterPinPromptText));
            pin.SetInputType(EDIT_INPUT_PASSWORD);
        }
        pin.SetCaption(u"");
    }
    if (!show) m_bPinSent = 0;
    CUIWndDialog::ShowWindow(show);
    // After the dialog, so that the keyboard lies over it.
    if (CNUISoftKeyboard* keyboard = CNUISoftKeyboard::GetSoftKeyboard()) keyboard->ShowWindow(show);
}

void CUIEnterStoragePinDlg::OnChild(int child)
{
    if (child == kConfirm)
    {
        const CUIEditString& text = GetEditBox(kPinEdit).GetText();
        SStoragePinDigest digest = StoragePinDigest(text.GetString(), text.GetLength());
        SYS_Message(kEnterPinMsg, 9, 65535, 65535, &digest, sizeof(digest));
        WipeStoragePinBuffer(&digest, sizeof(digest));
        ShowWindow(0);
        m_bPinSent = 1;
    }
    else if (child == kCancel || child == kClose)
    {
        SYS_Message(kEnterPinMsg, 9, 0, 65535, nullptr, 0);
        ShowWindow(0);
    }
}

void CUIEnterStoragePinDlg::Click(DWORD button, LONG x, LONG y)
{
    OnChild(GetActiveChildWndIndex());
    CUIWndDialog::Click(button, x, y);
}
