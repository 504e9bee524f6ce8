#include "ui/controls/UICtrlTitle.h"

#include <cstring>

#include "ui/render/UIDriver_DX8.h"

CUICtrlTitle::CUICtrlTitle(const CUICtrlTitle& other)
    : CUIWndBase(other),
      m_Background(other.m_Background),
      m_CloseButton(other.m_CloseButton),
      m_SecondButton(other.m_SecondButton),
      m_strCaption(other.m_strCaption),
      m_dwTextColor(other.m_dwTextColor),
      m_dwShadowColor(other.m_dwShadowColor),
      m_nCaptionWidth(other.m_nCaptionWidth),
      m_eCaptionType(other.m_eCaptionType)
{
}

CUICtrlTitle& CUICtrlTitle::operator=(const CUICtrlTitle& other)
{
    if (this == &other) return *this;
    CUIWndBase::operator=(other);
    m_Background = other.m_Background;
    m_CloseButton = other.m_CloseButton;
    m_SecondButton = other.m_SecondButton;
    m_strCaption = other.m_strCaption;
    m_dwTextColor = other.m_dwTextColor;
    m_dwShadowColor = other.m_dwShadowColor;
    m_nCaptionWidth = other.m_nCaptionWidth;
    m_eCaptionType = other.m_eCaptionType;
    return *this;
}

void CUICtrlTitle::Adopt()
{
    for (CUIWndBase* part : {static_cast<CUIWndBase*>(&m_Background), static_cast<CUIWndBase*>(&m_CloseButton),
                             static_cast<CUIWndBase*>(&m_SecondButton)})
        if (!part->GetFatherWnd()) part->SetFatherWnd(this);
}

int CUICtrlTitle::InitCtrl(void* record, DWORD width, DWORD height)
{
    auto* bytes = static_cast<BYTE*>(record);
    m_Background.InitCtrl(record, width, height);
    DWORD size[2] = {0, 0};
    if (bytes)
    {
        DWORD pic = 0;
        std::memcpy(&pic, bytes + 12, sizeof(pic));
        CUIDriver* drv = CUIDriver::s_pDriver;
        if (drv && pic && pic <= kUIPicTileCount)
        {
            size[0] = drv->GetPicWidth(pic);
            size[1] = drv->GetPicHeight(pic);
        }
    }
    m_CloseButton.InitCtrl(bytes ? bytes + 12 : nullptr, size[0], size[1]);
    m_SecondButton.InitCtrl(bytes ? bytes + 28 : nullptr, size[0], size[1]);
    SetWindowSize(width, height);
    PlaceButtons();
    Adopt();
    RegistryWindow();
    return 1;
}

void CUICtrlTitle::PlaceButtons()
{
    const LONG closeX = static_cast<LONG>(m_dwWidth) - static_cast<LONG>(m_CloseButton.GetWindowWidth()) - 4;
    m_CloseButton.SetWindowPosition(closeX, 4);
    m_SecondButton.SetWindowPosition(closeX - static_cast<LONG>(m_SecondButton.GetWindowWidth()) - 4, 4);
}

void CUICtrlTitle::ReSetWindowSize(DWORD width, DWORD height)
{
    m_Background.ReSetWindowSize(width, height);
    SetWindowSize(width, height);
    PlaceButtons();
}

void CUICtrlTitle::SetCaption(const char16_t* text)
{
    m_strCaption = text ? text : u"";
    CUIDriver* drv = CUIDriver::s_pDriver;
    m_nCaptionWidth = drv ? drv->GetStringWidth(m_strCaption.GetString(), 2, 0) : 0;
}

void CUICtrlTitle::Render(LONG x, LONG y)
{
    const LONG X = x + m_nX, Y = y + m_nY;
    m_Background.Render(X, Y);
    m_CloseButton.Render(X, Y);
    m_SecondButton.Render(X, Y);
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv || m_strCaption.IsEmpty()) return;
    const int w = static_cast<int>(m_dwWidth);
    const int ty = Y + static_cast<int>(m_dwHeight) / 2 - drv->GetFontHeight() / 2 + 3;
    int tx = X + w - m_nCaptionWidth - 40;
    if (m_eCaptionType == UI_CAPTION_LEFT)
        tx = X + 4;
    else if (m_eCaptionType == UI_CAPTION_CENTER)
        tx = X + w / 2 - m_nCaptionWidth / 2;
    drv->ShowString(m_strCaption.GetString(), m_strCaption.GetLength(), tx, ty, m_dwTextColor, m_dwShadowColor, 2, 0);
}

void CUICtrlTitle::Click(DWORD, LONG, LONG)
{
    if (m_dwFocus && m_dwFocus == m_CloseButton.GetWindowHandle() && m_pFather) m_pFather->ShowWindow(0);
}

void CUICtrlTitle::LogicChild(const SMOUSEINFO& m)
{
    auto on = [&](CUICtrlButton& b) { return b.IsOnWindow(m.x, m.y); };
    auto deliver = [&](CUICtrlButton& b)
    {
        SMOUSEINFO local = m;
        local.x -= b.GetX();
        local.y -= b.GetY();
        b.mouse_on(local);
    };
    if (on(m_CloseButton))
    {
        deliver(m_CloseButton);
        m_SecondButton.MouseOut();
    }
    else if (on(m_SecondButton))
    {
        deliver(m_SecondButton);
        m_CloseButton.MouseOut();
    }
}

void CUICtrlTitle::MouseOut()
{
    m_CloseButton.MouseOut();
    m_SecondButton.MouseOut();
}

void CUICtrlTitle::QueryPic()
{
    if (m_bQuery) return;
    m_Background.QueryPic();
    m_CloseButton.QueryPic();
    m_SecondButton.QueryPic();
    m_bQuery = 1;
}

void CUICtrlTitle::ReleasePic()
{
    if (!m_bQuery) return;
    m_Background.ReleasePic();
    m_CloseButton.ReleasePic();
    m_SecondButton.ReleasePic();
    m_bQuery = 0;
}
