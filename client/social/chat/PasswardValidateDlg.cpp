#include "client/social/chat/PasswardValidateDlg.h"

#include <array>
#include <cstring>
#include <string>

#include "client/hud/system/NUISoftKeyboard.h"
#include "client/social/chat/ChatRoomCreateDlg.h"
#include "ui/controls/UICtrlEditBox.h"

int CPasswardValidateDlg::Create()
{
    if (m_bCreated) return 1;
    if (!InitUIWindow("CheckUserPasswordDlg")) return 0;
    m_bCreated = 1;
    GetEditBox(kPassword).SetInputType(4);
    GetEditBox(kPassword).AttachEditBoxEvent(this);
    SetShowEditBox(kPassword);
    SetWindowPosition(UI_WNDPOS_CENTER);
    return 1;
}

int CPasswardValidateDlg::CancelShown()
{
    if (!m_bCreated || !m_bShown) return 0;
    if (m_pCallBack)
        m_pCallBack->OnPasswardCancel();
    else
        ShowWindow(0);
    return 1;
}

void CPasswardValidateDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) OnChildClick(static_cast<DWORD>(child));
}

void CPasswardValidateDlg::OnChildClick(DWORD id)
{
    if (!m_bCreated) return;
    if (id == kPassword)
    {
        if (CNUISoftKeyboard* keyboard = CNUISoftKeyboard::GetSoftKeyboard()) keyboard->Show(1, &GetEditBox(kPassword));
    }
    else if (id == kAccept)
    {
        const CUIEditString& text = GetEditBox(kPassword).GetText();
        std::u16string password =
            text.GetString() ? std::u16string(text.GetString(), static_cast<size_t>(text.GetLength())) : u"";
        uint8_t buffer[128] = {};
        const std::array<uint8_t, 16> digest = GetPasswordDigest(password);
        std::memcpy(buffer, digest.data(), digest.size());
        // The clear text goes before anyone else sees the digest.
        std::fill(password.begin(), password.end(), u'\0');
        if (m_pCallBack) m_pCallBack->OnPasswardAccept(buffer, 16);
    }
    else if (id == kCancel || id == kClose)
    {
        if (m_pCallBack) m_pCallBack->OnPasswardCancel();
    }
}
