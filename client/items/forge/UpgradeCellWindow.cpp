#include "client/items/forge/UpgradeCellWindow.h"

#include "client/common/CaptionTexts.h"
#include "client/hud/prizes/UICtrlPicTreasure.h"
#include "client/items/EquipCaptionTexts.h"
#include "client/items/forge/NUIEquipForgePage.h"
#include "client/items/forge/UpgradeWindowFuncs.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"

CUpgradeCellWindow::CUpgradeCellWindow(const SConfig& config) : m_Config(config)
{
    for (size_t i = 0; i < m_Config.cells.size(); ++i) m_Cells.push_back(std::make_unique<CUICtrlPicTreasure>());
}

CUpgradeCellWindow::~CUpgradeCellWindow() = default;

int CUpgradeCellWindow::SlotOfChild(int child) const
{
    for (size_t i = 0; i < m_Config.cells.size(); ++i)
        if (m_Config.cells[i] == child) return static_cast<int>(i);
    return -1;
}

CUIWndBase* CUpgradeCellWindow::NewWndBase(DWORD kind, int number)
{
    const int slot = SlotOfChild(number);
    if (kind == 12 && slot >= 0) return m_Cells[static_cast<size_t>(slot)].get();
    return CUIWndDialog::NewWndBase(kind, number);
}

int CUpgradeCellWindow::OpenLayout()
{
    if (!InitUIWindow(m_Config.layout, 0, 0)) return 0;
    SetAlphaFillFlag(0);
    SetWindowPosition(UI_WNDPOS_CENTER);
    SetScreenMoveRange();
    if (m_Config.checkControls)
    {
        if (!GetUpgradeChild(*this, kCloseButton, 1) || !GetUpgradeChild(*this, m_Config.action, 1)) return 0;
        for (size_t i = 0; i < m_Cells.size(); ++i)
            if (GetChild(m_Config.cells[i]) != m_Cells[i].get() || !GetUpgradeChild(*this, m_Config.labels[i], 11))
                return 0;
        for (int id : m_Config.texts)
            if (!GetUpgradeChild(*this, id, 11)) return 0;
    }
    for (size_t i = 0; i < m_Cells.size(); ++i) InitUpgradeCell(*m_Cells[i], static_cast<int>(i));
    return 1;
}

void CUpgradeCellWindow::FinishCreate()
{
    m_bCreated = 1;
    CUIWndDialog::ShowWindow(0);
}

void CUpgradeCellWindow::CaptionUpgradeControls()
{
    GetButton(static_cast<DWORD>(m_Config.action)).SetCaption(CaptionText(kCaptionUpgrade, u"升级"));
    for (size_t i = 0; i < m_Config.labels.size(); ++i)
    {
        CUICtrlLabel& label = GetLabel(static_cast<DWORD>(m_Config.labels[i]));
        label.SetCaptionStyle(1);
        label.SetCaption(i == 0 ? CaptionText(kCaptionUpgradeItem, u"道具")
                                : CaptionText(kCaptionUpgradeStuff, u"材料"));
    }
    for (size_t i = 0; i < 2 && i < m_Config.labels.size(); ++i)
        GetLabel(static_cast<DWORD>(m_Config.labels[i])).RegistryWindow();
    if (!m_Config.labels.empty()) GetLabel(static_cast<DWORD>(m_Config.labels[0])).SetPanel(203, 0, 0);
}

bool CUpgradeCellWindow::IsGuardedChild(int child) const
{
    return child == m_Config.action || SlotOfChild(child) >= 0;
}

void CUpgradeCellWindow::Click(DWORD button, LONG x, LONG y)
{
    if (!ForgeSharedClickPassed()) return;
    const int child = GetActiveChildWndIndex();
    if (child == kCloseButton) ShowWindow(0);
    CPlayerData* data = CPlayerData::GetPlayerData();
    CSoldier* player = ForgeCurrentSoldier();
    if (!data || !player) return;
    if (IsGuardedChild(child) && !PassUpgradeGuards(*player, kSoulGuardTexts)) return;
    const int slot = SlotOfChild(child);
    if (child == m_Config.action)
        OnAction();
    else if (slot >= 0)
    {
        MoveUpgradeCellItem(*data, GetCell(slot), m_Config.panel, slot);
        RefreshInfo();
    }
    CUIWndDialog::Click(button, x, y);
}

void CUpgradeCellWindow::ClearHighlights()
{
    for (const auto& cell : m_Cells) cell->SetHighlightColor(0);
}

void CUpgradeCellWindow::MouseOn(LONG x, LONG y, LONG wheel)
{
    if (m_Config.baseMouseOnFirst) CUIWndDialog::MouseOn(x, y, wheel);
    ClearHighlights();
    CPlayerData* data = CPlayerData::GetPlayerData();
    const int slot = SlotOfChild(GetActiveChildWndIndex());
    if (!data || slot < 0) return;
    if (ColourUpgradeCell(*data, GetCell(slot), m_Config.panel, slot) && !m_Config.baseMouseOnFirst)
        CUIWndDialog::MouseOn(x, y, wheel);
}

void CUpgradeCellWindow::MouseOut()
{
    ClearHighlights();
    if (m_Config.baseMouseOut) CUIWndDialog::MouseOut();
}

void CUpgradeCellWindow::ShowWindow(int show)
{
    if (!m_bCreated) return;
    if (show)
    {
        for (int i = 0; i < static_cast<int>(m_Cells.size()); ++i) RefreshSlots(i, 0);
        RefreshInfo();
        if (!IsRender()) CUIWndDialog::ShowWindow(1);
    }
    else if (IsRender())
        CUIWndDialog::ShowWindow(0);
}

void CUpgradeCellWindow::RefreshSlots(int x, int y)
{
    if (!m_bCreated || x < 0 || x >= static_cast<int>(m_Cells.size())) return;
    CPlayerData* data = CPlayerData::GetPlayerData();
    SPDItem* item = data ? data->GetPDItem(m_Config.panel, x, y) : nullptr;
    ShowUpgradeCellItem(GetCell(x), GetLabel(static_cast<DWORD>(m_Config.labels[static_cast<size_t>(x)])), item);
    OnSlotRefreshed(x, item);
}
