#include "client/social/friends/NUIBirthdayInput.h"

#include "client/common/CaptionTexts.h"
#include "client/social/SocialCaptionTexts.h"
#include "quillet/TextRes.h"

int CNUIBirthdayInput::Create()
{
    if (IsBuild()) return 1;
    if (!InitUIWindow("BirthdayInput", 0, 0)) return 0;
    SetChildWndCaption(6, CaptionText(kCaptionBirthday, u"请在下面输入您的生日（阳历）："));
    SetChildWndCaption(21, CaptionText(kCaptionBirthHour, u"您的生辰八字是："));
    SetChildWndCaption(7, CaptionText(kCaptionBirthYear, u"年"));
    SetChildWndCaption(16, CaptionText(kCaptionBirthMonth, u"月"));
    SetChildWndCaption(17, CaptionText(kCaptionBirthDay, u"日"));
    SetChildWndCaption(20, CaptionText(kCaptionBirthHourMark, u"时"));
    const char16_t* ok = Quillet_GetStringW(18588);
    const char16_t* cancel = Quillet_GetStringW(18589);
    SetChildWndCaption(15, ok ? ok : u"");
    SetChildWndCaption(14, cancel ? cancel : u"");
    for (int box : {9, 11, 13, 19})
    {
        CUICtrlEditBox& edit = GetEditBox(static_cast<DWORD>(box));
        edit.SetTextColor(edit.GetTextColor(), 0xFF000000u);
    }
    SetScreenMoveRange();
    SetWindowPosition(UI_WNDPOS_CENTER);
    CUIWndDialog::ShowWindow(0);
    return 1;
}

void CNUIBirthdayInput::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    OnChildClick(GetActiveChildWndIndex());
}

void CNUIBirthdayInput::OnChildClick(int child)
{
    if (child == 0 || child == 14) CUIWndDialog::ShowWindow(0);
}
