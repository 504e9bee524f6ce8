#include "client/hud/system/NUIInputBox.h"

#include "client/common/CaptionTexts.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/text/UIMessageBoxDlg.h"

CUICtrlMessageBox* ShowEventMessageBox(ctrlMessageBoxEvent* handler, uintptr_t id, CUIWndBase* parent,
                                       const char16_t* text, const char16_t* caption, int style)
{
    CUIMessageBoxDlg* boxes = CUIMessageBoxDlg::GetMessageBoxDlg();
    return boxes ? boxes->MessageBoxA(handler, id, parent, text, caption, style) : nullptr;
}

int CNUIInputBox::Create()
{
    if (!InitUIWindow("InputBox")) return 0;
    SetWindowPosition(UI_WNDPOS_CENTER);
    SetScreenMoveRange();
    SetDialogModel(1);
    CUICtrlEditBox& edit = GetEditBox(9);
    if (GetChild(9) == &edit)
    {
        edit.SetTextColor(0xFF000000u, 0);
        edit.SetAutoEnterType(-1, 0);
        edit.AttachEditBoxEvent(this);
    }
    GetButton(7).SetCaption(CaptionText(kCaptionOk, u"确定"));
    GetButton(6).SetCaption(CaptionText(kCaptionCancel, u"取消"));
    GetLabel(8).SetCaptionStyle(0);
    return 1;
}

void CNUIInputBox::Open(const char16_t* caption, const char16_t* text, int maxLength)
{
    if (m_bOpen) return;
    CUICtrlEditBox& edit = GetEditBox(9);
    m_strText = text ? text : u"";
    if (GetChild(9) == &edit)
    {
        edit.SetInputRange(0, maxLength > 0 ? static_cast<DWORD>(maxLength) : 0, 0);
        edit.SetText(m_strText.c_str(), -1);
        CUIWndBase::SetCurEditBox(&edit);
    }
    m_strCaption = caption ? caption : u"";
    GetLabel(8).SetCaption(m_strCaption.c_str());
    FollowText();
    m_pOk.reset();
    m_pCancel.reset();
    m_bAllowShow = 1;
    ShowWindow(1);
    m_bOpen = 1;
}

void CNUIInputBox::SetText(const char16_t* text)
{
    m_strText = text ? text : u"";
    CUICtrlEditBox& edit = GetEditBox(9);
    if (GetChild(9) == &edit) edit.SetText(m_strText.c_str(), -1);
    FollowText();
}

void CNUIInputBox::FollowText()
{
    m_bOkEnabled = m_strText.empty() ? 0 : 1;
    if (CUIWndBase* ok = GetChild(7)) ok->DisableWindow(!m_bOkEnabled);
}

void CNUIInputBox::ChangeData()
{
    CUICtrlEditBox& edit = GetEditBox(9);
    if (GetChild(9) == &edit) m_strText = edit.GetText().GetString() ? edit.GetText().GetString() : u"";
    FollowText();
}

void CNUIInputBox::Finish(CMessageBase* callback)
{
    if (callback) callback->Run();
    m_bAllowShow = 1;
    ShowWindow(0);
    m_bOpen = 0;
}

void CNUIInputBox::OnChildClick(DWORD id)
{
    if (id == 7 && m_bOkEnabled)
        Finish(m_pOk.get());
    else if (id == 6)
        Finish(m_pCancel.get());
}

void CNUIInputBox::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child == 6 || child == 7) OnChildClick(static_cast<DWORD>(child));
}

void CNUIInputBox::KeyDown(DWORD key)
{
    if (key == 13 && !m_strText.empty())
        OnChildClick(7);
    else if (key == 27)
        OnChildClick(6);
    CUIWndBase::KeyDown(key);
}

void CNUIInputBox::ShowWindow(int show)
{
    if (m_bAllowShow != 1) return;
    m_bAllowShow = 0;
    m_bShown = show ? 1 : 0;
    CUIWndDialog::ShowWindow(m_bShown);
}
