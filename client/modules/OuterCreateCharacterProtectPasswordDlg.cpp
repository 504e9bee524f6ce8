#include "client/modules/OuterCreateCharacterProtectPasswordDlg.h"

#include "client/common/ClientAccessors.h"
#include "client/hud/system/NUISoftKeyboard.h"
#include "client/modules/CharacterCreate.h"
#include "quillet/TextRes.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/core/UIWndBase.h"
#include "win32ui/messages.h"

namespace
{
constexpr int kProtectMinChars = 6;
constexpr int kProtectMaxChars = 16;
}  // namespace

COuterCreateCharacterProtectPasswordDlg::COuterCreateCharacterProtectPasswordDlg(CCharacterCreate* owner)
    : m_pOwner(owner)
{
    // Hooked while shown only.
    Unhook();
}

int COuterCreateCharacterProtectPasswordDlg::Init(const char* layout)
{
    if (!layout) return 0;
    const int built = InitUIWindow(layout, 200, 200);
    if (!built) return 0;
    const int w = GetAppWinCx(), h = GetAppWinCy();
    SetWindowPosition(w - static_cast<int>(GetWindowWidth()), h - static_cast<int>(GetWindowHeight()));
    GetLabel(21).SetCaption(Quillet_GetStringW(6554));
    GetLabel(12).SetCaption(Quillet_GetStringW(4881));
    GetLabel(13).SetCaption(Quillet_GetStringW(4882));
    const int buttons[3] = {kOK, kSkip, kCancel};
    const uint32_t tips[3] = {15538, 15539, 15540};
    for (int i = 0; i < 3; ++i)
        if (CUIWndBase* button = GetChild(buttons[i])) button->SetTootips(Quillet_GetStringW(tips[i]));
    for (const int id : {kPassword, kRepeat})
        if (CUICtrlEditBox* box = Box(id))
        {
            box->SetInputType(EDIT_INPUT_PASSWORD);
            box->AttachEditBoxEvent(this);
            box->SetInputRange(0, kProtectMaxChars, 0);
            box->SetTextColor(0xFFFFFFFF, 0);
        }
    m_Frame.ReSetWindowSize(GetWindowWidth(), GetWindowHeight());
    m_nBuilt = built;
    return built;
}

CUICtrlEditBox* COuterCreateCharacterProtectPasswordDlg::Box(int id)
{
    CUIWndBase* child = GetChild(id);
    return child && child->IsEditBox() ? static_cast<CUICtrlEditBox*>(child) : nullptr;
}

std::u16string COuterCreateCharacterProtectPasswordDlg::BoxText(int id)
{
    if (id != kPassword && id != kRepeat) return u"";
    if (CUICtrlEditBox* box = Box(id))
    {
        const char16_t* text = box->GetText().GetString();
        return text ? text : u"";
    }
    return m_strBox[id == kPassword ? 0 : 1];
}

void COuterCreateCharacterProtectPasswordDlg::SetBoxText(int id, const std::u16string& text)
{
    if (id != kPassword && id != kRepeat) return;
    m_strBox[id == kPassword ? 0 : 1] = text;
    if (CUICtrlEditBox* box = Box(id)) box->SetText(text.c_str(), static_cast<int>(text.size()));
}

void COuterCreateCharacterProtectPasswordDlg::EmptyBoxes()
{
    SetBoxText(kPassword, u"");
    SetBoxText(kRepeat, u"");
}

void COuterCreateCharacterProtectPasswordDlg::FocusBox(int id)
{
    if (CUICtrlEditBox* box = Box(id)) CUIWndBase::SetCurEditBox(box);
}

void COuterCreateCharacterProtectPasswordDlg::ShowWindow(int show)
{
    CUIWndDialog::ShowWindow(show);
    m_bShown = show ? 1 : 0;
    CNUISoftKeyboard* keyboard = CNUISoftKeyboard::GetSoftKeyboard();
    if (show)
    {
        m_nFocus = kPassword;
        FocusBox(kPassword);
        if (keyboard) keyboard->Show(1, Box(kPassword));
        Valid();
        if (m_pOwner) m_pOwner->SetPasswordStepHidden(0);
    }
    else
    {
        Unhook();
        if (keyboard) keyboard->Show(0, nullptr);
        if (m_pOwner) m_pOwner->SetPasswordStepHidden(1);
    }
}

void COuterCreateCharacterProtectPasswordDlg::Render(LONG x, LONG y)
{
    m_Frame.SetWindowPosition(GetX(), GetY());
    m_Frame.Render(x, y);
    CUIWndDialog::Render(x, y);
}

int COuterCreateCharacterProtectPasswordDlg::ReceiveMsg(UINT msg, int param1, int)
{
    if (msg == WM_KEYDOWN && param1 == 9) SwitchFocus();
    return 1;
}

void COuterCreateCharacterProtectPasswordDlg::SwitchFocus()
{
    if (CUIWndBase::GetMessageBox()) return;
    m_nFocus = m_nFocus == kPassword ? kRepeat : kPassword;
    FocusBox(m_nFocus);
}

void COuterCreateCharacterProtectPasswordDlg::KeyDownReturn()
{
    CUIWndBase* focused = CUIWndBase::GetCurEditBox();
    if (focused && focused == Box(kPassword))
        FocusBox(kRepeat);
    else if (focused && focused == Box(kRepeat))
        OnOK();
}

void COuterCreateCharacterProtectPasswordDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    OnCommand(GetActiveChildWndIndex());
}

void COuterCreateCharacterProtectPasswordDlg::OnCommand(int id)
{
    if (id == kOK)
        OnOK();
    else if (id == kCancel)
        OnCancel();
    else if (id == kSkip)
        OnSkip();
    else if (id == kPassword || id == kRepeat)
        // A click into a box types into it from the soft keyboard, which it does not open again.
        if (CNUISoftKeyboard* keyboard = CNUISoftKeyboard::GetSoftKeyboard()) keyboard->Retarget(Box(id));
}

void COuterCreateCharacterProtectPasswordDlg::OnOK()
{
    FocusBox(kPassword);
    m_nFocus = -1;
    if (!CheckCreateNetReady()) return;
    const std::u16string password = BoxText(kPassword), repeat = BoxText(kRepeat);
    if (password.empty())
    {
        ShowCreateBox(5090);
        return;
    }
    if (password.size() < static_cast<size_t>(kProtectMinChars))
    {
        ShowCreateBox(7204);
        return;
    }
    if (password.size() > static_cast<size_t>(kProtectMaxChars))
    {
        ShowCreateBox(5088);
        return;
    }
    if (password == repeat)
    {
        if (m_pOwner) m_pOwner->SendCreateRequest();
    }
    else
        ShowCreateBox(5089);
    EmptyBoxes();
}

void COuterCreateCharacterProtectPasswordDlg::OnCancel()
{
    if (m_pOwner) m_pOwner->EndPasswordStep();
    EmptyBoxes();
}

void COuterCreateCharacterProtectPasswordDlg::OnSkip()
{
    if (!CheckCreateNetReady()) return;
    EmptyBoxes();
    if (m_pOwner) m_pOwner->SendCreateRequest();
}
