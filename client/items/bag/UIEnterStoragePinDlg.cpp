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
constexpr WORD kEnterPinMsg = 4215;
}  // namespace

int CUIEnterStoragePinDlg::Create()
{
    if (IsBuild()) return 1;
    if (!InitUIWindow("CheckUserPasswordDlg")) return 0;
    SetWindowPosition(static_cast<ENUM_WINDOW_POS_TYPE>(0));
    SetScreenMoveRange();
    SetAlphaFillFlag(0);
    return 1;
}

void CUIEnterStoragePinDlg::ShowWindow(int show)
{
    if (IsBuild())
    {
        CUICtrlEditBox& pin = GetEditBox(kPinEdit);
        if (show)
        {
            CUICtrlLabel& label = GetLabel(kLabel);
            if (label.IsEmpty()) label.SetCaption(Quillet_GetStringW(kEnterPinPromptText));
            pin.SetInputType(EDIT_INPUT_PASSWORD);
        }
        pin.SetCaption(u"");
    }
    if (CNUISoftKeyboard* keyboard = CNUISoftKeyboard::GetSoftKeyboard()) keyboard->ShowWindow(show);
    CUIWndDialog::ShowWindow(show);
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
