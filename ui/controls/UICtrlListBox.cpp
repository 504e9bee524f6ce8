#include "ui/controls/UICtrlListBox.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "base/time/GameClock.h"
#include "d3d8/D3D8.h"
#include "ui/controls/UICtrlFrame.h"
#include "ui/core/UICore.h"
#include "ui/render/FontRender.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/text/UIHyperlinkMng.h"
#include "vantor/GfxTextDeviceBase.h"
#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"

namespace
{
int ListPicW(DWORD pic)
{
    const CUIDriver* drv = CUIDriver::s_pDriver;
    return drv && drv->IsValid(pic) ? static_cast<int>(drv->GetPicWidth(pic)) : 0;
}

int ListPicH(DWORD pic)
{
    const CUIDriver* drv = CUIDriver::s_pDriver;
    return drv && drv->IsValid(pic) ? static_cast<int>(drv->GetPicHeight(pic)) : 0;
}

DWORD WithAlpha(DWORD color, int alpha)
{
    return (color & 0x00FFFFFFu) | (static_cast<DWORD>(std::clamp(alpha, 0, 255)) << 24);
}
}  // namespace

CUICtrlListBox::CUICtrlListBox()
{
    m_dwStyle = 6;
    const CUIDriver* drv = CUIDriver::s_pDriver;
    m_nCharGap = drv && drv->IsTrueTypeFontEnable() ? 0 : CUIDriver::s_nDefCharGap;
    m_nLineGap = CUIDriver::s_nDefLineGap;
    m_ScrollBar.SetFatherWnd(this);
    m_ScrollBar.AttachScrollBarEvent(this);
    m_pScrollBar = &m_ScrollBar;
}

CUICtrlListBox::CUICtrlListBox(const CUICtrlListBox& other) : CUIWndBase(other), ctrlScrollBarEvent(other)
{
    CopyFrom(other);
}

CUICtrlListBox& CUICtrlListBox::operator=(const CUICtrlListBox& other)
{
    if (this != &other)
    {
        CUIWndBase::operator=(other);
        CopyFrom(other);
    }
    return *this;
}

void CUICtrlListBox::CopyFrom(const CUICtrlListBox& other)
{
    m_ScrollBar = other.m_ScrollBar;
    m_Rows = other.m_Rows;
    m_bFrame = other.m_bFrame;
    m_bTextSelect = other.m_bTextSelect;
    m_bKeenCut = other.m_bKeenCut;
    m_nCount = other.m_nCount;
    m_bOpenGfx = other.m_bOpenGfx;
    m_bOpenHyperlink = other.m_bOpenHyperlink;
    m_bWholeKeen = other.m_bWholeKeen;
    m_nCharGap = other.m_nCharGap;
    m_nLineGap = other.m_nLineGap;
    m_nRowGap = other.m_nRowGap;
    m_nTxtOffsetX = other.m_nTxtOffsetX;
    m_nTxtOffsetY = other.m_nTxtOffsetY;
    m_nFirstShowLine = other.m_nFirstShowLine;
    m_nHideHeight = other.m_nHideHeight;
    m_nCurSel = other.m_nCurSel;
    m_nKeenIndex = other.m_nKeenIndex;
    m_nSelRun = other.m_nSelRun;
    m_nKeenRun = other.m_nKeenRun;
    m_dwKeenHyperlink = other.m_dwKeenHyperlink;
    m_nFlickerItem = other.m_nFlickerItem;
    m_nBlinkPhase = other.m_nBlinkPhase;
    m_dwBlinkTime = other.m_dwBlinkTime;
    m_dwTxtColor = other.m_dwTxtColor;
    m_dwBkTxtColor = other.m_dwBkTxtColor;
    m_dwSelTxtColor = other.m_dwSelTxtColor;
    m_dwSelBkTxtColor = other.m_dwSelBkTxtColor;
    m_dwKeenColor = other.m_dwKeenColor;
    m_dwKeenBkColor = other.m_dwKeenBkColor;
    m_bAutoZoom = other.m_bAutoZoom;
    m_dwAutoZoomMax = other.m_dwAutoZoomMax;
    m_fFlashLevel = other.m_fFlashLevel;
    m_fFlashTarget = other.m_fFlashTarget;
    m_fFlashSpeed = other.m_fFlashSpeed;
    m_fFlashDistance = other.m_fFlashDistance;
    m_bFlashReached = other.m_bFlashReached;
    m_pEvent = other.m_pEvent;
    // The copy's embedded bar is its own; an attached bar of the dialog stays shared.
    m_ScrollBar.SetFatherWnd(this);
    m_ScrollBar.AttachScrollBarEvent(this);
    m_pScrollBar = other.m_pScrollBar == &other.m_ScrollBar ? &m_ScrollBar : other.m_pScrollBar;
}

int CUICtrlListBox::InitCtrl(void* record, DWORD width, DWORD height)
{
    const auto* rec = static_cast<const SCTRLCLASS_INITLISTBOX*>(record);
    SCTRLCLASS_INITLISTBOX pics{};
    if (rec) pics = *rec;
    const int least = ListPicH(pics.dwFirstPic[0]) + ListPicH(pics.dwSecondPic[0]) + ListPicH(pics.dwThumbPic);
    if (static_cast<int64_t>(height) < least) height = static_cast<DWORD>(least);
    const int barW = std::max(ListPicW(pics.dwFirstPic[0]), ListPicW(pics.dwThumbPic));
    int barH = static_cast<int>(height);
    const int frame2 = 2 * CUICtrlFrame::GetDefaultFrameSize();
    if (m_bFrame && barH > frame2) barH -= frame2;
    m_ScrollBar.InitCtrl(&pics, static_cast<DWORD>(barW), static_cast<DWORD>(barH));
    m_ScrollBar.SetWindowPosition(static_cast<LONG>(width) - barW,
                                  static_cast<LONG>(height) / 2 - static_cast<LONG>(m_ScrollBar.GetWindowHeight()) / 2);
    m_ScrollBar.SetRenderState(0);
    RegistryWindow();
    SetWindowSize(width, height);
    m_dwAutoZoomMax = height;
    return 1;
}

int CUICtrlListBox::Init(CUIWndBase* wnd, CUIWndBase*, int lineGap)
{
    if (!wnd || !m_pScrollBar) return 0;
    m_nLineGap = lineGap;
    m_pScrollBar->AttachScrollBarEvent(this);
    m_pScrollBar->SetRange(0, 0);
    m_pScrollBar->SetPos(0);
    m_ScrollBar.SetRenderState(0);
    return 1;
}

void CUICtrlListBox::AttachScrollBar(CUICtrlScrollBar* bar)
{
    if (bar)
    {
        m_pScrollBar = bar;
        m_ScrollBar.SetRenderState(0);
        bar->AttachScrollBarEvent(this);
    }
    else
    {
        m_pScrollBar = &m_ScrollBar;
        m_ScrollBar.SetRenderState(1);
    }
}

void CUICtrlListBox::CopyListSet(const CUICtrlListBox* other)
{
    if (!other) return;
    m_bFrame = other->m_bFrame;
    m_bTextSelect = other->m_bTextSelect;
    m_bKeenCut = other->m_bKeenCut;
    m_bOpenGfx = other->m_bOpenGfx;
    m_bOpenHyperlink = other->m_bOpenHyperlink;
    m_nCharGap = other->m_nCharGap;
    m_nLineGap = other->m_nLineGap;
    m_nRowGap = other->m_nRowGap;
    m_nTxtOffsetX = other->m_nTxtOffsetX;
    m_nTxtOffsetY = other->m_nTxtOffsetY;
    m_nHideHeight = other->m_nHideHeight;
    m_nFlickerItem = other->m_nFlickerItem;
    m_nBlinkPhase = other->m_nBlinkPhase;
    m_dwBlinkTime = other->m_dwBlinkTime;
    m_dwTxtColor = other->m_dwTxtColor;
    m_dwBkTxtColor = other->m_dwBkTxtColor;
    m_dwSelTxtColor = other->m_dwSelTxtColor;
    m_dwSelBkTxtColor = other->m_dwSelBkTxtColor;
    m_dwKeenColor = other->m_dwKeenColor;
    m_dwKeenBkColor = other->m_dwKeenBkColor;
    m_nFirstShowLine = 0;
    m_nCurSel = m_nKeenIndex = m_nSelRun = m_nKeenRun = -1;
    m_dwKeenHyperlink = 0;
}

void CUICtrlListBox::CopyData(const CUICtrlListBox* other)
{
    if (!other || other == this) return;
    m_Rows = other->m_Rows;
    m_nCount = other->m_nCount;
    m_nHideHeight = other->m_nHideHeight;
    m_nFirstShowLine = 0;
    m_nCurSel = m_nKeenIndex = m_nSelRun = m_nKeenRun = -1;
    m_dwKeenHyperlink = static_cast<DWORD>(-1);
}

int CUICtrlListBox::GetTextWidth() const
{
    int w = static_cast<int>(m_dwWidth) - m_nTxtOffsetX;
    if (m_ScrollBar.IsRender()) w -= static_cast<int>(m_ScrollBar.GetWindowWidth());
    return w;
}

void CUICtrlListBox::PutGapsIntoDriver() const
{
    if (!CUIDriver::s_pDriver) return;
    if (SGfxTextAttri3D* a = CUIDriver::s_pDriver->GetFontInfo())
    {
        a->nCharGap = m_nCharGap;
        a->nLineGap = m_nLineGap;
    }
}

int CUICtrlListBox::AddString(const char16_t* text, int length)
{
    if (m_dwWidth == 0) return -1;
    if (CUIDriver::s_pDriver) CUIDriver::s_pDriver->SetFontType(0);
    PutGapsIntoDriver();
    SUIListNode row;
    row.left = row.right = m_nTxtOffsetX;
    row.top = row.bottom = m_nCount > 0 ? m_Rows.GetAt(m_nCount - 1)->bottom + m_nRowGap : m_nTxtOffsetY;
    row.dwItemData = 0;
    row.dwTxtColor = m_dwTxtColor;
    row.dwBkColor = m_dwBkTxtColor;
    const int index = m_Rows.Insert(m_Rows.m_nCount, &row);
    if (index < 0) return -1;
    SUIListNode& r = *m_Rows.GetAt(index);
    const int n = text ? std::max(length, 0) : 0;
    r.strText.SetString(text ? text : u"", 0, n);
    r.UpdateData(GetTextWidth(), r.left, r.top, m_bOpenGfx, m_bOpenHyperlink, m_bWholeKeen);
    ++m_nCount;
    const int shown = m_ScrollBar.IsRender();
    UpdateScrollBarRange();
    if (shown != m_ScrollBar.IsRender()) ReSetWindowSize(m_dwWidth, m_dwHeight);
    return index;
}

int CUICtrlListBox::AddString(const char16_t* text)
{
    return AddString(text, text ? static_cast<int>(std::char_traits<char16_t>::length(text)) : 0);
}

void CUICtrlListBox::RelayRow(int index)
{
    SUIListNode& r = *m_Rows.GetAt(index);
    r.UpdateData(GetTextWidth(), r.left, r.top, m_bOpenGfx, m_bOpenHyperlink, m_bWholeKeen);
}

int CUICtrlListBox::SetString(int index, const char16_t* text)
{
    if (!IsRow(index)) return 0;
    SUIListNode& r = *m_Rows.GetAt(index);
    r.DelAllHyperlink();
    PutGapsIntoDriver();
    r.strText = text ? text : u"";
    RelayRow(index);
    UpdatePos(index + 1);
    UpdateScrollBarRange();
    return 1;
}

void CUICtrlListBox::DelString(int index)
{
    if (!IsRow(index)) return;
    m_Rows.GetAt(index)->DelAllHyperlink();
    m_Rows.MoveDown(index, 1);
    --m_Rows.m_nCount;
    --m_nCount;
    if (m_nCurSel == index) m_nCurSel = -1;
    if (m_nKeenIndex == index) m_nKeenIndex = -1;
    if (m_nFlickerItem == index) m_nFlickerItem = -1;
    UpdatePos(index - 1);
    UpdateScrollBarRange();
}

void CUICtrlListBox::Empty()
{
    CUIHyperlinkMng* mng = CUIHyperlinkMng::GetUIHyperlinkMng();
    for (int i = 0; i < m_Rows.m_nCount; ++i)
    {
        SUIListNode& r = *m_Rows.GetAt(i);
        if (mng)
            for (int k = 0; k < r.RunCount(); ++k)
                if (r.Run(k)->IsHyperlink()) mng->DelHyperlink(r.Run(k)->dwNumber);
    }
    m_nCount = 0;
    m_nKeenIndex = -1;
    m_nCurSel = -1;
    m_nFirstShowLine = 0;
    m_nHideHeight = 0;
    m_nFlickerItem = -1;
    m_Rows.m_nCount = 0;
    if (m_pScrollBar)
    {
        m_pScrollBar->SetRange(0, 0);
        m_pScrollBar->SetPos(0);
    }
    m_ScrollBar.SetRenderState(0);
}

const char16_t* CUICtrlListBox::GetString(int index) const
{
    return IsRow(index) ? m_Rows.GetAt(index)->strText.GetString() : nullptr;
}

const CUIEditString* CUICtrlListBox::GetStringEx(int index) const
{
    return IsRow(index) ? &m_Rows.GetAt(index)->strText : nullptr;
}

void CUICtrlListBox::SetItemData(int index, DWORD value)
{
    if (IsRow(index)) m_Rows.GetAt(index)->dwItemData = value;
}

DWORD CUICtrlListBox::GetItemData(int index) const
{
    return IsRow(index) ? m_Rows.GetAt(index)->dwItemData : 0;
}

int CUICtrlListBox::FindString(const char16_t* text, int from) const
{
    if (!text) return -1;
    for (int i = std::max(from, 0); i < m_nCount; ++i)
        if (m_Rows.GetAt(i)->strText.IsSame(text)) return i;
    return -1;
}

int CUICtrlListBox::FindItemData(DWORD value, int from) const
{
    for (int i = std::max(from, 0); i < m_nCount; ++i)
        if (m_Rows.GetAt(i)->dwItemData == value) return i;
    return -1;
}

int CUICtrlListBox::GetItemNode(int index, SUIListNode& out) const
{
    if (!IsRow(index)) return 0;
    out = *m_Rows.GetAt(index);
    return 1;
}

void CUICtrlListBox::SetItemTxtColor(int index, DWORD color)
{
    if (IsRow(index)) m_Rows.GetAt(index)->dwTxtColor = color;
}

void CUICtrlListBox::SetItemTxtBkColor(int index, DWORD color)
{
    if (IsRow(index)) m_Rows.GetAt(index)->dwBkColor = color;
}

void CUICtrlListBox::SetItemTxtFrameColor(int index, DWORD color)
{
    if (IsRow(index)) m_Rows.GetAt(index)->dwFrameColor = color;
}

void CUICtrlListBox::SetItemFlash(int index, int count)
{
    if (IsRow(index)) m_Rows.GetAt(index)->nFlashCount = count;
}

void CUICtrlListBox::SetItemTootips(int index, const char16_t* text)
{
    if (!IsRow(index)) return;
    SUIListNode& r = *m_Rows.GetAt(index);
    r.strTootips = text ? text : u"";
    r.nTootipsWidth =
        CUIDriver::s_pDriver ? CUIDriver::s_pDriver->GetStringWidth(r.strTootips.GetString(), m_nCharGap, 1) : 0;
}

const char16_t* CUICtrlListBox::GetItemTootips(int index) const
{
    return IsRow(index) ? m_Rows.GetAt(index)->strTootips.GetString() : nullptr;
}

void CUICtrlListBox::SetItemLinkTxt(int index, const char16_t* text)
{
    if (IsRow(index)) m_Rows.GetAt(index)->strLinkTxt = text ? text : u"";
}

const char16_t* CUICtrlListBox::GetItemLinkTxt(int index) const
{
    return IsRow(index) ? m_Rows.GetAt(index)->strLinkTxt.GetString() : nullptr;
}

void CUICtrlListBox::SetItemTipsPic(int index, DWORD gfxID, int)
{
    if (!IsRow(index) || !CUIGfxMng::s_pUIGfxMng) return;
    const char16_t* code = CUIGfxMng::s_pUIGfxMng->GetFormatString(gfxID, 8 - m_nCharGap, 0);
    if (!code) return;
    SUIListNode& r = *m_Rows.GetAt(index);
    r.strText.Insert(0, code);
    PutGapsIntoDriver();
    RelayRow(index);
    if (SUIRectNode* run = r.Run(0))
    {
        run->bActive = 1;
        run->Instance.bLoop = 0;
    }
    UpdatePos(index + 1);
    const int shown = m_ScrollBar.IsRender();
    UpdateScrollBarRange();
    if (shown != m_ScrollBar.IsRender()) ReSetWindowSize(m_dwWidth, m_dwHeight);
}

SUIRectNode* CUICtrlListBox::GetItemActiveNode(int index, int run)
{
    return IsRow(index) ? m_Rows.GetAt(index)->Run(run) : nullptr;
}

UIGfxInstance* CUICtrlListBox::GetItemGfx(int index, DWORD handle)
{
    if (!IsRow(index)) return nullptr;
    SUIRectNode* r = m_Rows.GetAt(index)->FindGfxByHandle(handle);
    return r ? &r->Instance : nullptr;
}

void CUICtrlListBox::SetItemGfx(int index, DWORD handle, const UIGfxInstance& instance)
{
    if (!IsRow(index)) return;
    if (SUIRectNode* r = m_Rows.GetAt(index)->FindGfxByHandle(handle))
    {
        r->Instance = instance;
        r->Instance.bPlaying = 1;
    }
}

char16_t* CUICtrlListBox::GetItemHyperlinkString(int index, int run, char16_t* buffer, int& n) const
{
    const int capacity = n;
    n = 0;
    if (!buffer) return buffer;
    if (capacity > 0) buffer[0] = 0;
    if (!IsRow(index) || capacity <= 0) return buffer;
    CUIEditString part;
    if (!m_Rows.GetAt(index)->GetCurActiveString(run, part)) return buffer;
    n = std::min(part.GetLength(), capacity - 1);
    std::copy(part.GetString(), part.GetString() + n, buffer);
    buffer[n] = 0;
    return buffer;
}

int CUICtrlListBox::IsShowComplete(int index) const
{
    if (!IsRow(index)) return 0;
    const SUIListNode& r = *m_Rows.GetAt(index);
    if (r.nLines > 1) return 1;
    return r.top >= m_nHideHeight && r.bottom - m_nLineGap - m_nHideHeight <= GetTextHeight();
}

int CUICtrlListBox::GetTxtTotalHeight() const
{
    if (m_nCount <= 0) return 0;
    return m_Rows.GetAt(m_nCount - 1)->bottom - m_Rows.GetAt(0)->top;
}

int CUICtrlListBox::ItemToWindow(int index) const
{
    if (m_nCount <= 0 || index < 0) return m_nTxtOffsetY;
    return m_Rows.GetAt(std::min(index, m_nCount - 1))->top + m_nTxtOffsetY - m_nHideHeight;
}

int CUICtrlListBox::WindowToItem(int x, int y) const
{
    if (x < m_nTxtOffsetX || x >= m_nTxtOffsetX + GetTextWidth() || y < m_nTxtOffsetY ||
        y >= static_cast<int>(m_dwHeight) - m_nTxtOffsetY)
        return -1;
    const int cy = y + m_nHideHeight;
    for (int i = std::max(m_nFirstShowLine, 0); i < m_nCount; ++i)
    {
        const SUIListNode& r = *m_Rows.GetAt(i);
        if (r.left <= x && x < r.right && r.top <= cy && cy < r.bottom) return i;
    }
    return -1;
}

int CUICtrlListBox::GetShowItemNumb(int from) const
{
    if (from >= m_nCount || from < 0) return 0;
    int sum = from >= 1 ? m_Rows.GetAt(from - 1)->bottom : 0;
    for (int i = from; i < m_nCount; ++i)
    {
        sum += m_Rows.GetAt(i)->bottom;
        if (sum > static_cast<int>(m_dwHeight) - m_nTxtOffsetY) return i;
    }
    return 0;
}

int CUICtrlListBox::ContentHeight() const
{
    if (m_nCount <= 0) return GetTextHeight();
    return m_Rows.GetAt(m_nCount - 1)->bottom - m_nLineGap + LettersBelow();
}

int CUICtrlListBox::LettersBelow() const
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    return drv ? drv->GetTextRowsBelow() : 0;
}

void CUICtrlListBox::SetFirstShowLine(int line)
{
    if (m_nCount <= 0) return;
    if (m_pScrollBar && m_pScrollBar->IsDragMiddleButton()) return;
    if (line < 1) line = 0;
    if (line >= m_nCount) line = m_nCount - 1;
    const int end = std::max(0, m_Rows.GetAt(m_nCount - 1)->bottom + std::max(0, LettersBelow() - m_nLineGap) +
                                    2 * m_nTxtOffsetY - static_cast<int>(m_dwHeight));
    SetHideHeight(std::min(m_Rows.GetAt(line)->top, end));
}

void CUICtrlListBox::SetHideHeight(int h)
{
    m_nHideHeight = h;
    if (m_nCount > 0)
    {
        const int last = m_Rows.GetAt(m_nCount - 1)->bottom + LettersBelow();
        if (last < h + static_cast<int>(m_dwHeight) - 2 * m_nTxtOffsetY)
            m_nHideHeight = last + 2 * m_nTxtOffsetY - m_nLineGap - static_cast<int>(m_dwHeight);
    }
    else
        m_nHideHeight = 0;
    if (m_nHideHeight < 0) m_nHideHeight = 0;
    for (int i = 0; i < m_nCount; ++i)
        if (m_Rows.GetAt(i)->top > m_nHideHeight)
        {
            m_nFirstShowLine = i - 1;
            break;
        }
    m_nFirstShowLine = std::clamp(m_nFirstShowLine, 0, std::max(m_nCount - 1, 0));
    if (m_pScrollBar) m_pScrollBar->SetPos(m_nHideHeight);
}

void CUICtrlListBox::ChanageScrollBar()
{
    if (m_pScrollBar) SetHideHeight(static_cast<int>(m_pScrollBar->GetShowNumb()));
}

void CUICtrlListBox::AutoZoom()
{
    if (!m_bAutoZoom) return;
    if (m_dwAutoZoomMax < 21) m_dwAutoZoomMax = 21;
    int wanted = m_nCount >= 2 ? m_Rows.GetAt(m_nCount - 1)->bottom : 21;
    wanted = std::max(wanted, static_cast<int>(m_ScrollBar.GetScrollBarMinHeight()));
    const int text = GetTextHeight();
    if (wanted < text || (text < wanted && wanted < static_cast<int>(m_dwAutoZoomMax)))
        m_dwHeight = static_cast<DWORD>(wanted + 2 * m_nTxtOffsetY);
}

void CUICtrlListBox::UpdateScrollBarRange()
{
    AutoZoom();
    if (!m_pScrollBar) return;
    const bool atEnd = m_pScrollBar->GetShowNumb() == m_pScrollBar->GetMaxVal();
    const int content = ContentHeight(), text = GetTextHeight();
    m_pScrollBar->SetRange(0, content - text, text);
    if (m_pScrollBar != &m_ScrollBar) m_ScrollBar.SetRange(0, content - text, text);
    if (m_pScrollBar == &m_ScrollBar) m_ScrollBar.SetRenderState(content >= text ? 1 : 0);
    SetHideHeight(m_nHideHeight);
    // A list shown to its end keeps showing its end as rows come.
    if (atEnd) SetHideHeight(static_cast<int>(m_pScrollBar->GetMaxVal()));
}

void CUICtrlListBox::UpdatePos(int from)
{
    if (from < 0) from = 0;
    if (from >= m_nCount) return;
    int top = from > 0 ? m_Rows.GetAt(from)->top : 0;
    for (int i = from; i < m_nCount; ++i)
    {
        SUIListNode& r = *m_Rows.GetAt(i);
        r.OffsetY(top - r.top);
        top = r.bottom + m_nRowGap;
    }
}

void CUICtrlListBox::ReSetWindowSize(DWORD width, DWORD height)
{
    SetWindowSize(width, height);
    PutGapsIntoDriver();
    int top = m_nTxtOffsetY;
    for (int i = 0; i < m_nCount; ++i)
    {
        SUIListNode& r = *m_Rows.GetAt(i);
        r.UpdateData(GetTextWidth(), m_nTxtOffsetX, top, m_bOpenGfx, m_bOpenHyperlink, m_bWholeKeen);
        top = r.bottom + m_nRowGap;
    }
    int barH = static_cast<int>(height) + 2;
    const int frame2 = 2 * CUICtrlFrame::GetDefaultFrameSize();
    if (m_bFrame && frame2 < barH) barH -= frame2;
    m_ScrollBar.ReSetWindowSize(m_ScrollBar.GetWindowWidth(), static_cast<DWORD>(std::max(barH, 0)));
    m_ScrollBar.SetWindowPosition(static_cast<LONG>(width) - static_cast<LONG>(m_ScrollBar.GetWindowWidth()),
                                  static_cast<LONG>(height) / 2 - static_cast<LONG>(m_ScrollBar.GetWindowHeight()) / 2);
    UpdateScrollBarRange();
    ChanageScrollBar();
}

// --- mouse ---

void CUICtrlListBox::MouseOn(LONG x, LONG y, LONG wheel)
{
    m_nKeenIndex = WindowToItem(x, y);
    m_nKeenRun = -1;
    if (IsRow(m_nKeenIndex) && m_bOpenGfx && m_bOpenHyperlink)
    {
        const SUIListNode& r = *m_Rows.GetAt(m_nKeenIndex);
        m_nKeenRun = r.GetCurActiveRect(r.left + x, y + m_nHideHeight - r.top);
    }
    if (wheel > 0)
        SetHideHeight(m_nHideHeight - m_nLineGap - 16);
    else if (wheel < 0)
        SetHideHeight(m_nHideHeight + m_nLineGap + 16);
    if (m_bKeenCut && IsRow(m_nKeenIndex) && !IsShowComplete(m_nKeenIndex)) return;
    if (m_pEvent) m_pEvent->MouseOn();
}

void CUICtrlListBox::MouseOut()
{
    m_nKeenIndex = -1;
    if (m_pEvent) m_pEvent->MouseOut();
    m_nKeenRun = -1;
}

void CUICtrlListBox::Click(DWORD flags, LONG x, LONG y)
{
    const int old = m_nCurSel;
    m_nCurSel = WindowToItem(x, y);
    m_nSelRun = -1;
    if (IsRow(m_nCurSel) && IsRow(m_nKeenIndex))
    {
        const SUIListNode& keen = *m_Rows.GetAt(m_nKeenIndex);
        m_nSelRun = m_Rows.GetAt(m_nCurSel)->GetCurActiveRect(keen.left + x, y + m_nHideHeight - keen.top);
    }
    if (m_bKeenCut && IsRow(m_nCurSel) && !IsShowComplete(m_nCurSel)) return;
    if (!m_pEvent) return;
    if (IsRow(m_nCurSel)) m_pEvent->ClickListBox();
    if (old != m_nCurSel) m_pEvent->ChangeSelect(flags, old, m_nCurSel);
}

void CUICtrlListBox::DbClick(DWORD flags, LONG x, LONG y)
{
    const int old = m_nCurSel;
    m_nCurSel = WindowToItem(x, y);
    if (m_bKeenCut && IsRow(m_nCurSel) && !IsShowComplete(m_nCurSel)) return;
    if (!m_pEvent) return;
    if (IsRow(m_nCurSel)) m_pEvent->ClickListBox();
    if (old != m_nCurSel) m_pEvent->ChangeSelect(flags, old, m_nCurSel);
}

void CUICtrlListBox::LogicChild(const SMOUSEINFO& m)
{
    if (!m_ScrollBar.IsRender() || !m_ScrollBar.IsOnWindowEx(m.x, m.y)) return;
    SMOUSEINFO local = m;
    local.x -= m_ScrollBar.GetX();
    local.y -= m_ScrollBar.GetY();
    m_ScrollBar.mouse_on(local);
}

void CUICtrlListBox::QueryPic()
{
    if (m_bQuery) return;
    m_ScrollBar.QueryPic();
    m_bQuery = 1;
}

void CUICtrlListBox::ReleasePic()
{
    if (!m_bQuery) return;
    m_ScrollBar.ReleasePic();
    m_bQuery = 0;
}

int CUICtrlListBox::OnGetRenderAttrib(uint32_t handle, CHyperlinkRenderAttrib& attrib)
{
    return CUIHyperlinkMng::FillLinkRenderAttrib(handle, attrib);
}

// --- drawing ---

void CUICtrlListBox::StepFlash()
{
    if (m_bFlashReached)
    {
        if (m_fFlashLevel >= 255.0f)
            m_fFlashTarget = 96.0f;
        else
        {
            for (int i = std::max(m_nFirstShowLine, 0); i < m_nCount; ++i)
                if (m_Rows.GetAt(i)->nFlashCount > 0) --m_Rows.GetAt(i)->nFlashCount;
            m_fFlashTarget = 255.0f;
        }
        m_fFlashSpeed = (m_fFlashTarget - m_fFlashLevel) * 3.3333333f;
        m_fFlashDistance = std::fabs(m_fFlashTarget - m_fFlashLevel);
        m_bFlashReached = 0;
    }
    const CGameClock* clock = CGameClock::GetClock();
    const float dt = clock ? clock->GetAbsDisplayElapsedTime() : FLT_MAX;
    m_fFlashLevel += dt * m_fFlashSpeed;
    if (!std::isfinite(m_fFlashLevel) || std::fabs(m_fFlashTarget - m_fFlashLevel) > m_fFlashDistance)
    {
        m_fFlashLevel = m_fFlashTarget;
        m_bFlashReached = 1;
    }
    else
        m_fFlashDistance = std::fabs(m_fFlashTarget - m_fFlashLevel);
}

void CUICtrlListBox::RenderTooltip(const SUIListNode& row, int X, int top)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    const int tw = row.nTootipsWidth, fh = drv->GetFontHeight();
    const VANTOR_CONFIG* cfg = Vantor_GetCfg();
    const int screenW = cfg ? static_cast<int>(Vantor_GetWinCxByRes(cfg->eResolution)) : 0;
    int left = X;
    if (X + tw + 6 > screenW) left = screenW - 6 - tw;
    const int y = top - 32;
    CUICtrlFrame::DrawFrame(left, y, tw + 6, fh + 6);
    drv->FillScreen(left + 3, y + 3, tw, fh, 0xC0000000u, 0.0f);
    drv->ShowString(row.strTootips.GetString(), row.strTootips.GetLength(), left + 3, y + 3, 0xFFE7CD7Eu, 0, m_nCharGap,
                    0);
}

void CUICtrlListBox::Render(LONG x, LONG y)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv || !m_bRender) return;
    const int alpha = std::clamp(static_cast<int>(std::lround(m_fFlashLevel)), 0, 255);
    if (const CUICore* core = CUICore::GetUICore())
    {
        const DWORD now = core->GetCurFrameTick();
        if (now > m_dwBlinkTime + 100)
        {
            m_nBlinkPhase = !m_nBlinkPhase;
            m_dwBlinkTime = now;
        }
    }
    const int X = x + m_nX + m_nTxtOffsetX, Y = y + m_nY + m_nTxtOffsetY;
    const int textW = GetTextWidth();
    const int clipBottom = Y + static_cast<int>(m_dwHeight) - 2 * m_nTxtOffsetY;
    // With the keen cut on, a row of several lines that an edge would cut shows its whole lines only.
    int viewTop = Y, viewBottom = clipBottom;
    for (int i = std::max(m_nFirstShowLine, 0); m_bKeenCut && i < m_nCount; ++i)
    {
        const SUIListNode& r = *m_Rows.GetAt(i);
        const int top = Y + r.top - m_nHideHeight, bottom = top + r.Height();
        if (top >= clipBottom) break;
        const int step = r.nLines > 1 ? r.Height() / r.nLines : 0;
        if (bottom <= Y || step <= 0) continue;
        // Past the line the edge cuts, and past what its letters reach below it.
        if (top < Y)
            viewTop =
                std::max(viewTop, top + (Y - top + step - 1) / step * step + std::max(0, LettersBelow() - m_nLineGap));
        if (bottom > clipBottom) viewBottom = std::min(viewBottom, top + (clipBottom - top) / step * step);
    }
    SGfxTextAttri3D* attr = drv->GetFontInfo();
    SGfxTextAttri3D saved;
    if (attr)
    {
        saved = *attr;
        attr->dwFormat = 0x388;
        attr->nCharGap = m_nCharGap;
        attr->nLineGap = m_nLineGap;
        attr->rcClip = RECT{X, Y, X + textW, clipBottom + 2};
        attr->dwLinkColor = 0xFFFF0000;
        attr->dwHoverLinkColor = 0xFF1279FF;
        attr->nHoverLink = -1;
        attr->pfnLinkColor = &CUIHyperlinkMng::GetCurrentLinkColor;
    }
    const RECT oldClip = drv->m_rcClip;
    drv->m_rcClip = RECT{X, Y, X + textW, clipBottom};

    // The rows are drawn through a viewport of the text area, which clips text, fills and pictures alike.
    IDirect3DDevice8* device = drv->GetD3dDevice();
    D3DVIEWPORT8 oldView{};
    bool viewSet = false;
    drv->EndBatch();
    if (device && SUCCEEDED(device->GetViewport(&oldView)))
    {
        // Cut to the screen: a list partly outside it still draws its visible part.
        const VANTOR_CONFIG* cfg = Vantor_GetCfg();
        const LONG sw = cfg ? Vantor_GetWinCxByRes(cfg->eResolution) : X + textW;
        const LONG sh = cfg ? Vantor_GetWinCyByRes(cfg->eResolution) : clipBottom;
        const LONG vx = std::max(X, 0), vy = std::max(viewTop, 0);
        D3DVIEWPORT8 view = oldView;
        view.X = static_cast<DWORD>(vx);
        view.Y = static_cast<DWORD>(vy);
        view.Width = static_cast<DWORD>(std::max<LONG>(0, std::min<LONG>(X + textW, sw) - vx));
        view.Height = static_cast<DWORD>(std::max<LONG>(0, std::min<LONG>(viewBottom, sh) - vy));
        viewSet = view.Width > 0 && view.Height > 0 && SUCCEEDED(device->SetViewport(&view));
    }
    const bool batch = drv->IsTrueTypeFontEnable() != 0;
    CFontRender* font = batch ? drv->GetFontRender(-1) : nullptr;
    if (font)
    {
        font->SetHyperlinkMsg(this, &CUICtrlListBox::OnGetRenderAttrib);
        CTextRenderAttrib a;
        a.m_dwFlags = 0x86;
        a.m_rcRect = RECT{X, Y, X + textW, clipBottom + 2};
        a.m_nLineSpacing = 2;
        drv->BeginBatchRenderFont(&a);
    }

    m_dwKeenHyperlink = 0;
    const SUIListNode* keenRow = nullptr;
    int keenTop = 0;
    const bool visible = viewSet || !device;
    for (int i = std::max(m_nFirstShowLine, 0); visible && i < m_nCount; ++i)
    {
        SUIListNode& r = *m_Rows.GetAt(i);
        const int top = Y + r.top - m_nHideHeight;
        if (i == m_nFlickerItem && m_nBlinkPhase)
        {
            if (top > clipBottom) break;
            continue;
        }
        if (attr) attr->nHoverLink = -1;
        DWORD text = r.dwTxtColor, back = r.dwBkColor;
        if (i == m_nKeenIndex)
        {
            if (m_bTextSelect)
            {
                text = m_dwKeenColor;
                back = m_dwKeenBkColor;
                if (i == m_nCurSel)
                {
                    if (m_dwSelTxtColor) text = m_dwSelTxtColor;
                    if (m_dwSelBkTxtColor) back = m_dwSelBkTxtColor;
                }
            }
            keenRow = &r;
            keenTop = top;
            if (const SUIRectNode* run = r.Run(m_nKeenRun); run && run->IsHyperlink())
            {
                if (attr) attr->nHoverLink = static_cast<int32_t>(run->dwNumber);
                m_dwKeenHyperlink = run->dwNumber;
            }
        }
        else if (i == m_nCurSel && m_bTextSelect)
        {
            text = m_dwSelTxtColor;
            back = m_dwSelBkTxtColor;
        }
        if (r.nFlashCount > 0)
        {
            text = WithAlpha(text, alpha);
            if (back) back = WithAlpha(back, alpha / 5);
        }
        const bool oneLine = r.nLines <= 1;
        const int bottom = top + r.Height();
        const bool cut = top < Y || bottom > clipBottom;
        if (m_bKeenCut && oneLine && cut)
        {
            if (top > clipBottom) break;
            continue;
        }
        if (back)
        {
            const int h = r.Height() - m_nLineGap;
            int fy = top, fh = h;
            if (fy < Y)
            {
                fh -= Y - fy;
                fy = Y;
            }
            if (fy + fh > clipBottom) fh = clipBottom - fy;
            if (top + h > Y && top < clipBottom && fh > 0) drv->FillScreen(X, fy, r.Width(), fh, back, 0.0f);
        }
        if (attr)
        {
            attr->dwColor = text;
            attr->dwFormat = r.dwFrameColor ? (0x388 | 0x400) : 0x388;
            attr->dwOutlineColor = r.dwFrameColor;
        }
        drv->FastShowString(r.strText.GetString(), r.strText.GetLength(), X, top);
        if (CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng)
            for (int k = 0; k < r.RunCount(); ++k)
                if (SUIRectNode* run = r.Run(k); run->IsGfx())
                    gfx->DrawGfxClip(run->Instance, X + run->left, top + run->top);
        if (top > clipBottom) break;
    }
    if (font)
    {
        drv->EndBatchRenderFont();
        font->ClearHyperlinkMsg();
    }
    drv->EndBatch();
    if (viewSet) device->SetViewport(&oldView);
    drv->m_rcClip = oldClip;
    if (attr)
    {
        *attr = saved;
        attr->dwFormat = 6;
        attr->pfnLinkColor = nullptr;
    }
    if (m_ScrollBar.IsRender()) m_ScrollBar.Render(X - m_nTxtOffsetX, Y - m_nTxtOffsetY);
    if (m_bFrame)
        CUICtrlFrame::DrawFrame(X - m_nTxtOffsetX, Y - m_nTxtOffsetY, static_cast<int>(m_dwWidth),
                                static_cast<int>(m_dwHeight));
    if (keenRow && !keenRow->strTootips.IsEmpty()) RenderTooltip(*keenRow, X, keenTop);
    StepFlash();
}
