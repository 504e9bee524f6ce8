#include "ui/controls/UICtrlLabelButton.h"

#include "ui/render/UIDriver_DX8.h"

namespace
{
// A picture's size; 0 for no picture or a handle past the table.
int LabelPicWidth(DWORD pic)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    return drv && pic && pic <= kUIPicTileCount ? static_cast<int>(drv->GetPicWidth(pic)) : 0;
}
int LabelPicHeight(DWORD pic)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    return drv && pic && pic <= kUIPicTileCount ? static_cast<int>(drv->GetPicHeight(pic)) : 0;
}
}  // namespace

int CUICtrlLabelButton::InitCtrl(void* record, DWORD width, DWORD height)
{
    if (record)
    {
        const auto* rec = static_cast<const SCTRLCLASS_INITLABELBUTTON*>(record);
        SetButtonPicture(rec->dwPic[0], rec->dwPic[1], rec->dwPic[2], rec->dwPic[3]);
        m_hLabelNormalPic = rec->dwLabelPic[0];
        m_hLabelPressedPic = rec->dwLabelPic[1];
        m_hLabelMouseOnPic = rec->dwLabelPic[2];
        m_hLabelDisabledPic = rec->dwLabelPic[3];
    }
    RegistryWindow();
    m_hCurLabelPic = m_hLabelNormalPic;
    m_nLabelOffsetX = (LabelPicWidth(m_hNormalPic) - LabelPicWidth(m_hLabelNormalPic)) / 2;
    m_nLabelOffsetY = (LabelPicHeight(m_hNormalPic) - LabelPicHeight(m_hLabelNormalPic)) / 2;
    SetWindowSize(width, height);
    return 1;
}

void CUICtrlLabelButton::Render(LONG x, LONG y)
{
    CUICtrlButton::Render(x, y);
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv || !m_hCurLabelPic) return;
    const int shift = m_bPressed ? 1 : 0;
    drv->DrawPic(m_hCurLabelPic, x + m_nX + m_nLabelOffsetX + shift, y + m_nY + m_nLabelOffsetY + shift);
}

void CUICtrlLabelButton::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUICtrlButton::MouseOn(x, y, wheel);
    SetLabel(m_hLabelMouseOnPic);
}

void CUICtrlLabelButton::MouseOut()
{
    CUICtrlButton::MouseOut();
    SetLabel(m_hLabelNormalPic);
}

void CUICtrlLabelButton::MouseDown(DWORD button, LONG x, LONG y)
{
    CUICtrlButton::MouseDown(button, x, y);
    SetLabel(m_hLabelPressedPic);
}

void CUICtrlLabelButton::MouseUp(DWORD button, LONG x, LONG y)
{
    CUICtrlButton::MouseUp(button, x, y);
    SetLabel(m_hLabelNormalPic);
}

void CUICtrlLabelButton::LockPicState(int state)
{
    m_bPressed = 0;
    const DWORD pics[3] = {m_hNormalPic, m_hPressedPic, m_hMouseOnPic};
    const DWORD labels[3] = {m_hLabelNormalPic, m_hLabelPressedPic, m_hLabelMouseOnPic};
    if (state >= 0 && state <= 2 && pics[state])
    {
        m_hLockPic = pics[state];
        m_hLockLabelPic = labels[state];
        if (state == UI_BUTTON_PRESSED) m_bPressed = 1;
    }
    else if (m_hDisabledPic)
    {
        m_hLockPic = m_hDisabledPic;
        m_hLockLabelPic = m_hLabelDisabledPic;
    }
    m_hCurPic = m_hLockPic;
    m_hCurLabelPic = m_hLockLabelPic;
    m_eLockState = state;
}

void CUICtrlLabelButton::UnLockPicState()
{
    m_hLockPic = 0;
    m_hLockLabelPic = 0;
    m_hCurPic = m_hNormalPic;
    m_hCurLabelPic = m_hLabelNormalPic;
}

void CUICtrlLabelButton::SetWindowActive(int active)
{
    CUICtrlButton::SetWindowActive(active);
    if (active)
    {
        m_hLockPic = 0;
        m_hLockLabelPic = 0;
        m_hCurPic = m_hNormalPic;
        m_hCurLabelPic = m_hLabelNormalPic;
    }
    else
        LockPicState(UI_BUTTON_DISABLED);
}

void CUICtrlLabelButton::QueryPic()
{
    if (m_bQuery) return;
    CUICtrlButton::QueryPic();
    if (CUIDriver* drv = CUIDriver::s_pDriver)
        for (DWORD pic : {m_hLabelNormalPic, m_hLabelPressedPic, m_hLabelMouseOnPic, m_hLabelDisabledPic})
            drv->QueryPic(pic);
}

void CUICtrlLabelButton::ReleasePic()
{
    if (!m_bQuery) return;
    CUICtrlButton::ReleasePic();
    if (CUIDriver* drv = CUIDriver::s_pDriver)
        for (DWORD pic : {m_hLabelNormalPic, m_hLabelPressedPic, m_hLabelMouseOnPic, m_hLabelDisabledPic})
            drv->ReleasePic(pic);
}
