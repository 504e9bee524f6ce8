#include "ui/controls/UICtrlMenu.h"

#include <algorithm>

#include "ui/core/UICore.h"
#include "ui/core/UIResourceFile.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"

namespace
{
constexpr DWORD kMenuGrayColor = 0xFFB7B7B7;
}  // namespace

CUICtrlMenu::CUICtrlMenu()
{
    m_bRender = 0;
    m_bActive = 0;
}

CUICtrlMenu::~CUICtrlMenu()
{
    if (s_pMenu == this) s_pMenu = nullptr;
}

int CUICtrlMenu::InitCtrl(void*, DWORD, DWORD)
{
    bool framed = false;
    if (CUIResourceFile* file = CUIResourceFile::GetUIResourceFile())
    {
        const int index = file->FindUILayoutByName("DefMenuDlg");
        const SUIDialogLayout& layout = file->GetDialog(index);
        if (index >= 0 && layout.head.dwCtrlCount > 0 && layout.pCtrls)
        {
            SUICtrlClassRecord cls = file->GetCtrlClass(layout.pCtrls[0].dwClass);
            m_Frame.InitCtrl(cls.byInitData, 100, 32);
            m_Frame.QueryPic();
            framed = true;
        }
    }
    if (!framed) m_Frame.InitStandModel();
    RegistryWindow();
    return 1;
}

int CUICtrlMenu::NameWidth(const char16_t* text, int skipControls)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    return drv && text ? drv->GetStringWidth(text, CUIDriver::GetDefCharGap(), skipControls) : 0;
}

int CUICtrlMenu::FindID(int id) const
{
    for (INT_PTR i = 0; i < m_aMenuID.GetSize(); ++i)
        if (m_aMenuID.GetAt(i) == id) return static_cast<int>(i);
    return -1;
}

int CUICtrlMenu::AddMenuItem(const char16_t* text, int id)
{
    UIMenuItem item;
    item.strMenuName = text ? text : u"";
    item.nNameWidth = NameWidth(item.strMenuName.GetString(), 0);
    item.dwColor = m_dwTxtColor;
    m_aMenuItem.Add(item);
    m_aMenuID.Add(id);
    UpdateFrameSize();
    return 1;
}

int CUICtrlMenu::DelMenuItem(int index)
{
    if (index < 0 || index >= GetItemCount()) return 1;
    m_aMenuItem.RemoveAt(index);
    m_aMenuID.RemoveAt(index);
    if (m_nCurSelect == index) m_nCurSelect = -1;
    return 1;
}

int CUICtrlMenu::DelMenuItemByID(int id)
{
    const int index = FindID(id);
    if (index < 0) return 0;
    DelMenuItem(index);
    UpdateFrameSize();
    return 1;
}

void CUICtrlMenu::DelAllMenuItem()
{
    m_aMenuItem.RemoveAll();
    m_aMenuItem.FreeExtra();
    m_aMenuID.RemoveAll();
    m_aMenuID.FreeExtra();
    m_nKeenIndex = m_nOldKeenIndex = m_nCurSelect = -1;
    UpdateFrameSize();
}

void CUICtrlMenu::ModifyMenuID(int id, int newID)
{
    const int index = FindID(id);
    if (index >= 0) m_aMenuID.SetAt(index, newID);
}

void CUICtrlMenu::ModifyMenuA(int id, const char16_t* text, int newID)
{
    const int index = FindID(id);
    if (index < 0) return;
    m_aMenuID.SetAt(index, newID);
    UIMenuItem& item = m_aMenuItem.ElementAt(index);
    item.strMenuName = text ? text : u"";
    item.nNameWidth = NameWidth(item.strMenuName.GetString(), 0);
    UpdateFrameSize();
}

void CUICtrlMenu::SetMenuName(const char16_t* text, int id)
{
    const int index = FindID(id);
    if (index < 0) return;
    UIMenuItem& item = m_aMenuItem.ElementAt(index);
    item.strMenuName = text ? text : u"";
    item.nNameWidth = NameWidth(item.strMenuName.GetString(), 0);
    UpdateFrameSize();
}

void CUICtrlMenu::SetMenuShortKeyTips(const char16_t* text, int id)
{
    const int index = FindID(id);
    if (index < 0) return;
    UIMenuItem& item = m_aMenuItem.ElementAt(index);
    item.strShortKeyTips = text ? text : u"";
    item.nTipsWidth = NameWidth(item.strShortKeyTips.GetString(), 1);
    UpdateFrameSize();
}

const char16_t* CUICtrlMenu::GetMenuName(int id) const
{
    const int index = FindID(id);
    return index < 0 ? nullptr : m_aMenuItem.GetAt(index).strMenuName.GetString();
}

void CUICtrlMenu::SetMenuItemGray(int index, int gray)
{
    if (index < 0 || index >= GetItemCount()) return;
    UIMenuItem& item = m_aMenuItem.ElementAt(index);
    item.bGray = gray;
    item.dwColor = gray ? kMenuGrayColor : m_dwTxtColor;
    item.nColorState = 0;
}

int CUICtrlMenu::GetCurSelMenuID() const
{
    if (m_nCurSelect < 0 || m_nCurSelect >= GetItemCount()) return -1;
    return m_aMenuID.GetAt(m_nCurSelect);
}

void CUICtrlMenu::UpdateFrameSize()
{
    int w = 0;
    for (INT_PTR i = 0; i < m_aMenuItem.GetSize(); ++i) w = std::max(w, m_aMenuItem.GetAt(i).GetMenuItemWidth());
    const int e = static_cast<int>(m_Frame.GetLineSize());
    const int rows = kItemHeight * GetItemCount();
    m_Frame.SetWindowPosition(-e, -e);
    m_Frame.SetWindowSize(static_cast<DWORD>(w + 2 * e + 8), static_cast<DWORD>(2 * e + rows));
    SetWindowSize(m_Frame.GetWindowWidth(), static_cast<DWORD>(rows));
}

void CUICtrlMenu::ShowWindow(int show)
{
    if (show)
    {
        m_bJustShow = 1;
        m_bRender = m_bActive = show;
        if (s_pMenu == this) return;
        s_pMenu = this;
        LONG x = CUICore::s_info.x, y = CUICore::s_info.y;
        const VANTOR_CONFIG* cfg = Vantor_GetCfg();
        const LONG screenW = cfg ? Vantor_GetWinCxByRes(cfg->eResolution) : 0;
        const LONG screenH = cfg ? Vantor_GetWinCyByRes(cfg->eResolution) : 0;
        const LONG fw = static_cast<LONG>(m_Frame.GetWindowWidth()), fh = static_cast<LONG>(m_Frame.GetWindowHeight());
        if (screenW < fw + x + 10) x = screenW - (fw + 10);
        if (screenH < fh + y + 10) y = screenH - (fh + 10);
        SetWindowPosition(x, y);
        return;
    }
    if (m_bJustShow && s_pMenu && s_pMenu != this) return;
    if (s_pMenu == this) s_pMenu = nullptr;
    m_bRender = m_bActive = 0;
    m_bMouseOn = 0;
}

void CUICtrlMenu::Render(LONG x, LONG y)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv || !m_bRender) return;
    const LONG X = x + m_nX, Y = y + m_nY;
    const int e = static_cast<int>(m_Frame.GetLineSize());
    drv->FillScreen(X - e + 1, Y - e + 1, static_cast<int>(m_Frame.GetWindowWidth()) - 2,
                    static_cast<int>(m_Frame.GetWindowHeight()) - 2, 0x99000000u, 0.0f);
    m_Frame.Render(X, Y);
    const int gap = drv->IsTrueTypeFontEnable() ? 0 : CUIDriver::s_nDefCharGap;
    for (int i = 0; i < GetItemCount(); ++i)
    {
        const UIMenuItem& item = m_aMenuItem.GetAt(i);
        const LONG top = Y + kItemHeight * i;
        if (item.dwPicID) drv->DrawPic(item.dwPicID, X, i == m_nKeenIndex ? top + 2 : top);
        drv->ShowString(item.strMenuName.GetString(), item.strMenuName.GetLength(), X + m_nTxtOffset,
                        top + m_nTxtOffset, item.dwColor, 0, gap, 0);
        if (item.nTipsWidth)
            drv->ShowString(item.strShortKeyTips.GetString(), item.strShortKeyTips.GetLength(),
                            m_nX + static_cast<LONG>(m_dwWidth) - item.nTipsWidth - 21, top, item.dwColor, 0, gap, 0);
    }
    m_bJustShow = 0;
}

void CUICtrlMenu::MouseOn(LONG, LONG y, LONG)
{
    const int count = GetItemCount();
    if (m_nOldKeenIndex >= 0 && m_nOldKeenIndex < count && !m_aMenuItem.GetAt(m_nOldKeenIndex).bGray)
    {
        m_aMenuItem.ElementAt(m_nOldKeenIndex).dwColor = m_dwTxtColor;
        m_aMenuItem.ElementAt(m_nOldKeenIndex).nColorState = 0;
    }
    if (count > 0)
    {
        const int index = std::clamp(static_cast<int>(y / kItemHeight), 0, count - 1);
        UIMenuItem& item = m_aMenuItem.ElementAt(index);
        if (!item.bGray)
        {
            item.dwColor = m_dwKeenColor;
            item.nColorState = 0;
            m_nKeenIndex = m_nOldKeenIndex = index;
        }
        if (m_pEvent) m_pEvent->KeenMenu(m_aMenuID.GetAt(index));
    }
    m_bMouseOn = 1;
}

void CUICtrlMenu::Click(DWORD, LONG, LONG y)
{
    const int count = GetItemCount();
    if (count <= 0) return;
    if (m_pEvent)
    {
        const int index = static_cast<int>(y / kItemHeight);
        if (y >= 0 && index < count && !m_aMenuItem.GetAt(index).bGray)
        {
            m_nCurSelect = index;
            m_pEvent->ClickMenu(m_aMenuID.GetAt(index));
            m_pEvent->CloseMenu();
        }
    }
    ShowWindow(0);
}
