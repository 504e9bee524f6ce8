#include "ui/controls/UICtrlSpinBar.h"

#include <string>

#include "ui/render/UIDriver_DX8.h"

namespace
{
int SpinPicW(DWORD pic)
{
    const CUIDriver* drv = CUIDriver::s_pDriver;
    return drv && drv->IsValid(pic) ? static_cast<int>(drv->GetPicWidth(pic)) : 0;
}

int SpinPicH(DWORD pic)
{
    const CUIDriver* drv = CUIDriver::s_pDriver;
    return drv && drv->IsValid(pic) ? static_cast<int>(drv->GetPicHeight(pic)) : 0;
}
}  // namespace

CUICtrlSpinBar::CUICtrlSpinBar()
{
    AdoptChildren();
}

CUICtrlSpinBar::CUICtrlSpinBar(const CUICtrlSpinBar& other)
    : CUIWndBase(other),
      m_LeftButton(other.m_LeftButton),
      m_RightButton(other.m_RightButton),
      m_hBackPic(other.m_hBackPic),
      m_nValue(other.m_nValue),
      m_nMin(other.m_nMin),
      m_nMax(other.m_nMax),
      m_pEvent(other.m_pEvent),
      m_dwTxtColor(other.m_dwTxtColor),
      m_dwTxtBkColor(other.m_dwTxtBkColor)
{
    std::copy(std::begin(other.m_szValue), std::end(other.m_szValue), m_szValue);
    AdoptChildren();
}

CUICtrlSpinBar& CUICtrlSpinBar::operator=(const CUICtrlSpinBar& other)
{
    if (this == &other) return *this;
    CUIWndBase::operator=(other);
    m_LeftButton = other.m_LeftButton;
    m_RightButton = other.m_RightButton;
    m_hBackPic = other.m_hBackPic;
    std::copy(std::begin(other.m_szValue), std::end(other.m_szValue), m_szValue);
    m_nValue = other.m_nValue;
    m_nMin = other.m_nMin;
    m_nMax = other.m_nMax;
    m_pEvent = other.m_pEvent;
    m_dwTxtColor = other.m_dwTxtColor;
    m_dwTxtBkColor = other.m_dwTxtBkColor;
    AdoptChildren();
    return *this;
}

void CUICtrlSpinBar::AdoptChildren()
{
    m_LeftButton.SetFatherWnd(this);
    m_RightButton.SetFatherWnd(this);
}

int CUICtrlSpinBar::InitCtrl(void* record, DWORD width, DWORD height)
{
    AdoptChildren();
    if (const auto* rec = static_cast<const SCTRLCLASS_INITSPINBAR*>(record))
    {
        const DWORD* l = rec->dwLeftPic;
        const DWORD* r = rec->dwRightPic;
        m_LeftButton.InitCtrl(const_cast<DWORD*>(l), static_cast<DWORD>(SpinPicW(l[1])),
                              static_cast<DWORD>(SpinPicH(l[1])));
        m_RightButton.InitCtrl(const_cast<DWORD*>(r), static_cast<DWORD>(SpinPicW(r[0])),
                               static_cast<DWORD>(SpinPicH(r[0])));
        const LONG y = SpinPicH(rec->dwBackPic) / 2 - SpinPicH(r[0]) / 2;
        m_LeftButton.SetWindowPosition(0, y);
        m_RightButton.SetWindowPosition(static_cast<LONG>(width) - SpinPicW(r[0]), y);
        m_hBackPic = rec->dwBackPic;
    }
    RegistryWindow();
    SetWindowSize(width, height);
    return 1;
}

void CUICtrlSpinBar::WriteValue()
{
    const std::u16string digits = [v = m_nValue]
    {
        const std::string s = std::to_string(v);
        return std::u16string(s.begin(), s.end());
    }();
    std::fill(std::begin(m_szValue), std::end(m_szValue), u'\0');
    std::copy(digits.begin(), digits.end(), m_szValue);  // at most 11 units
}

void CUICtrlSpinBar::SetCurValue(long value)
{
    if (value < m_nMin || value > m_nMax) return;
    m_nValue = static_cast<int32_t>(value);
    WriteValue();
}

void CUICtrlSpinBar::SetButtonState(CUICtrlButton& button, int enabled)
{
    button.SetWindowActive(enabled);
    if (enabled)
    {
        button.UnLockPicState();
        button.SetButtonState(UI_BUTTON_NORMAL);
    }
    else
        button.LockPicState(UI_BUTTON_DISABLED);
}

void CUICtrlSpinBar::LogicChild(const SMOUSEINFO& m)
{
    if (m_LeftButton.IsOnWindow(m.x, m.y))
        m_LeftButton.mouse_on(m);
    else if (m_RightButton.IsOnWindow(m.x, m.y))
        m_RightButton.mouse_on(m);
}

void CUICtrlSpinBar::Click(DWORD, LONG, LONG)
{
    if (!m_dwFocus) return;
    if (m_dwFocus == m_LeftButton.GetWindowHandle())
    {
        if (m_nValue <= m_nMin) return;
        --m_nValue;
        WriteValue();
        if (m_pEvent) m_pEvent->ClickLeft();
    }
    else if (m_dwFocus == m_RightButton.GetWindowHandle())
    {
        if (m_nValue >= m_nMax) return;
        ++m_nValue;
        WriteValue();
        if (m_pEvent) m_pEvent->ClickRight();
    }
}

void CUICtrlSpinBar::DbClick(DWORD button, LONG x, LONG y)
{
    Click(button, x, y);
    Click(button, x, y);
}

void CUICtrlSpinBar::Render(LONG x, LONG y)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv || !m_bRender) return;
    const LONG X = x + m_nX, Y = y + m_nY;
    if (m_hBackPic) drv->DrawPic(m_hBackPic, X + static_cast<LONG>(m_LeftButton.GetWindowWidth()), Y);
    m_LeftButton.Render(X, Y);
    m_RightButton.Render(X, Y);
    const int gap = drv->IsTrueTypeFontEnable() ? 0 : CUIDriver::s_nDefCharGap;
    const int tw = drv->GetStringWidth(m_szValue, gap, 1);
    const int fh = drv->GetFontHeight();
    const int length = static_cast<int>(std::char_traits<char16_t>::length(m_szValue));
    drv->ShowString(m_szValue, length, X + (static_cast<int>(m_dwWidth) - tw) / 2,
                    Y + (static_cast<int>(m_dwHeight) - fh) / 2, m_dwTxtColor, m_dwTxtBkColor, gap, 0);
}

void CUICtrlSpinBar::QueryPic()
{
    if (m_bQuery) return;
    m_LeftButton.QueryPic();
    m_RightButton.QueryPic();
    if (CUIDriver* drv = CUIDriver::s_pDriver) drv->QueryPic(m_hBackPic);
    m_bQuery = 1;
}

void CUICtrlSpinBar::ReleasePic()
{
    if (!m_bQuery) return;
    m_LeftButton.ReleasePic();
    m_RightButton.ReleasePic();
    if (CUIDriver* drv = CUIDriver::s_pDriver) drv->ReleasePic(m_hBackPic);
    m_bQuery = 0;
}
