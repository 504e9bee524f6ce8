#include "client/social/friends/NUIProposeDlg.h"

#include <string>

#include "client/common/CaptionTexts.h"
#include "client/notices/UIWindowMng.h"
#include "client/social/SocialCaptionTexts.h"
#include "quillet/TextRes.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlRadioButton.h"

namespace
{
const char16_t* ProposeTextOf(uint32_t id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? text : u"";
}

bool IsProposeSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' || c == 0x3000;
}
}  // namespace

int CNUIProposeDlg::Create()
{
    if (IsBuild()) return 1;
    if (!InitUIWindow("ProposeDlg", 0, 0)) return 0;
    SetChildWndCaption(6, CaptionText(kCaptionProposeName, u"输入你意中人游戏中的姓名："));
    SetChildWndCaption(12, CaptionText(kCaptionProposeSurprise, u"给你的意中人一个惊喜&2205111192(花费999点)&199"));
    SetChildWndCaption(13, CaptionText(kCaptionProposeAll, u"让所有人知道你的心意&2205111192(花费699点)&199"));
    SetChildWndCaption(14, CaptionText(kCaptionProposeQuiet, u"悄悄地告诉你的意中人&2205111192(花费9999铢)&199"));
    GetEditBox(kName).SetTextColor(GetEditBox(kName).GetTextColor(), 0xFF000000u);
    // The name box takes the keyboard each time the form shows.
    SetShowEditBox(kName);
    CUICtrlRadioButton& lead = GetRadioButton(11);
    for (int i = 0; i < 3; ++i) GetRadioButton(static_cast<DWORD>(9 + i)).SetTab(i);
    lead.AddChild(&GetRadioButton(10));
    lead.AddChild(&GetRadioButton(9));
    lead.ActiveTab(0);
    SetChildWndCaption(kSend, ProposeTextOf(18588));
    SetChildWndCaption(kCancel, ProposeTextOf(18589));
    SetScreenMoveRange();
    SetWindowPosition(UI_WNDPOS_CENTER);
    CUIWndDialog::ShowWindow(0);
    return 1;
}

void CNUIProposeDlg::ShowWindow(int show)
{
    if (IsBuild()) GetEditBox(kName).SetText(u"", 0);
    CUIWndDialog::ShowWindow(show);
}

void CNUIProposeDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    OnChildClick(GetActiveChildWndIndex());
}

void CNUIProposeDlg::OnChildClick(int child)
{
    if (child == kClose || child == kCancel)
    {
        ShowWindow(0);
        return;
    }
    if (child != kSend || !IsBuild()) return;
    std::u16string name = GetEditBox(kName).GetText().GetString();
    size_t b = 0, e = name.size();
    while (b < e && IsProposeSpace(name[b])) ++b;
    while (e > b && IsProposeSpace(name[e - 1])) --e;
    name = name.substr(b, e - b);
    if (name.empty())
    {
        ShowPlainMsgBall(CaptionText(kCaptionProposeNoName, u"还没有输入您意中人的名字呢！"));
        // The click on Send took the keyboard from the box: it is given back for the name.
        CUIWndBase::SetCurEditBox(&GetEditBox(kName));
        return;
    }
    const CUICtrlRadioButton* active = GetRadioButton(11).GetActiveButton();
    const int tab = active ? active->GetTab() : 0;
    const WORD option = static_cast<WORD>(tab == 0 ? 3 : tab == 1 ? 2 : 1);
    SYS_Message(kRequest, 3, option, 0, name.data(), static_cast<WORD>(name.size() * 2));
    ShowWindow(0);
}
