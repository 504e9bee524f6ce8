#include "client/social/NUIFactionPasswdDlg.h"

#include <algorithm>

#include "client/common/ClientAccessors.h"
#include "client/hud/NUISoftKeyboard.h"
#include "client/social/CorpsText.h"
#include "client/social/NUICorps.h"

int CNUIFactionPasswdDlg::Create()
{
    m_bCreated = 1;
    return 1;
}

void CNUIFactionPasswdDlg::ClearPassword()
{
    std::fill(m_strPassword.begin(), m_strPassword.end(), u'\0');
    m_strPassword.clear();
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
    if (CNUISoftKeyboard* keyboard = CNUISoftKeyboard::GetSoftKeyboard()) keyboard->Show(show, nullptr);
    CDlgCallLog::ShowWindow(show);
}

void CNUIFactionPasswdDlg::PreparePrompt()
{
    if (!m_bCreated) return;
    if (m_nMode == 2)
        m_strPrompt = CorpsText(18591) + u"\r\n" + CorpsText(18594);
    else if (m_nMode == 3)
        m_strPrompt = CorpsText(18593) + u"\r\n" + CorpsText(18594);
    ClearPassword();
}

void CNUIFactionPasswdDlg::Click(int id)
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
        const size_t chars = m_strPassword.size();
        if (chars < 1 || chars > 33)
        {
            m_strLastBox = CorpsFormat(CorpsText(26577), {int64_t{34}});
            Record("MessageBox", m_strLastBox.c_str());
            ShowMessageBox(m_strLastBox.c_str());
            return;
        }
        if (corps)
        {
            corps->ShowWindow(1);
            corps->SendLeaveRequest(m_strPassword.c_str());
        }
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
        if (CNUISoftKeyboard* keyboard = CNUISoftKeyboard::GetSoftKeyboard()) keyboard->Show(1, nullptr);
    }
}
