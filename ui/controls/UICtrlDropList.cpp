#include "ui/controls/UICtrlDropList.h"

#include "ui/render/UIDriver_DX8.h"

namespace
{
int DropPicW(DWORD pic)
{
    const CUIDriver* drv = CUIDriver::s_pDriver;
    return drv && drv->IsValid(pic) ? static_cast<int>(drv->GetPicWidth(pic)) : 0;
}

int DropPicH(DWORD pic)
{
    const CUIDriver* drv = CUIDriver::s_pDriver;
    return drv && drv->IsValid(pic) ? static_cast<int>(drv->GetPicHeight(pic)) : 0;
}
}  // namespace

CUICtrlDropList::CUICtrlDropList()
{
    Adopt();
    m_ListBox.ShowFrame(1);
    m_ListBox.OpenTextSelect();
    m_ListBox.SetKeenCutGfxState(0);
    m_ListBox.OpenWholeKeen(1);
    m_ListBox.SetTxtOffset(4, 4);
    m_ListBox.SetWndBackColor(0xFF0B0B0B);
}

CUICtrlDropList::CUICtrlDropList(const CUICtrlDropList& other)
    : CUIWndBase(other),
      ctrlListBoxEvent(other),
      m_dwPicID(other.m_dwPicID),
      m_nTxtOffsetX(other.m_nTxtOffsetX),
      m_nTxtOffsetY(other.m_nTxtOffsetY),
      m_ListBox(other.m_ListBox),
      m_Button(other.m_Button),
      m_pEvent(other.m_pEvent),
      m_nCloseWidth(other.m_nCloseWidth),
      m_nCloseHeight(other.m_nCloseHeight),
      m_nOpenWidth(other.m_nOpenWidth),
      m_nOpenHeight(other.m_nOpenHeight),
      m_nCurSelect(other.m_nCurSelect),
      m_bOpen(other.m_bOpen)
{
    Adopt();
}

CUICtrlDropList& CUICtrlDropList::operator=(const CUICtrlDropList& other)
{
    if (this == &other) return *this;
    CUIWndBase::operator=(other);
    m_dwPicID = other.m_dwPicID;
    m_nTxtOffsetX = other.m_nTxtOffsetX;
    m_nTxtOffsetY = other.m_nTxtOffsetY;
    m_ListBox = other.m_ListBox;
    m_Button = other.m_Button;
    m_pEvent = other.m_pEvent;
    m_nCloseWidth = other.m_nCloseWidth;
    m_nCloseHeight = other.m_nCloseHeight;
    m_nOpenWidth = other.m_nOpenWidth;
    m_nOpenHeight = other.m_nOpenHeight;
    m_nCurSelect = other.m_nCurSelect;
    m_bOpen = other.m_bOpen;
    Adopt();
    return *this;
}

// The list and the button report to this drop list, also in a copy.
void CUICtrlDropList::Adopt()
{
    m_ListBox.SetFatherWnd(this);
    m_Button.SetFatherWnd(this);
    m_ListBox.AttachListBoxEvent(this);
}

int CUICtrlDropList::InitCtrl(void* record, DWORD width, DWORD height)
{
    SCTRLCLASS_INITDROPLIST rec{};
    if (record) rec = *static_cast<const SCTRLCLASS_INITDROPLIST*>(record);
    m_dwPicID = rec.dwFacePic;
    const int bw = DropPicW(rec.dwButtonPic[0]), bh = DropPicH(rec.dwButtonPic[0]);
    m_nCloseWidth = static_cast<int>(width);
    m_nCloseHeight = std::max(bh, DropPicH(m_dwPicID));
    m_nOpenWidth = static_cast<int>(width);
    m_nOpenHeight = static_cast<int>(height) + m_nCloseHeight;
    m_Button.RegistryWindow();
    m_Button.SetButtonPicture(rec.dwButtonPic[0], rec.dwButtonPic[1]);
    m_Button.SetWindowSize(static_cast<DWORD>(bw), static_cast<DWORD>(bh));
    m_Button.SetWindowPosition(static_cast<LONG>(width) - bw, 0);
    m_ListBox.InitCtrl(&rec.List, width, height);
    m_ListBox.SetWindowPosition(0, bh);
    m_ListBox.SetAutoZoomFlag(1, height);
    CUIDriver* drv = CUIDriver::s_pDriver;
    const int fh = drv ? drv->GetFontHeight() : 0;
    if (drv && drv->IsValid(m_dwPicID))
        m_nTxtOffsetY = DropPicH(m_dwPicID) / 2 - fh / 2;
    else if (bh != 0)
        m_nTxtOffsetY = bh / 2 - fh / 2;
    RegistryWindow();
    SetRenderState(1);
    SetWindowSize(static_cast<DWORD>(m_nCloseWidth), static_cast<DWORD>(m_nCloseHeight));
    m_ListBox.SetRenderState(1);
    SetListBoxState(0);
    return 1;
}

void CUICtrlDropList::SetListBoxState(int open)
{
    open = open ? 1 : 0;
    if (m_ListBox.IsRender() == open) return;
    if (open)
    {
        SetWindowSize(static_cast<DWORD>(m_nOpenWidth), static_cast<DWORD>(m_nOpenHeight));
        m_ListBox.SetCurSel(m_nCurSelect);
        AddMouseHook(UI_MSG_MOUSEDOWN);
        m_ListBox.SetRenderState(1);
        m_bOpen = 1;
        if (m_pFather) m_pFather->SetAcitveDropList(this);
    }
    else
    {
        DelMouseHook();
        SetWindowSize(static_cast<DWORD>(m_nCloseWidth), static_cast<DWORD>(m_nCloseHeight));
        m_ListBox.SetRenderState(0);
        m_bOpen = 0;
        if (m_pFather) m_pFather->SetAcitveDropList(nullptr);
    }
}

void CUICtrlDropList::Click(DWORD flags, LONG, LONG)
{
    if (flags != 1) return;
    if (m_dwFocus && m_dwFocus == m_ListBox.GetWindowHandle())
    {
        const int chosen = m_ListBox.GetCurSel();
        if (m_pEvent) m_pEvent->ClickDropList(m_dwHandle, 1, m_nCurSelect, chosen);
        if (chosen != -1 && chosen != m_nCurSelect)
        {
            m_nCurSelect = chosen;
            if (m_pEvent) m_pEvent->ChangeDropList(m_dwHandle);
        }
        if (m_ListBox.IsRender()) SetListBoxState(0);
    }
    else
        SetListBoxState(!m_ListBox.IsRender());
    if (m_pEvent && !m_ListBox.IsRender()) m_pEvent->CloseDropList();
}

void CUICtrlDropList::MouseHook(SMOUSEINFO m)
{
    if (!(m.bLButton || m.bMButton || m.bRButton)) return;
    if (!m_ListBox.IsRender() || !IsOutWindow()) return;
    SetListBoxState(0);
    if (m_pEvent) m_pEvent->CloseDropList();
}

void CUICtrlDropList::LogicChild(const SMOUSEINFO& m)
{
    CUIWndBase* target = nullptr;
    if (m_Button.IsOnWindow(m.x, m.y))
        target = &m_Button;
    else if (m_ListBox.IsRender() && m_ListBox.IsOnWindow(m.x, m.y))
        target = &m_ListBox;
    if (!target) return;
    SMOUSEINFO local = m;
    local.x -= target->GetX();
    local.y -= target->GetY();
    target->mouse_on(local);
}

void CUICtrlDropList::Render(LONG x, LONG y)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv || !m_bRender) return;
    const LONG X = x + m_nX, Y = y + m_nY;
    if (m_dwPicID) drv->DrawPic(m_dwPicID, X, Y);
    if (const CUIEditString* text = m_ListBox.GetStringEx(m_nCurSelect))
        drv->ShowString(text->GetString(), text->GetLength(), X + m_nTxtOffsetX, Y + m_nTxtOffsetY,
                        m_bActive ? 0xFFE7CD7Eu : 0xFF808080u, 0,
                        drv->IsTrueTypeFontEnable() ? 0 : CUIDriver::s_nDefCharGap, 0);
    m_Button.Render(X, Y);
    if (m_ListBox.IsRender())
    {
        if (m_ListBox.GetWndBackColor())
            drv->FillScreen(X, Y + m_nCloseHeight, static_cast<int>(m_ListBox.GetWindowWidth()),
                            static_cast<int>(m_ListBox.GetWindowHeight()), 0xFF000000u, 0.0f);
        m_ListBox.Render(X, Y);
    }
}

void CUICtrlDropList::ReSetWindowSize(DWORD, DWORD height)
{
    m_nOpenWidth = static_cast<int>(m_dwWidth);
    m_nOpenHeight = static_cast<int>(height) + m_nCloseHeight;
    m_ListBox.ReSetWindowSize(m_dwWidth, height);
}

void CUICtrlDropList::ShowWindow(int show)
{
    m_bRender = show != 0;
    m_bActive = show != 0;
}

void CUICtrlDropList::QueryPic()
{
    if (m_bQuery) return;
    if (CUIDriver* drv = CUIDriver::s_pDriver) drv->QueryPic(m_dwPicID);
    m_ListBox.QueryPic();
    m_Button.QueryPic();
    m_bQuery = 1;
}

void CUICtrlDropList::ReleasePic()
{
    if (!m_bQuery) return;
    if (CUIDriver* drv = CUIDriver::s_pDriver) drv->ReleasePic(m_dwPicID);
    m_ListBox.ReleasePic();
    m_Button.ReleasePic();
    m_bQuery = 0;
}

void CUICtrlDropList::DestroyWindow()
{
    DelMouseHook();
    m_Button.DestroyWindow();
    m_ListBox.DestroyWindow();
    m_ListBox.UnRegistryWindow();
    UnRegistryWindow();
}
