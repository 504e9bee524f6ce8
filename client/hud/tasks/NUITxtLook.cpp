#include "client/hud/tasks/NUITxtLook.h"

#include "client/hud/tasks/UIPopMessageWin.h"
#include "quillet/TextRes.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlListBox.h"
#include "ui/text/UIMessageBallMng.h"

int CNUITxtLook::InitDialog()
{
    if (!InitUIWindow("TxtLookDlg")) return 0;
    SetScreenMoveRange();
    SetWindowPosition(UI_WNDPOS_CENTER);
    CUICtrlListBox& list = GetListBox(10);
    list.SetWndBackColor(0xFF000000u);
    list.SetTextColor(0xFFE7CD7Eu, 0xFFE7CD7Eu);
    list.SetTextBkColor(0, 0);
    list.SetKeenColor(0xFFE7CD7Eu);
    list.SetKeenBkColor(0);
    for (DWORD id : {11u, 12u})
        if (CUIWndBase* button = GetChild(static_cast<int>(id))) button->SetRenderState(0);
    for (const auto& [id, text] : {std::pair<int, uint32_t>{14, 15299}, std::pair<int, uint32_t>{13, 15300}})
        if (CUIWndBase* label = GetChild(id))
        {
            label->RegistryWindow();
            label->SetWindowActive(1);
            label->SetCaption(Quillet_GetStringW(text));
        }
    return 1;
}

void CNUITxtLook::ShowText(const char16_t* text, int length)
{
    if (!text || length == 0) return;
    if (length > 0)
        SetCaption(std::u16string(text, static_cast<size_t>(length)).c_str());
    else
        SetCaption(text);
    ShowWindow(1);
}

void CNUITxtLook::SetCaption(const char16_t* text)
{
    m_strText = text ? text : u"";
    m_bHasText = 1;
    CUICtrlListBox& list = GetListBox(10);
    if (GetChild(10) == &list)
    {
        list.Empty();
        list.AddString(m_strText.c_str());
    }
}

void CNUITxtLook::ShowWindow(int show)
{
    if (!m_bHasText) return;
    m_bShown = show ? 1 : 0;
    CUIWndDialog::ShowWindow(m_bShown);
}

void CNUITxtLook::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) OnChildClick(static_cast<DWORD>(child));
}

void CNUITxtLook::OnChildClick(DWORD id)
{
    CUIPopMessageWin* tips = CUIPopMessageWin::GetInstance();
    if (id == 0)
        ShowWindow(0);
    else if ((id == 11 || id == 14) && tips)
        tips->PageTip(11);
    else if ((id == 12 || id == 13) && tips)
        tips->PageTip(12);
}
