#include "client/hud/map/NUIProclaimBar.h"

#include "client/hud/map/NUIRadar.h"
#include "client/social/chat/NUICharDlg.h"
#include "ui/core/CursorManager.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/GfxTextDeviceBase.h"

CScrollMsgMng& GetProclaimScrollMng()
{
    static CScrollMsgMng s_Mng;
    return s_Mng;
}

CNUIProclaimBar::~CNUIProclaimBar()
{
    if (m_nScrollId != -1)
    {
        // The text's end callback must not reach a destroyed bar.
        CScrollMsgMng& mng = GetProclaimScrollMng();
        mng.SetFinishCallback(static_cast<uint32_t>(m_nScrollId), nullptr);
        mng.DelMessage(static_cast<uint32_t>(m_nScrollId));
    }
}

int CNUIProclaimBar::Create()
{
    if (!InitUIWindow("ProclaimBar")) return 0;
    if (const CNUIRadar* radar = CNUIRadar::GetInstance())
        SetWindowPosition(radar->GetX() - static_cast<LONG>(GetWindowWidth()) + 6, radar->GetY() + 28);
    if (const CUIWndBase* label = GetChild(2))
    {
        m_TextRect.left = static_cast<int>(label->Left());
        m_TextRect.top = static_cast<int>(label->Top());
        m_TextRect.right = static_cast<int>(label->Right());
        m_TextRect.bottom = static_cast<int>(label->Bottom());
    }
    m_pIconA = GetChild(1);
    m_pIconB = GetChild(0);
    return 1;
}

void CNUIProclaimBar::ShowProclaim(int kind, const char16_t* sender, const char16_t* text)
{
    CScrollMsgMng& mng = GetProclaimScrollMng();
    if (m_nScrollId != -1)
    {
        const uint32_t running = static_cast<uint32_t>(m_nScrollId);
        m_nScrollId = -1;
        mng.SetFinishCallback(running, nullptr);
        mng.DelMessage(running);
        ++m_nReplaced;
    }
    CUIDriver* drv = CUIDriver::s_pDriver;
    const int savedFont = drv ? drv->GetFontType() : 0;
    if (drv) drv->SetFontType(1);
    m_strSender = sender ? sender : u"";
    m_strNameText = u"&<0000" + m_strSender + u"&>：";
    m_strText = text ? text : u"";
    m_NameRect = m_TextRect;
    const int nameWidth = drv ? drv->GetStringWidth(m_strNameText.c_str(), CUIDriver::s_nDefCharGap, 1) : 0;
    m_NameRect.right = m_NameRect.left + nameWidth + CUIDriver::s_nDefCharGap;
    if (drv) drv->SetFontType(savedFont);

    m_Scroll = SScrollMsgParam{};
    m_Scroll.text = m_strText;
    m_Scroll.x = m_NameRect.right + 2;
    m_Scroll.y = m_TextRect.top;
    m_Scroll.width = m_TextRect.right - m_NameRect.right - 2;
    m_Scroll.height = m_TextRect.Height();
    m_Scroll.font = 1;
    m_Scroll.effect = 1;
    m_Scroll.background = 1;
    m_Scroll.speed = kSpeed;
    m_Scroll.parent = this;

    LONG sx = 0, sy = 0;
    GetScreenPosition(sx, sy);
    m_NameRect.left += static_cast<int>(sx);
    m_NameRect.right += static_cast<int>(sx);
    m_NameRect.top += static_cast<int>(sy);
    m_NameRect.bottom += static_cast<int>(sy);

    if (kind == 0)
    {
        m_dwFirstColour = kFirstColour;
        m_dwSecondColour = kSecondColour;
        if (m_pIconA) m_pIconA->ShowWindow(1);
        if (m_pIconB) m_pIconB->ShowWindow(0);
    }
    m_Scroll.textColor = m_dwFirstColour;
    m_Scroll.effectColor = m_dwSecondColour;
    SetWindowSize(static_cast<DWORD>(m_NameRect.Width() + 2), static_cast<DWORD>(m_NameRect.Height() + 2));

    const uint32_t id = mng.AddMessage(m_Scroll);
    if (id == 0xFFFFFFFFu) return;
    m_nScrollId = static_cast<int32_t>(id);
    mng.SetFinishCallback(id, this, &CNUIProclaimBar::OnScrollEnd);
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

int CNUIProclaimBar::IsChatMenuOpen()
{
    CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance();
    return chat && (chat->GetMenu().IsRender() || chat->GetChatList().GetPlayerMenu().IsRender()) ? 1 : 0;
}

void CNUIProclaimBar::Render(LONG x, LONG y)
{
    CUIWndDialog::Render(x, y);
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (drv && !m_strNameText.empty())
    {
        SGfxTextAttri3D* attr = drv->GetFontInfo();
        const D3DCOLOR savedColour = attr ? attr->dwColor : 0;
        const uint32_t savedFormat = attr ? attr->dwFormat : 0;
        drv->SetFontType(1);
        if (attr)
        {
            attr->dwColor = kNameColour;
            attr->dwFormat = CScrollMsgMng::kEffectDrawFlags;
            attr->dwOutlineColor = m_Scroll.effectColor;
        }
        drv->FastShowString(m_strNameText.c_str(), static_cast<int>(m_strNameText.size()), m_NameRect.left,
                            m_NameRect.top);
        if (attr)
        {
            attr->dwColor = savedColour;
            attr->dwFormat = savedFormat;
        }
        drv->SetFontType(0);
    }
    if (IsChatMenuOpen()) m_nHoverCursor = 0;
}

void CNUIProclaimBar::MouseOn(LONG x, LONG y, LONG wheel)
{
    m_nHoverCursor = 0;
    if (m_NameRect.IsMouseOn(static_cast<int>(x), static_cast<int>(y)) && !IsChatMenuOpen())
    {
        CUIWndBase::SetMouseOnWindow(1);
        m_nHoverCursor = kHoverCursor;
        if (CCursorManager* cursors = CCursorManager::GetCursorManager())
            cursors->SetCurrentCursor(static_cast<ENUM_CURSOR_ID>(kHoverCursor));
    }
    CUIWndDialog::MouseOn(x, y, wheel);
}

void CNUIProclaimBar::MouseOut()
{
    m_nHoverCursor = 0;
    CUIWndDialog::MouseOut();
}

void CNUIProclaimBar::Click(DWORD code, LONG x, LONG y)
{
    if (m_NameRect.IsMouseOn(static_cast<int>(x), static_cast<int>(y)))
    {
        if (CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance())
            chat->GetChatList().PopupPlayerMenu(m_strSender.c_str());
        m_nHoverCursor = 0;
        CUIWndBase::SetMouseOnWindow(1);
    }
    CUIWndDialog::Click(code, x, y);
}
