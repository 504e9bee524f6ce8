#include "ui/controls/UICtrlLabel.h"

#include "system/core/SysGlobals.h"
#include "ui/core/UICore.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/GfxTextDevice3D.h"
#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"

namespace
{
constexpr ENUM_TOOTIPS_POS_TYPE kLabelTipsPos = static_cast<ENUM_TOOTIPS_POS_TYPE>(4);

int LabelCharGap(const CUIDriver* drv)
{
    return drv && drv->IsTrueTypeFontEnable() ? 0 : 2;
}

int LabelScreenHeight()
{
    const VANTOR_CONFIG* cfg = Vantor_GetCfg();
    return cfg ? Vantor_GetWinCyByRes(cfg->eResolution) : 0;
}
}  // namespace

int CUICtrlLabel::FontHeight()
{
    return CUIDriver::s_pDriver ? CUIDriver::s_pDriver->GetFontHeight() : 0;
}

CUICtrlLabel::CUICtrlLabel(const CUICtrlLabel& other) : CUIWndBase(other), ctrlScrollBarEvent(other)
{
    CopyLabel(other);
}

CUICtrlLabel& CUICtrlLabel::operator=(const CUICtrlLabel& other)
{
    if (this != &other)
    {
        CUIWndBase::operator=(other);
        CopyLabel(other);
    }
    return *this;
}

void CUICtrlLabel::CopyLabel(const CUICtrlLabel& other)
{
    m_nOffsetX = other.m_nOffsetX;
    m_nOffsetY = other.m_nOffsetY;
    m_nTextX = other.m_nTextX;
    m_nTextY = other.m_nTextY;
    m_dwTextColor = other.m_dwTextColor;
    m_dwBkColor = other.m_dwBkColor;
    m_nAlignment = other.m_nAlignment;
    m_strText = other.m_strText;
    m_nReserved0 = other.m_nReserved0;
    m_nLineCount = other.m_nLineCount;
    m_nReserved1 = other.m_nReserved1;
    m_nFirstLine = other.m_nFirstLine;
    m_pScrollBar = other.m_pScrollBar;
    m_nGemCount = other.m_nGemCount;
    m_nPanel = other.m_nPanel;
    m_nPosX = other.m_nPosX;
    m_nPosY = other.m_nPosY;
    m_bMultiLine = other.m_bMultiLine;
    m_nScrollX = other.m_nScrollX;
    m_nScrollY = other.m_nScrollY;
    m_nFont = other.m_nFont;
    m_bVerticalCenter = other.m_bVerticalCenter;
    m_bShadow = other.m_bShadow;
}

int CUICtrlLabel::InitCtrl(void*, DWORD width, DWORD height)
{
    // Registered so that the dialog hands it the mouse (wheel scrolling, the gem window).
    RegistryWindow();
    SetWindowSize(width, height);
    m_bMultiLine = 2 * FontHeight() + 4 < static_cast<int>(height) ? 1 : 0;
    return 1;
}

void CUICtrlLabel::LayOut()
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (m_bMultiLine)
    {
        m_nTextX = 0;
        m_nTextY = 0;
        DWORD lines = 0;
        if (drv)
            drv->GetLines(m_strText.GetString(), m_strText.GetLength(), m_dwWidth, lines, LabelCharGap(drv),
                          CUIDriver::s_nDefLineGap);
        m_nLineCount = static_cast<int>(lines);
        if (m_nLineCount > 1) return;
    }
    int w = drv ? drv->GetStringWidth(m_strText.GetString(), 2, 1) : 0;
    const int room = static_cast<int>(m_dwWidth) - m_nOffsetX;
    if (static_cast<int>(m_dwWidth) < w + m_nOffsetX && drv)
    {
        int width = room;
        const int count = drv->GetStringNumbInWidth(m_strText.GetString(), 2, 1, width);
        CUIEditString cut(m_strText.GetString(), count);
        m_strText = cut;
        w = width;
    }
    if (!m_bMultiLine) m_nLineCount = 1;
    const int lw = static_cast<int>(m_dwWidth);
    m_nTextX = m_nAlignment == 1 ? lw / 2 - w / 2 : m_nAlignment == 2 ? lw - w : 0;
    m_nTextY = static_cast<int>(m_dwHeight) / 2 - FontHeight() / 2;
}

void CUICtrlLabel::SetCaptionStyle(int style)
{
    m_nAlignment = style;
    if (!m_strText.IsEmpty()) LayOut();
}

void CUICtrlLabel::SetLabelString(const char16_t* text)
{
    m_strText = text ? text : u"";
    m_nFirstLine = 0;
    m_nScrollX = 0;
    m_nScrollY = 0;
    LayOut();
}

void CUICtrlLabel::SetLabelNumb(int n)
{
    m_strText.SetNumb(n);
    m_nFirstLine = 0;
    m_nScrollX = 0;
    m_nScrollY = 0;
    LayOut();
}

void CUICtrlLabel::SetLabelNumb64(int64_t n)
{
    m_strText.SetNumb64(n);
    m_nFirstLine = 0;
    m_nScrollX = 0;
    m_nScrollY = 0;
    LayOut();
}

void CUICtrlLabel::ReSetWindowSize(DWORD width, DWORD height)
{
    SetWindowSize(width, height);
    m_bMultiLine = 2 * FontHeight() + 4 < static_cast<int>(height) ? 1 : 0;
    m_nFirstLine = 0;
    m_nScrollX = 0;
    m_nScrollY = 0;
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (m_bMultiLine)
    {
        m_nTextX = 0;
        m_nTextY = 0;
        DWORD lines = 0;
        if (drv)
            drv->GetLines(m_strText.GetString(), m_strText.GetLength(), m_dwWidth, lines, LabelCharGap(drv),
                          CUIDriver::s_nDefLineGap);
        m_nLineCount = static_cast<int>(lines);
        return;
    }
    m_nTextY = static_cast<int>(height) / 2 - FontHeight() / 2;
    m_nLineCount = 1;
    const int w = drv ? drv->GetStringWidth(m_strText.GetString(), 2, 1) : 0;
    const int lw = static_cast<int>(width);
    int x = m_nAlignment == 1 ? lw / 2 - w / 2 : m_nAlignment == 2 ? lw - w : 0;
    m_nTextX = x < 0 ? 0 : x;
}

void CUICtrlLabel::Render(LONG x, LONG y)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv || m_strText.IsEmpty()) return;
    SGfxTextAttri3D* attr = drv->GetFontInfo();
    if (!attr && g_SysGobals.pTextDevice) attr = g_SysGobals.pTextDevice->GetAttrib();
    const int px = x + m_nScrollX + m_nTextX + m_nOffsetX + m_nX;
    const int py = y + m_nScrollY + m_nTextY + m_nOffsetY + m_nY;
    SGfxTextAttri3D saved;
    if (attr)
    {
        saved = *attr;
        attr->dwColor = m_dwTextColor;
        attr->dwBkColor = m_dwBkColor;
        attr->nCharGap = LabelCharGap(drv);
        attr->nLineGap = CUIDriver::s_nDefLineGap;
        attr->fScaleX = 1.0f;
        attr->fScaleY = 1.0f;
        attr->dwFontIndex = static_cast<uint32_t>(m_nFont);
        attr->bShadow = m_bShadow;
        // Colour codes of the text colour what follows them, as the text's width leaves them out.
        attr->bColorCtrl = 1;
        if (m_bMultiLine)
        {
            attr->dwFormat = 8;
            attr->rcClip = RECT{x + m_nX, y + m_nY, x + m_nX + static_cast<LONG>(m_dwWidth),
                                y + m_nY + static_cast<LONG>(m_dwHeight)};
        }
        else
        {
            attr->dwFormat = 6;
            attr->rcClip = RECT{0, 0, 0, 0};
        }
    }
    drv->FastShowString(m_strText.GetString(), m_strText.GetLength(), px, py);
    if (attr) *attr = saved;
}

void CUICtrlLabel::SetFirstShowLine(int line)
{
    if (line >= m_nLineCount) line = m_nLineCount - 1;
    if (line < 0) line = 0;
    m_nFirstLine = line;
    m_nScrollY = m_nLineCount < 2 ? 0 : -line * (FontHeight() + 2);
    m_nScrollX = 0;
}

void CUICtrlLabel::MouseOn(LONG, LONG, LONG wheel)
{
    if (CUIWndBase* inlay = s_pInlayWnd)
    {
        if (m_nGemCount < 1)
        {
            if (inlay != m_pFather) inlay->ShowWindow(0);
        }
        else
        {
            CUICore* core = CUICore::GetUICore();
            if (core && core->IsPicOnMouse() && core->GetMouseIconType() != 3)
                inlay->ShowWindow(0);
            else
            {
                if (inlay->GetFatherWnd() != m_pFather && inlay != m_pFather) inlay->SetFatherWnd(m_pFather);
                inlay->ShowWindow(1);
                SetTootipsPosWithGam();
            }
        }
    }
    if (wheel == 0) return;
    int line = m_nFirstLine;
    const int fh = FontHeight() + 2;
    if (wheel < 0)
    {
        if (static_cast<int>(m_dwHeight) < fh * (m_nLineCount - m_nFirstLine)) ++line;
        if (line > m_nLineCount - 1) line = m_nLineCount - 1;
        if (line < 0) line = 0;
    }
    else if (line > 0)
        --line;
    if (m_pScrollBar) m_pScrollBar->SetPos(line);
    SetFirstShowLine(line);
}

void CUICtrlLabel::ChanageScrollBar()
{
    if (m_pScrollBar) SetFirstShowLine(m_pScrollBar->GetPos());
}

void CUICtrlLabel::MouseOut()
{
    CUIWndBase* inlay = s_pInlayWnd;
    if (inlay && inlay != s_pCurMouseWnd && inlay != m_pFather) inlay->ShowWindow(0);
}

void CUICtrlLabel::SetTootipsPosWithGam()
{
    CUIWndBase* inlay = s_pInlayWnd;
    if (!inlay) return;
    const LONG iw = static_cast<LONG>(inlay->GetWindowWidth());
    const LONG ih = static_cast<LONG>(inlay->GetWindowHeight());
    const LONG px = m_nX + static_cast<LONG>(m_dwWidth) / 2 - iw / 2 + 3;
    LONG py = m_nY + static_cast<LONG>(m_dwHeight);
    LONG sx = 0, sy = 0;
    if (m_pFather) m_pFather->GetScreenPosition(sx, sy);
    if (sy + py + ih > LabelScreenHeight()) py = m_nY - ih - 3;
    inlay->SetWindowPosition(px, py);
}

void CUICtrlLabel::SetTipsAnchor()
{
    const int w = static_cast<int>(m_dwWidth), h = static_cast<int>(m_dwHeight);
    CUIWndBase* inlay = s_pInlayWnd;
    if (m_nGemCount > 0 && inlay)
    {
        const int iw = static_cast<int>(inlay->GetWindowWidth()), ih = static_cast<int>(inlay->GetWindowHeight());
        if (m_pItemTips) SetItemIipsRect(w / 2 - iw / 2, h, iw, ih, kLabelTipsPos);
        if (m_pRightItemTips) SetRightItemIipsRect(w / 2 - iw / 2, h, iw, ih, kLabelTipsPos);
        return;
    }
    if (m_pItemTips) SetItemIipsRect(0, 0, w, h, kLabelTipsPos);
    if (m_pRightItemTips) SetRightItemIipsRect(0, 0, w, h, kLabelTipsPos);
}

void CUICtrlLabel::SetItemTootips(const UI_ITEM_TOOTIPS_DESC* desc)
{
    if (!desc)
    {
        m_pItemTips = nullptr;
        return;
    }
    SetItemTips(desc, kLabelTipsPos);
    SetTipsAnchor();
}

void CUICtrlLabel::SetRightItemTootips(const UI_ITEM_TOOTIPS_DESC* desc)
{
    if (!desc)
    {
        m_pRightItemTips = nullptr;
        return;
    }
    SetRightItemTips(desc, kLabelTipsPos);
    SetTipsAnchor();
}

void CUICtrlLabel::SetInlayGamNumb(int n)
{
    m_nGemCount = n < 0 ? 0 : n > 6 ? 6 : n;
    SetTipsAnchor();
}

void CUICtrlLabel::ClearItemTootips()
{
    m_pItemTips = nullptr;
    m_nGemCount = 0;
}
