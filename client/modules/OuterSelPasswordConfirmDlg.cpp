#include "client/modules/OuterSelPasswordConfirmDlg.h"

#include "client/hud/system/NUISoftKeyboard.h"
#include "client/modules/ShellMainDlg.h"
#include "quillet/TextRes.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/core/UIWndBase.h"
#include "win32ui/messages.h"

int COuterSelPasswordConfirmDlg::Init()
{
    if (m_nBuilt) return 1;
    if (!InitUIWindow("OuterSelConfirmPassword", 200, 200)) return 0;
    m_nBuilt = 1;
    SetWindowPosition(UI_WNDPOS_CENTER);
    SetScreenMoveRange();
    SetAlphaFillFlag(0);
    GetLabel(12).SetCaption(Quillet_GetStringW(5093));
    GetEditBox(kEdit).SetInputType(EDIT_INPUT_PASSWORD);
    return 1;
}

CUICtrlEditBox* COuterSelPasswordConfirmDlg::EditBox()
{
    CUIWndBase* child = GetChild(kEdit);
    return child && child->IsEditBox() ? &GetEditBox(kEdit) : nullptr;
}

std::u16string COuterSelPasswordConfirmDlg::GetPassword()
{
    CUICtrlEditBox* edit = EditBox();
    if (!edit) return m_strTyped;
    const char16_t* text = edit->GetText().GetString();
    return text ? text : u"";
}

void COuterSelPasswordConfirmDlg::Show(int show)
{
    m_bShown = show ? 1 : 0;
    CNUISoftKeyboard* keyboard = CNUISoftKeyboard::GetSoftKeyboard();
    if (m_bShown)
    {
        m_strTyped.clear();
        CUICtrlEditBox* edit = EditBox();
        if (edit)
        {
            edit->SetText(u"", 0);
            CUIWndBase::SetCurEditBox(edit);
        }
        if (keyboard) keyboard->Show(1, edit);
    }
    else
    {
        CUIWndBase::SetCurEditBox(nullptr);
        if (keyboard) keyboard->Show(0, nullptr);
    }
    ShowWindow(m_bShown);
}

void COuterSelPasswordConfirmDlg::Finish(int send)
{
    if (send && m_pOwner) m_pOwner->SendDelete(GetPassword().c_str());
    Show(0);
    if (m_pOwner) m_pOwner->EnableControls();
}

int COuterSelPasswordConfirmDlg::OnKeyMsg(UINT msg, int param1, int)
{
    if (!m_bShown) return 0;
    if (msg == WM_KEYDOWN && param1 == 13) Finish(1);
    return 1;
}

void COuterSelPasswordConfirmDlg::Click(DWORD, LONG, LONG)
{
    OnCommand(GetActiveChildWndIndex());
}

void COuterSelPasswordConfirmDlg::OnCommand(int id)
{
    if (id == kOK)
        Finish(1);
    else if (id == kCancel)
        Finish(0);
    else if (id == kEdit)
        if (CNUISoftKeyboard* keyboard = CNUISoftKeyboard::GetSoftKeyboard()) keyboard->Show(1, EditBox());
}
