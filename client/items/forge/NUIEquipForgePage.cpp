#include "client/items/forge/NUIEquipForgePage.h"

#include "client/common/CaptionTexts.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/prizes/UICtrlPicTreasure.h"
#include "client/items/EquipCaptionTexts.h"
#include "client/items/forge/NUIEquipForgeGroup.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "ui/render/UIDriver_DX8.h"

namespace
{
constexpr uint32_t kForgeEffects[3] = {109, 110, 111};
constexpr int kForgeEffectWidth = 120;
constexpr int kForgeEffectHeight = 96;
}  // namespace

bool ForgeBagHasRoom(int width, int height)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (data && data->ComputeCanPutPDItemInPanelEx(width, height)) return true;
    if (data)
        data->SetRollMessage(-1, CaptionText(kCaptionForgeBagFull, u"背包已满，先清理背包后再进行！"), 0, -1, nullptr,
                             0);
    ShowMessageBoxEx(nullptr, CaptionText(kCaptionForgeClearBag, u"清理背包"), nullptr, 1);
    return false;
}

CNUIEquipForgePage::CNUIEquipForgePage(SConfig config) : m_Config(std::move(config))
{
    for (size_t i = 0; i < m_Config.cells.size(); ++i) m_Cells.push_back(std::make_unique<CUICtrlPicTreasure>());
    for (int i = 0; i < 3; ++i) m_Effects[i].dwGfxID = kForgeEffects[i];
}

CNUIEquipForgePage::~CNUIEquipForgePage() = default;

CUIWndBase* CNUIEquipForgePage::NewWndBase(DWORD kind, int number)
{
    const int slot = SlotOfChild(number);
    if (kind == 12 && slot >= 0) return m_Cells[static_cast<size_t>(slot)].get();
    return CUIWndDialog::NewWndBase(kind, number);
}

int CNUIEquipForgePage::SlotOfChild(int child) const
{
    for (size_t i = 0; i < m_Config.cells.size(); ++i)
        if (m_Config.cells[i] == child) return static_cast<int>(i);
    return -1;
}

CUICtrlPicTreasure* CNUIEquipForgePage::GetCell(int slot) const
{
    return slot >= 0 && slot < GetSlotCount() ? m_Cells[static_cast<size_t>(slot)].get() : nullptr;
}

SPDItem* CNUIEquipForgePage::Slot(int x) const
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    return data ? data->GetPDItem(m_Config.panel, x, 0) : nullptr;
}

int CNUIEquipForgePage::Create(CNUIEquipForgeGroup* group)
{
    m_pGroup = group;
    if (!group) return 0;
    if (m_bCreatedDlg) return 1;
    if (!InitUIWindow(m_Config.layout, 0, 0)) return 0;
    SetAlphaFillFlag(0);
    SetWindowPosition(UI_WNDPOS_CENTER);
    SetScreenMoveRange();
    for (int tab : m_Config.tabs)
        if (!GetChild(tab) || !GetChild(tab)->IsRadioButton()) return 0;
    for (int button : {kClose, m_Config.action})
        if (!GetUpgradeChild(*this, button, 1)) return 0;
    for (size_t i = 0; i < m_Cells.size(); ++i)
        if (GetChild(m_Config.cells[i]) != m_Cells[i].get() || !GetUpgradeChild(*this, m_Config.placeholders[i], 11))
            return 0;
    static const SForgeText kCaptions[5] = {
        {45399, nullptr}, {45400, nullptr}, {42623, nullptr}, {kCaptionBoost, u"强化"}, {kCaptionSocketTab, u"优化"}};
    CUICtrlRadioButton& own = GetRadioButton(static_cast<DWORD>(m_Config.tabs[m_Config.page]));
    for (int p = 0; p < 5; ++p)
    {
        CUICtrlRadioButton& tab = GetRadioButton(static_cast<DWORD>(m_Config.tabs[p]));
        tab.SetCaption(kCaptions[p].Get());
        if (p != m_Config.page && !tab.GetPrevious() && !tab.GetNext()) own.AddChild(&tab);
    }
    own.SetCurState(1);
    for (size_t i = 0; i < m_Cells.size(); ++i) InitUpgradeCell(*m_Cells[i], static_cast<int>(i));
    if (m_Config.effects)
        if (CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng)
            for (uint32_t id : kForgeEffects) gfx->ExternGfx(id, kForgeEffectWidth, kForgeEffectHeight);
    m_bCreatedDlg = 1;
    CUIWndDialog::ShowWindow(0);
    if (!OnCreated())
    {
        m_bCreatedDlg = 0;
        return 0;
    }
    return 1;
}

void CNUIEquipForgePage::SelectOwnTab()
{
    if (m_bCreatedDlg) GetRadioButton(static_cast<DWORD>(m_Config.tabs[m_Config.page])).SetCurState(1);
}

void CNUIEquipForgePage::ShowWindow(int show)
{
    if (!show)
    {
        if (!IsRender()) return;
        ReleaseEffects();
        CUIWndDialog::ShowWindow(0);
        return;
    }
    if (IsRender() || !m_bCreatedDlg) return;
    SelectOwnTab();
    RefreshAllSlots();
    RefreshInfo();
    QueryEffects();
    CUIWndDialog::ShowWindow(1);
}

void CNUIEquipForgePage::QueryEffects()
{
    CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng;
    if (!m_Config.effects || !gfx) return;
    for (UIGfxInstance& effect : m_Effects)
    {
        const uint32_t id = effect.dwGfxID;
        gfx->QueryGfx(id);
        gfx->InitGfxInstanceByGfxID(effect, id);
        effect.dwGfxID = id;
        effect.bLoop = 1;
        effect.bPlaying = 1;
    }
}

void CNUIEquipForgePage::ReleaseEffects()
{
    CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng;
    if (!m_Config.effects || !gfx) return;
    for (const UIGfxInstance& effect : m_Effects) gfx->ReleaseGfx(effect.dwGfxID);
}

void CNUIEquipForgePage::Render(LONG x, LONG y)
{
    CUIWndDialog::Render(x, y);
    m_dwDrawnGfx = 0;
    if (!m_Config.effects || !m_bCreatedDlg || (m_nRequestState != 1 && m_nRequestState != 2)) return;
    UIGfxInstance& effect = m_Effects[m_nRequestState == 1 ? 0 : 1];
    m_dwDrawnGfx = effect.dwGfxID;
    LONG wx = 0, wy = 0;
    GetWindowPosition(wx, wy);
    const CUICtrlPicTreasure& first = *m_Cells[0];
    CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng;
    if (gfx && CUIDriver::s_pDriver) gfx->DrawGfx(effect, wx + first.GetX() - 28, wy + first.GetY());
    if (m_nRequestState != 2) return;
    const uint32_t frames = gfx ? gfx->GetGfxFrameNumb(effect.dwGfxID) : 0;
    if (effect.dwFrame + 1 >= frames)
    {
        // The success effect plays once.
        effect.dwFrame = 0;
        m_nRequestState = 0;
    }
}

void CNUIEquipForgePage::RefreshSlots(int x, int y)
{
    if (!m_bCreatedDlg || x < 0 || x >= GetSlotCount()) return;
    CPlayerData* data = CPlayerData::GetPlayerData();
    SPDItem* item = data ? data->GetPDItem(m_Config.panel, x, y) : nullptr;
    CUICtrlPicTreasure& cell = *m_Cells[static_cast<size_t>(x)];
    ShowUpgradeCellItem(cell, GetLabel(static_cast<DWORD>(m_Config.placeholders[static_cast<size_t>(x)])), item);
    if (ShowsGemCount(x)) cell.SetInlayGamNumb(item ? item->GetStoneItemNum() : 0);
    AfterRefreshSlot(x);
}

void CNUIEquipForgePage::RefreshAllSlots()
{
    for (int i = 0; i < GetSlotCount(); ++i) RefreshSlots(i, 0);
}

void CNUIEquipForgePage::ClearHighlights()
{
    for (const auto& cell : m_Cells) cell->SetHighlightColor(0);
}

void CNUIEquipForgePage::MouseOn(LONG x, LONG y, LONG wheel)
{
    if (m_Config.baseMouseOn == kBaseMouseOnFirst) CUIWndDialog::MouseOn(x, y, wheel);
    ClearHighlights();
    CPlayerData* data = CPlayerData::GetPlayerData();
    const int slot = SlotOfChild(GetActiveChildWndIndex());
    if (!data || slot < 0 || !ColourUpgradeCell(*data, *m_Cells[static_cast<size_t>(slot)], m_Config.panel, slot))
        return;
    if (m_Config.baseMouseOn == kBaseMouseOnAfterColour) CUIWndDialog::MouseOn(x, y, wheel);
}

void CNUIEquipForgePage::MouseOut()
{
    ClearHighlights();
    if (m_Config.baseMouseOut) CUIWndDialog::MouseOut();
}

void CNUIEquipForgePage::MoveCellItem(int slot, CPlayerData* data, bool allowPut)
{
    if (!allowPut && data->GetMousePDItem()) return;
    MoveUpgradeCellItem(*data, *m_Cells[static_cast<size_t>(slot)], m_Config.panel, slot);
}

int CNUIEquipForgePage::IsActionActive()
{
    return m_bCreatedDlg ? GetButton(static_cast<DWORD>(m_Config.action)).IsActive() : 0;
}

void CNUIEquipForgePage::SetActionActive(int active)
{
    if (m_bCreatedDlg) GetButton(static_cast<DWORD>(m_Config.action)).SetWindowActive(active);
}

void CNUIEquipForgePage::HideGroup()
{
    if (!m_pGroup) return;
    for (int p = 0; p < CNUIEquipForgeGroup::kPages; ++p)
        if (CNUIEquipForgePage* page = m_pGroup->GetPageDlg(p)) page->ShowWindow(0);
    m_pGroup->SetOpen(0);
}

bool CNUIEquipForgePage::IsGuarded(int child) const
{
    return child == m_Config.action || SlotOfChild(child) >= 0;
}

bool CNUIEquipForgePage::PassPlayerGuards(int child, CSoldier* player)
{
    return !IsGuarded(child) || PassUpgradeGuards(*player, m_Config.guards);
}

bool CNUIEquipForgePage::PassCommonGuards(int child, DWORD button, LONG x, LONG y)
{
    if (m_Config.clickRate && !m_Config.clickRate->Pass()) return false;
    for (int p = 0; p < 5; ++p)
        if (p != m_Config.page && child == m_Config.tabs[p])
        {
            if (m_pGroup) m_pGroup->SelectPage(p);
            CUIWndDialog::Click(button, x, y);
            return false;
        }
    if (child == kClose)
    {
        HideGroup();
        CUIWndDialog::Click(button, x, y);
        return false;
    }
    if (m_Config.pending && m_nRequestState == 1) return false;
    CSoldier* player = ForgeCurrentSoldier();
    if (!CPlayerData::GetPlayerData() || !player) return false;
    return PassPlayerGuards(child, player);
}

void CNUIEquipForgePage::Click(DWORD button, LONG x, LONG y)
{
    const int child = GetActiveChildWndIndex();
    if (!PassCommonGuards(child, button, x, y)) return;
    if (child == m_Config.action)
        OnAction();
    else if (OnOtherClick(child))
        return;
    else if (const int slot = SlotOfChild(child); slot >= 0)
    {
        BeforeCellClicked(slot);
        CPlayerData* data = CPlayerData::GetPlayerData();
        if (SPDItem* held = data->GetMousePDItem(); held && ForwardsBeforePut(held)) CUIWndDialog::Click(button, x, y);
        MoveCellItem(slot, data);
        OnCellClicked(slot);
    }
    CUIWndDialog::Click(button, x, y);
}
