// Drawing of the edit box: text, selection band, pictures and the blinking caret.

#include "ui/controls/UICtrlEditBox.h"
#include "ui/render/FontRender.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/render/UIGfxMng.h"
#include "ui/text/UIHyperlinkMng.h"
#include "vantor/GfxTextDeviceBase.h"
#include "win32/clock.h"

int CUICtrlEditBox::s_bCaretVisible = 1;
DWORD CUICtrlEditBox::s_dwCaretShowTick = 0;
DWORD CUICtrlEditBox::s_dwCaretHideTick = 0;

namespace
{
void FillEditRect(int x, int y, int w, int h, DWORD color)
{
    if (CUIDriver::s_pDriver && w > 0 && h > 0) CUIDriver::s_pDriver->FillScreen(x, y, w, h, color, 0.0f);
}
}  // namespace

void CUICtrlEditBox::RenderText(LONG x, LONG y)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv) return;
    SGfxTextAttri3D* attr = drv->GetFontInfo();
    if (!attr) return;
    const int ox = static_cast<int>(x + m_nX) + m_nLeftMargin;
    const int oy = static_cast<int>(y + m_nY) + m_nTopMargin;
    const int font = drv->GetFontHeight();
    const SGfxTextAttri3D saved = *attr;
    attr->bColorCtrl = m_bOpenColorCtrl;
    attr->fScaleX = attr->fScaleY = 1.0f;
    attr->nCharGap = m_nCharGap;
    attr->nLineGap = m_nLineGap;
    attr->dwColor = m_dwTextColor;
    attr->dwBkColor = 0;
    DWORD format = m_bOpenGfx ? 4 | 0x200 : 4;
    if (!m_bOpenHyperlink && !m_bOpenGfx) format = 6;
    if (m_bOpenHyperlink)
    {
        attr->bColorCtrl = 1;
        format = static_cast<int>(m_dwHeight) < 2 * font ? 0x38C : 0x388;
        attr->dwLinkColor = 0xFFFF0000;
        attr->dwHoverLinkColor = 0xFF1279FF;
        attr->dwLinkUnderlineColor = 0xFFFFFFFF;
        attr->bLinkUnderline = 1;
        attr->nHoverLink = -3;
        attr->pfnLinkColor = &CUIHyperlinkMng::GetCurrentLinkColor;
        if (drv->IsTrueTypeFontEnable())
            if (CFontRender* fr = drv->GetFontRender(0)) fr->SetHyperlinkMsg(this, &CUICtrlEditBox::OnGetRenderAttrib);
    }
    const int bx = static_cast<int>(x + m_nX), by = static_cast<int>(y + m_nY);
    for (int i = m_nTopLine < 0 ? 0 : m_nTopLine; i < m_Lines.m_nCount; ++i)
    {
        UIEditNode& node = *m_Lines.GetAt(i);
        attr->rcClip = RECT{bx, by, bx + static_cast<LONG>(m_dwWidth), by + static_cast<LONG>(m_dwHeight)};
        attr->dwFormat = format;
        const int sy = node.nTop + oy - m_nHideHeight;
        if (m_Lines.m_nCount > 1 && oy + static_cast<int>(m_dwHeight) < sy + node.nShowOffsetY + font) break;
        const int lineH = node.nBottom - node.nTop;
        if (m_dwBkTextColor) FillEditRect(ox + node.nShowOffsetX, sy, node.nShowWidth, lineH, m_dwBkTextColor);
        const int selected = node.bSelect && node.nSelNumb > 0;
        if (selected)
        {
            attr->dwSelColor = m_dwSelTextColor;
            attr->nSelStart = node.nSelBegin - node.nShowBegin;
            attr->nSelEnd = node.nSelBegin - node.nShowBegin + node.nSelNumb;
        }
        else
            attr->nSelStart = attr->nSelEnd = -1;
        if (node.nShowNumb > 0)
            drv->FastShowString(node.strText.GetString() + node.nShowBegin, node.nShowNumb, ox + node.nShowOffsetX,
                                sy + node.nShowOffsetY);
        if (selected)
        {
            if (m_dwBkSelTextColor) FillEditRect(ox + node.nSelX, sy, node.nSelWidth, lineH, m_dwBkSelTextColor);
            attr->dwColor = m_dwSelTextColor;
            attr->nSelStart = attr->nSelEnd = -1;
            drv->FastShowString(node.strText.GetString() + node.nSelBegin, node.nSelNumb, ox + node.nSelX,
                                sy + node.nSelY);
            attr->dwColor = m_dwTextColor;
        }
        attr->dwFormat = 4;
        if (CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng)
            for (int k = 0; k < node.GfxArray.m_nCount; ++k)
            {
                UIGfxInstance& inst = node.GfxArray.m_pData[k];
                gfx->DrawGfx(inst, ox + inst.nTextPosX - m_nLeftHideWidth, sy);
            }
    }
    *attr = saved;
    attr->dwFormat = 6;
    attr->nSelStart = attr->nSelEnd = -1;
    attr->pfnLinkColor = nullptr;
}

int CUICtrlEditBox::OnGetRenderAttrib(uint32_t id, CHyperlinkRenderAttrib& attrib)
{
    return CUIHyperlinkMng::FillLinkRenderAttrib(id, attrib);
}

void CUICtrlEditBox::Render(LONG x, LONG y)
{
    RenderText(x, y);
    if (s_pEditBox != this || !CUIDriver::s_pDriver) return;
    const DWORD now = GetTickCount();
    if (s_bCaretVisible)
    {
        if (now - s_dwCaretShowTick >= 300)
        {
            s_bCaretVisible = 0;
            s_dwCaretHideTick = now;
            return;
        }
    }
    else
    {
        if (now - s_dwCaretHideTick > 200)
        {
            s_bCaretVisible = 1;
            s_dwCaretShowTick = now;
        }
        return;
    }
    const DWORD color = m_bSelect ? (~m_dwBkSelTextColor | 0xFF000000) : 0xFFFFFFFF;
    CUIDriver::s_pDriver->ShowString(u"|", 1, m_nCursorX + static_cast<int>(m_nX + x) - 2,
                                     m_nCursorY + static_cast<int>(m_nY + y), color, 0, 2, 0);
}
