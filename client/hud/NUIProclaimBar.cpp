#include "client/hud/NUIProclaimBar.h"

int CNUIProclaimBar::Create()
{
    return InitUIWindow("ProclaimBar");
}

void CNUIProclaimBar::ShowProclaim(int kind, const char16_t* sender, const char16_t* text)
{
    if (m_nScrollId != -1)
    {
        ++m_nReplaced;
        m_nScrollId = -1;
    }
    m_strSender = sender ? sender : u"";
    m_strNameText = u"&<0000" + m_strSender + u"&>：";
    m_strText = text ? text : u"";
    if (kind == 0)
    {
        m_dwFirstColour = kFirstColour;
        m_dwSecondColour = kSecondColour;
        if (CUIWndBase* icon = GetChild(1)) icon->SetRenderState(1);
        if (CUIWndBase* other = GetChild(0)) other->SetRenderState(0);
    }
    m_nScrollId = ++m_nNextId;
    ShowWindow(1);
}

void CNUIProclaimBar::OnScrollEnd()
{
    ShowWindow(0);
    m_nScrollId = -1;
}

void CNUIProclaimBar::ShowWindow(int show)
{
    m_bShown = show ? 1 : 0;
    CUIWndDialog::ShowWindow(m_bShown);
}
